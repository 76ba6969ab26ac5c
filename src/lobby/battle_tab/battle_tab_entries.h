#pragma once

#include "lobby/shell/lobby_slots.h"
#include "lobby/tasks/task_single_data.h"

namespace wk {

/// The battle tab's buttons that lead to other features, each shown while its feature is open.
class BattleTabEntries : public LobbySlot {
public:
    void Refresh() override;

private:
    void OnInit() override;
    void bindRedDot();
    /// Asks after the small offers whose icons this tab switches.
    void RefreshTopBtnsStatus();
    void RefreshBtnSavingPot();
    void RefreshBtnPassGift();
    void RefreshSideBarGift();
    void OnRequetSideBarData(const md::GetOneTaskDataRsp& reply);
    /// The guild and guild-war buttons.
    void RefreshBottomBtnsStatus();
    void RefreshQuickBattleBtnsStatus();
    /// The strip shows while any of its buttons does.
    void RefreshFunctionBgState();
    void OnBtnChallengeClick();
    void OnBtnRuinTrailClick();
    void OnBtnGuildClick();
    /// Hidden too while the window that it opens has no class.
    void ShowEntry(const char* button, WindowModel window, bool open);
};

/// The current main-line task with its first reward. A tap claims it, or else shows it in full.
class MainLineTaskButton : public LobbySlot {
private:
    void OnInit() override;
    void RefreshMainLineBtn(const TaskPtr& task);
    void OnBtnMainLineClick();

    TaskPtr mainLineData;
};

}  // namespace wk
