#pragma once

#include <functional>
#include <string>
#include <vector>

#include "growth/equipment/views/equip_top_info_panel.h"
#include "growth/equipment/views/grid_columns.h"

namespace md {
class DefenceData;
}

namespace wk {

/// The cell of one armour item: frame by quality, the slot's picture and the level. Its tap (onClick, OnClick) lives
/// in EquipArmorItem, the only cell of it that is ever shown.
class ArmorItemBase : public ListItem {
public:
    void SetData(int itemId);
    /// No item: the lowest frame and nothing in it.
    void SetEmpty();
    void RefreshFrame(int showQuality);
    int Id() const { return id; }
    /// A cell drawn too small for the quality's name beside the level leaves it out; its frame tells the quality.
    void SetShowQualityName(bool show) { showQualityName = show; }

private:
    int id = 0;
    bool showQualityName = true;
};

/// An owned armour piece's cell: the item's cell with new, stronger and chosen marks.
class EquipArmorItem : public ArmorItemBase {
public:
    void SetData(const md::DefenceData& piece);
    /// Without the status the new and stronger marks stay hidden.
    void SetShowStatus(bool show);
    void SetSelectStatus(bool selected);
    /// A tap runs `onClick`, then tells the server that an unseen piece has been looked at. The holder's action
    /// captures the cell it is bound to, so it takes none; cells of the item alone answer no taps.
    void SetOnClick(std::function<void()> onClick);
    /// What a tap on the cell does.
    void OnClick();
    const std::string& UniqId() const { return uniqId; }

    /// A cell that only shows its piece ignores taps.
    bool canClick = true;

private:
    void RefreshStatus();
    /// The first look at an unseen piece (CMD_PREVIEW_DEFENCE_ITEM), sent on each tap until a reply marks it seen.
    void SendPreview();

    bool showStatus = true;
    std::string uniqId;
    std::function<void()> onClick_;
};

/// A piece's attack lines with their total, and its attribute lines.
class ArmorAttrisItem : public ListItem {
public:
    /// The piece at a quality; the slot level is the player's own unless given. A piece at its own quality is given
    /// that quality by its caller, so there is no form with the piece alone.
    void SetData(const md::DefenceData* piece, int quality);
    void SetData(const md::DefenceData* piece, int quality, int slotLevel);
    /// A slot without armour: what enhancing starts from, and what its level gives.
    void SetData(int slot, int slotLevel);
    void RefreshActAttris(const std::vector<std::pair<std::string, int>>& lines);
    /// The block shows only with lines.
    void RefreshExtraAttris(const std::vector<std::pair<std::string, int>>& lines);

private:
    CellList<> actAttrisItems{this, "act/lines"};
    CellList<> extraAttrisItems{this, "extra/extraLines"};
};

/// The armour page: the shown loadout above, the pieces not worn below, with a slot filter, enhancement and
/// decomposition.
class ArmorPanel : public EquipTopInfoPanel {
public:
    using EquipTopInfoPanel::BindRedDot;

    void OnGetUserStashData() override;
    /// The slot filter. With the strip closed, index 0 opens it and any other index does nothing; with it open, the
    /// index (0 all slots, 1 to 6 one slot) becomes the filter and the strip closes.
    void OnTypeBtnClick(int index, const std::string& name);
    /// The pieces the grid shows, in its order.
    const std::vector<const md::DefenceData*>& DataList() const { return dataList; }
    /// Higher level first, then higher quality, then the earlier slot, then the lower item id; 0 without a row.
    static double OrderKey(const md::DefenceData& piece);
    void RefreshAll();
    void RefreshListView();
    void RefreshPageListData();
    void OnItemClick(const EquipArmorItem& cell);
    void OnItemCountChange(int itemId, int count);
    void OnLvUpBtnClick();
    void OnDecomposeBtnClick();
    void BindRedDot();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    void SetGuideNode();

    std::vector<const md::DefenceData*> dataList;
    bool isTypeListOpen_ = false;
    CellList<EquipArmorItem> grid_{this, "bottom/grid"};
    GridColumns columns_{this, "bottom/grid"};
};

}  // namespace wk
