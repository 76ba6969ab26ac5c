#pragma once

#include <vector>

#include "growth/equipment/views/equip_top_info_panel.h"

namespace md {
class StashItemData;
}

namespace wk {

/// A chip of the bag: count, new, lock and worn marks, whether it beats what is worn, and its card on a tap.
class ChipPanelItem : public ListItem {
public:
    void SetData(const md::StashItemData& data, int packageIndex);
    void OnClick();

protected:
    void OnInit() override;

private:
    // Every cell here is a chip of the bag (isFromBackPack) whose tap opens its card (showDesc). Of the shown stash
    // entry (its data) the tap needs only the id and whether it was seen.
    int itemId_ = 0;
    bool isViewed_ = true;
    int packageIndex = 1;
};

/// The chip page: the shown loadout above, the chips that it does not wear below, by quality, with a slot filter.
class ChipPanel : public EquipTopInfoPanel {
public:
    void ChangeSelectPage(int index) override;
    void OnGetUserStashData() override;
    void bindRedDot();
    void RefreshAll();
    void RefreshListView();
    void RefreshPageListData();
    void ListViewUpdateFunc(int index, ChipPanelItem& cell);
    void SetGuideNode();
    void OnTypeBtnClick(int index, const std::string& typeName);
    void OnLvUpBtnClick();
    void OnComposeBtnClick();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;

    /// One cell wrapper a list position, made on first use and reused (its itemsDic).
    CellList<ChipPanelItem> grid_{this, "bottom/grid"};
    std::vector<const md::StashItemData*> nowPackageList;
    bool isTypeListOpen_ = false;
};

}  // namespace wk
