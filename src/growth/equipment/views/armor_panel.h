#pragma once

#include <string>
#include <vector>

#include "growth/equipment/views/equip_top_info_panel.h"

namespace md {
class DefenceData;
}

namespace wk {

/// An armour piece's cell: frame by quality, the slot's picture, its level, and new and stronger marks.
class EquipArmorItem : public ListItem {
public:
    void SetData(const md::DefenceData& piece);
    void SetShowStatus(bool show) { showStatus_ = show; }

private:
    bool showStatus_ = true;
};

/// A piece's attack and attribute lines.
class ArmorAttrisItem : public ListItem {
public:
    void SetData(const std::vector<std::pair<std::string, int>>& lines);

private:
    CellList<> lines_{this, "lines"};
};

/// The armour page: the shown loadout above, the pieces not worn below, with a slot filter, enhancement and
/// decomposition.
class ArmorPanel : public EquipTopInfoPanel {
public:
    void OnGetUserStashData() override;

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshAll();
    void RefreshList();

    CellList<EquipArmorItem> grid_{this, "bottom/grid"};
    CellList<> filters_{this, "bottom/filters"};
    std::vector<std::string> shown_;
};

}  // namespace wk
