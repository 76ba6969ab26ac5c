#include "growth/guns/new_gun_detail_view.h"

#include "config/tables/new_weapon.h"
#include "growth/guns/lobby_gun_manager.h"
#include "lobby/guide/guide_manager.h"
#include "social/chat/chat_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr Color kLockedText{0.5f, 0.5f, 0.5f, 1};
constexpr Color kUnlockedText{1, 1, 1, 1};

}  // namespace

// No Init or OnDestroy of its own: the cell list binds the row to its clone and the window's resource component.
void NewGunDetailSkillDesc::SetData(int weaponId, int curQuality) {
    RefreshDescTextAndVisible(weaponId, curQuality);
    RefreshStars();
}

void NewGunDetailSkillDesc::RefreshDescTextAndVisible(int weaponId, int curQuality) {
    const auto& row = Configs::NewWeapon().At(weaponId);
    // The ability columns run side by side; one shorter than the others gives that ability no unlock level or text,
    // rather than the whole list failing on the one row.
    needQuality = row.WeaponAbilityConfig2.ValueOr(index, {}).ValueOr(0, 0);
    SetText("textDesc", row.WeaponAbilityDes.ValueOr(index, ""));
    const bool locked = curQuality < needQuality;
    SetColor("textDesc", locked ? kLockedText : kUnlockedText);
    SetActive("rectNotUnlock", locked);
}

void NewGunDetailSkillDesc::RefreshStars() {
    SetSprite("gunStarsItem/imgStar", WeaponConfigHepler::GetWeaponStarUrlByQuality(needQuality));
    const int stair = WeaponConfigHepler::GetWeaponStairsByQuality(needQuality);
    SetActive("gunStarsItem/stairsText", stair > 0);
    SetText("gunStarsItem/stairsText", stair);
}

void NewGunDetailView::OnInit(const Args& args) {
    const auto* param = args.Find<NewGunDetailShowInfoParam>(0);
    windowParams = param ? std::optional(*param) : std::nullopt;
    // Includes point down, so the item cell of ui/ cannot build a gun record: it passes the gun's item id alone.
    if (const int* itemId = args.Find<int>(0)) {
        const auto record = std::make_shared<SingleGunItemData>();
        record->UpdateInfoWithWeaponId(*itemId / kGunItemIdFactor, *itemId % kGunItemIdFactor);
        windowParams = NewGunDetailShowInfoParam{.IsShowEquipInfo = false, .gunItemData = record};
    }
    gunItemData = windowParams ? windowParams->gunItemData : nullptr;
}

void NewGunDetailView::OnLoadComplete() {
    BindClick("btnMask", &NewGunDetailView::CloseSelf);
    BindClick("Win/Buttons/btnReset", &NewGunDetailView::OnResetClick);
    BindClick("Win/Buttons/btnEquip", &NewGunDetailView::OnEquipClick);
    BindClick("Win/Buttons/btnSend", &NewGunDetailView::OnSendClick);
    for (const char* button : {"btnReset", "btnEquip", "btnHadEquiped", "btnSend"}) {
        SetActive(std::string("Win/Buttons/") + button, false);
    }
    GuideManager::Instance().RegistGuideNode(EGuideID::ClickMainEquipBtn_50140, Get("Win/Buttons/btnEquip"),
                                             Own(&NewGunDetailView::OnEquipClick));
}

void NewGunDetailView::RefreshPanel() {
    if (IsDestroy() || !windowParams || !gunItemData) return;
    RefreshWeaponInfoContent();
    RefreshSkillScrollView();
    RefreshAttrContent();
}

void NewGunDetailView::RefreshWeaponInfoContent() {
    // The card draws the gun's picture, which leaves no icon of the window's own to refresh (RefreshWeaponIcon).
    gunItemView->SetItemData(gunItemData);
    RefreshWeaponName();
    RefreshWeaponNameBg();
    RefreshWeaponStair();
    RefreshResetBtn();
    RefreshEquipBtn();
    RefreshSendBtn();
}

void NewGunDetailView::RefreshWeaponName() { SetText("Win/Top/Name/weaponNameText", gunItemData->GetGunName()); }

void NewGunDetailView::RefreshWeaponNameBg() {
    SetSprite("Win/Top/Name/weaponNameBgImg", gunItemData->GetTitleQualityBgUrl());
}

void NewGunDetailView::RefreshWeaponStair() { SetText("Win/Top/weaponStairText", gunItemData->GetGunStairsDesc()); }

void NewGunDetailView::RefreshResetBtn() {
    SetActive("Win/Buttons/btnReset", windowParams->IsShowEquipInfo && gunItemData->IsCanReset());
}

void NewGunDetailView::RefreshEquipBtn() {
    const bool equipInfo = windowParams->IsShowEquipInfo;
    const bool equipped = LobbyGunManager::Instance().GunData().CurrentGunId() == gunItemData->GunUniqueId();
    SetActive("Win/Buttons/btnEquip", equipInfo && !equipped);
    SetActive("Win/Buttons/btnHadEquiped", equipInfo && equipped);
}

void NewGunDetailView::RefreshSendBtn() { SetActive("Win/Buttons/btnSend", windowParams->IsShowSendInfo); }

// The rows are filled at each showing rather than made once at load: the list keeps the rows it has cloned, and a
// window opened again may be given another gun.
void NewGunDetailView::RefreshSkillScrollView() {
    const int weaponId = gunItemData->GunId();
    const int quality = gunItemData->CurQualityLevel();
    skillDescs.Show(WeaponConfigHepler::GetOneWeaponTotalConditionCnt(weaponId),
                    [weaponId, quality](NewGunDetailSkillDesc& row, int index) {
                        row.SetIndex(index);
                        row.SetData(weaponId, quality);
                    });
}

void NewGunDetailView::RefreshAttrContent() {
    std::vector<GunPromoteEffectData> list = LobbyGunManager::Instance().GunData().GetNextPromoteEffectList(
        gunItemData->GunId(), gunItemData->CurQualityLevel(), windowParams->rspData.get());
    for (GunPromoteEffectData& entry : list) entry.isShowAfterValue = false;
    weaponAttrView->SetData(list);
}

void NewGunDetailView::OnResetClick() {
    UIManager::OpenWindow(WindowModel::GunResetView, {gunItemData});
    CloseSelf();
}

Task<> NewGunDetailView::OnEquipClick() {
    co_await LobbyGunManager::Instance().ReqEquipNewWeapon(gunItemData->GunUniqueId());
    CloseSelf();
}

void NewGunDetailView::OnSendClick() {
    const int quality = gunItemData->CurQualityLevel();
    ChatManager::Instance().SendItemLink(PropType::NewGun, {std::to_string(ToGunItemId(gunItemData->GunId(), quality)),
                                                            gunItemData->GunUniqueId(), std::to_string(quality)});
    CloseSelf();
}

}  // namespace wk
