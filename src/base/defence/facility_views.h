#pragma once

#include <optional>

#include "base/defence/defence_cells.h"
#include "base/defence/zombie_production_facility_manager.h"
#include "engine/task/task.h"
#include "lobby/guide/guide_ids.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

// The training facility's window, with its training and building tabs.

namespace wk {

/// One line of the produced monsters.
class ZombieProducedInfoItem : public ListItem {
public:
    void SetItemData(const TestSubjectProducedData& line);
};

/// A training facility: its name and picture, the troops it holds, and the tab shown.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ZombieProductMainView : public UIWindowBase {
public:
    /// "怪物兵力：{0}/{1}": the troops held against the capacity.
    void RefreshTotalTrainningCount();
    /// A training line has run out: the facility is fetched again.
    void RefreshItemTimeOver(int type);
    Task<> RefreshPanel();
    void LevelUpCallBack(int position);
    void AccerlateCallBack();
    void ChangePanel();
    void OnClickInfoBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> FetchAndRefresh();
    void RefreshBuilding();
    /// The picture shows once its load has ended, found or not.
    Task<> ShowBuildingImg(std::string path);
    ZombieProductionFacilityData& facilityData() const;

    CellList<ZombieProducedInfoItem> produced{this, "content/infoContent/producedList", "ZombieProducedInfoItem"};
    PanelModel curPanelModel = PanelModel::ZombieProductTrainningPanel;
    int posId = 0;
};

/// The facility as a building: its capacities now and next, and its upgrade.
/// Its countdown, listeners and widgets end with it and the record is the manager's, so it has no destroy step.
class ZombieProductBuildingPanel : public UIPanel {
public:
    void RefreshPanel();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void ShowCapacities(const char* block, int level);
    void CloseParent();
    ZombieProductionFacilityData& facilityData() const;

    int posId = 0;
    // It keeps the countdown's lvTimerId and endTime and the first upgrade cost's costID and costNum.
    DefenceUpgradeBlock block{*this, "levelUpContent"};
};

/// Orders a number of one kind trained at the facility.
/// Its listener and widgets end with it and the record is the manager's, so it has no destroy step of its own.
class ZombieProductTrainningPanel : public UIPanel {
public:
    void RefreshPanel();
    void SetIsMaxTrainningNum();
    void OnClickSubBtn();
    void OnClickAddBtn();
    void OnSliderValueChange(float value);
    void OnClickCategorizeItem(int monsterId, const ZombieTestSubjectPtr& kind);
    void OnClickTrainningBtn();
    void OnGuideTrainning();
    void OnClickAccelerateBtn();
    Task<> OnAccelerateCallback(bool ok);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    /// The count and time labels and the training cost for the chosen count.
    void RefreshCount();
    /// The training cost alone, for the chosen count.
    void RefreshCost();
    void ChangeCount(int count);
    Task<> Train(bool fromGuide);
    ZombieProductionFacilityData& facilityData() const;
    ZombieTestSubjectData* Selected() const;

    CellList<ZombieCategorizeItem> kinds{this, "zombiesList", "ZombieCategorizeItem"};
    int posId = 0;
    int curSeletedSubjectId = 0;
    int curSelectNum = 0;
    /// The first training cost for the chosen count, its costID and costNum: the only one checked before an order.
    std::optional<PropData> firstCost;
};

}  // namespace wk
