#include "growth/guns/single_gun_item.h"

#include "growth/guns/weapon_config_hepler.h"

namespace wk {
namespace {

/// What a card shows for a gun whose row is missing, rather than the icon of the cell's last gun.
constexpr const char* kUnknownGunIcon = LobbyGunEnum::randomGunCrash;

}  // namespace

// Its Init: the owner's list has bound the card to its root and the view's resource component before this runs, once
// per template instance. What the card holds goes with it, so it needs no OnDestroy of its own.
void SingleGunItem::OnInit() {
    // The button on the card's root (`singleGunItem`) is the card's tap.
    BindClick("", &SingleGunItem::OnClickItem);
    SetActive("Root/imgCorner", false);
    RefreshSFlag(false);
    SetActive("Root/gunNameText", false);
}

void SingleGunItem::SetItemData(const GunItemPtr& gunData, int) {
    data = gunData;
    if (!data) return;
    if (data->IsDogFood()) {
        RefreshWeaponIcon(IsShowRandomGunImg ? LobbyGunEnum::randomGunCrash : data->DogFoodData->propIcon);
        RefreshWeaponBg(WeaponConfigHepler::GetGunBgColorByQualityType(data->DogFoodData->quality));
        RefreshWeaponStairInfo(0);
        RefreshSFlag(false);
        return;
    }
    const std::string icon = data->GetGunIconUrl(true);
    RefreshWeaponIcon(icon.empty() ? kUnknownGunIcon : icon);
    RefreshWeaponBg(data->GetBgColorUrl());
    RefreshWeaponStairInfo(data->GetGunStairs());
    RefreshSFlag(data->IsSWeapon());
    RefreshGunNameText(data->GetGunName());
}

void SingleGunItem::RefreshEquipBg(const std::string& equippedId) {
    // Nothing equipped (an empty id) marks no card, not one whose id is empty too.
    if (data) SetActive("Root/equipBg", !equippedId.empty() && data->GunUniqueId() == equippedId);
}

void SingleGunItem::RefreshWeaponStairInfo(int stair) {
    SetActive("Root/imgCorner", stair > 0);
    SetText("Root/imgCorner/qualityStairText", stair);
}

void SingleGunItem::OnClickItem() {
    if (clickCallBack) clickCallBack(data);
}

}  // namespace wk
