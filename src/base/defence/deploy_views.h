#pragma once

#include <optional>

#include "base/defence/defence_cells.h"
#include "base/defence/deploy_data.h"
#include "engine/task/task.h"
#include "lobby/guide/guide_ids.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

// The command centre's windows: its frame with the defence and building tabs, the wave upgrade and the slot editor.

namespace wk {

/// The frame of the command centre: its picture, name and level, the defence bonuses and the tab switch.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class DeployMainView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> ShowAfterBarracks();
    Task<> Refresh();
    void RefreshBuilding();
    void ChangePanel();
    void OnGuideStateChange(EGuideID step);

    PanelModel curPanelMode = PanelModel::DeployDetailPanel;
};

/// The building tab: the command centre's level figures now and next, and its upgrade.
/// Its countdown, listeners and widgets end with it, so it has no destroy step of its own.
class DeployBuildingPanel : public UIPanel {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    void Refresh();
    void ShowLevelRows(const std::string& block, const std::string& side, int level, bool current);
    Task<> AfterSpeedUp(bool done);
    void CloseParent();

    // levelBtn, accelerateBtn, tickTip, lockContent (lockTip, gotoBtn) and the cost slots priceContent1 (costImg1,
    // costNum1) and priceContent2 (costImg2, costNum2); it keeps the countdown's lvTimerId and endTime and the first
    // cost's costID and costNum.
    DefenceUpgradeBlock block{*this, "levelUpContent"};
};

/// One wave of the wave grid.
class DeployWaveItem : public ListItem {
public:
    void SetItemData(const DeployWavePtr& wave, bool selected, Delegate<int> onClick);

private:
    DeployWavePtr data;
};

/// One slot of the chosen wave.
class DeploySlotItem : public ListItem {
public:
    void SetItemData(const DeploySlotPtr& slot, const DeployWavePtr& wave, Delegate<const DeploySlotPtr&> onClick);

private:
    Child<ZombieCategorizeItem> monster{this, "ZombieCategorizeItem"};
    DeploySlotPtr data;
};

/// The defence tab: the waves, the chosen wave's slots, its refill and its upgrade.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class DeployDetailPanel : public UIPanel {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> AfterDeploy();
    void Refresh();
    void OnClickWave(int index);
    void OnClickSlot(const DeploySlotPtr& slot);
    void RegistGuide();
    void OnSuppleBtn();
    /// Static, so that the barracks refresh and the toast still come when the window has closed meanwhile.
    static Task<> Replenish(int waveIndex, Ref<DeployDetailPanel> panel);
    DeployWavePtr SelectedWave() const;

    CellList<DeployWaveItem> waves{this, "waveList", "DeployWaveItem"};
    CellList<DeploySlotItem> slots{this, "slotList", "DeploySlotItem"};
    int curSelectWaveIndex = 1;
};

/// One wave's next level: its control power now and next, cost and time, and the running level-up.
/// Its countdown, listeners and widgets end with it, so it has no destroy step of its own.
class DeployWaveUpgradeView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> FetchAndRefresh();
    void Refresh();
    void RefreshCost();
    void OnLevelBtn();
    void OnAccelerateBtn();
    Task<> AfterSpeedUp();

    DeployWavePtr deployWaveData;
    int timerId = 0;
    int64_t endTime = 0;
    std::optional<PropData> firstCost;  // the first cost's costID and costNum
    bool waveRead = false;              // the latest read has come, whatever its result, and the cost is shown
    int readsAsked = 0;
};

/// Fills one slot of a wave with a kind and a count, within the wave's control power.
class MyDefendDeployView : public UIWindowBase {
public:
    void RefreshPanel();
    void SetSelectNum();
    /// The wave's free control power, with what the chosen kind already holds in it.
    int GetTotalCostNum() const;
    int GetRemainCostNum() const;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnCategory(ZombieTestSubjectType type);
    void Select(int monsterId);
    void OnSlider(float value);
    void RefreshCount();
    void OnGotoUnlock();
    Task<> OnDeploy();

    int GetMaxCount() const;
    ZombieTestSubjectData* Selected() const;

    CellList<ZombieCategorizeItem> kinds{this, "content/bottom/zombiesList", "ZombieCategorizeItem"};
    int selectCostNum = 0;
    int curSeletedSubjectId = 0;
    DeployWavePtr waveData;
    DeploySlotPtr slotData;
    ZombieTestSubjectType curSelectSubjectType = ZombieTestSubjectType::Soldier;
    Vec2 originSize{0};
};

}  // namespace wk
