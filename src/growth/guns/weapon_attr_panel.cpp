#include "growth/guns/weapon_attr_panel.h"

namespace wk {

// No Init or OnDestroy of its own: the panel's cell list binds the row to its clone and the resource component.
void WeaponAttrShowItem::SetItemData(const GunPromoteEffectData& data) {
    RefreshAttrName(data.GetPromoteEffectName());
    RefreshCurVal(data.GetBeforeAttrValStr());
    RefreshAfterVal(data.isShowAfterValue, data.IsPromote(), data.GetAfterAttrValStr());
}

void WeaponAttrShowItem::RefreshAfterVal(bool isShowAfterValue, bool isUpgrade, std::string text) {
    const bool shown = isShowAfterValue && isUpgrade;
    SetActive("afterValText", shown);
    SetActive("upgradeImg", shown);
    SetText("afterValText", std::move(text));
}

void WeaponAttrPanel::SetData(const std::vector<GunPromoteEffectData>& list) {
    SetActive(!list.empty());
    RefreshAttrItem(list);
}

// The rows' box takes its new height in the layout pass before the frame is drawn, so it needs no rebuild here.
void WeaponAttrPanel::RefreshAttrItem(const std::vector<GunPromoteEffectData>& list) { attrItemViewList.Show(list); }

}  // namespace wk
