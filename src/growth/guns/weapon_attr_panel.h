#pragma once

#include <vector>

#include "growth/guns/single_gun_item_data.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// One attribute of a gun: its name, its value, and after a step its new value with an arrow.
class WeaponAttrShowItem : public ListItem {
public:
    /// Its SetData, under the name by which the panel's cell list fills a row.
    void SetItemData(const GunPromoteEffectData& data);
    void RefreshAttrName(std::string text) { SetText("attrNameText", std::move(text)); }
    void RefreshCurVal(std::string text) { SetText("curValText", std::move(text)); }
    void RefreshAfterVal(bool isShowAfterValue, bool isUpgrade, std::string text);
};

/// The attribute list of the gun windows. An empty list hides it. Its Init and OnDestroy are the base's, and the list
/// makes its rows as they are needed (CreateItemView, HideAllItem).
class WeaponAttrPanel : public UIResBase {
public:
    void SetData(const std::vector<GunPromoteEffectData>& list);
    void RefreshAttrItem(const std::vector<GunPromoteEffectData>& list);

private:
    /// The list hides its rows and clones more when it needs them: HideAllItem and CreateItemView.
    CellList<WeaponAttrShowItem> attrItemViewList{this, "attrContent"};
};

}  // namespace wk
