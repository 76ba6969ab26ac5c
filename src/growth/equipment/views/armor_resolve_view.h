#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "growth/equipment/views/armor_panel.h"
#include "proto/stash/db_stash.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Breaks down the pieces not worn, picked by hand or by a level and a quality filter, and shows what they give back.
class ArmorResolveView : public UIWindowBase {
public:
    /// An entry of a filter's drop-down: its value and its text. A tap reports those two, not the entry, which the
    /// window's filter step does not need.
    class SelectItem : public ListItem {
    public:
        using Callback = std::function<void(int value, const std::string& text)>;
        void SetData(int value, std::string text, Callback onClick);
    };
    using SelectQualityItem = SelectItem;

    void OnItemClick(const std::string& uniqueId);
    void OnSelectLevBtnClick(int value, const std::string& text);
    void OnSelectQualityBtnClick(int value, const std::string& text);
    void OnBtnCloseSelectLev();
    void OnBtnCloseSelectQuality();
    void OnBtnResolve();

private:
    /// The button, drop-down and backdrop of a filter.
    struct FilterParts {
        std::string button;
        std::string list;
        std::string backdrop;
    };
    static const FilterParts kLevelFilter;
    static const FilterParts kQualityFilter;

    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void RefreshAll();
    void RefreshPageListData();
    void RefreshListView();
    void FitListHeight();
    void RefreshReward();
    void OnGetItemByRowColumn(EquipArmorItem& cell, int index);
    bool IsSelected(const std::string& uniqueId) const;
    void ChooseFilter(const FilterParts& parts, int& filter, int value, const std::string& text);
    void CloseFilter(const FilterParts& parts, int& filter);
    void ShowDropDown(const FilterParts& parts, bool open);

    CellList<EquipArmorItem> grid_{this, "win/list/grid"};
    GridColumns columns_{this, "win/list/grid"};
    CellList<SelectItem> levList_{this, "win/levList"};
    CellList<SelectQualityItem> qualityList_{this, "win/qualityList"};
    CellList<> rewards_{this, "win/rewards"};
    std::vector<md::DefenceData> dataList;
    std::vector<md::DefenceData> selectList;
    std::vector<std::pair<int, int>> decomposeReurnList;
    int curSelectLevIndex = 0;
    int curSelectQualityIndex = 0;
};

/// Breaks down one piece, after showing what it gives back. Argument: the piece.
class ArmorSingleResolveView : public UIWindowBase {
public:
    void OnBtnResolve();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    CellList<> rewards_{this, "win/rewards"};
    md::DefenceData defenceData;
    std::vector<md::DefenceData> datalist;
    std::vector<std::pair<int, int>> decomposeReurnList;
};

}  // namespace wk
