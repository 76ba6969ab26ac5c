#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "growth/guns/single_gun_item_data.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// The square card of one gun, or of a fodder item that stands in for one, in every gun list and window.
class SingleGunItem : public ListItem {
public:
    using ClickCallBack = Delegate<const GunItemPtr&>;

    void SetClickCallBack(ClickCallBack callback) { clickCallBack = std::move(callback); }
    /// Draws icon, background, stair badge, S marker and name; the markers below stay as the owner last set them.
    void SetItemData(const GunItemPtr& gunData, int index = 0);
    void RefreshEquipBg(const std::string& equippedId);
    void SetNewFlagBgVisible(bool visible) { SetActive("Root/newFlagImg", visible); }
    void SetMaskBgVisible(bool visible) { SetActive("Root/maskBg", visible); }
    void SetSelectBgVisible(bool visible) { SetActive("Root/selectBg", visible); }
    /// The red-dot marker, its `redDotItem`.
    void SetRedDotVisible(bool visible) { SetActive("Root/RedDotItem", visible); }
    void SetIsShowName(bool visible) { SetActive("Root/gunNameText", visible); }
    void SetGunNameTextColor(Color color) { SetColor("Root/gunNameText", color); }
    void RefreshGunNameText(std::string name) { SetText("Root/gunNameText", std::move(name)); }
    void RefreshWeaponIcon(std::string path) { SetSprite("Root/imgIcon", std::move(path)); }
    void RefreshWeaponBg(std::string path) { SetSprite("Root/qualityBg", std::move(path)); }
    void RefreshWeaponStairInfo(int stair);
    void RefreshSFlag(bool visible) { SetActive(sFlagImg, visible); }
    const GunItemPtr& Data() const { return data; }

    /// Set before `SetItemData`: a fodder card then shows the random-gun picture.
    bool IsShowRandomGunImg = false;
    ClickCallBack clickCallBack;

private:
    void OnInit() override;
    void OnClickItem();

    GunItemPtr data;
    Child<> sFlagImg{this, "Root/SFlagImg"};
};

}  // namespace wk
