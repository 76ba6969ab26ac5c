#pragma once

#include <optional>

#include "lobby/tasks/task_single_data.h"
#include "net/platform/platform_types.h"
#include "net/session/in_flight.h"
#include "proto/lobby/ctl_ad.pb.h"
#include "social/guild/guild_enum.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Recomputes the red dot of the guild's task system after a claim.
void UpdateTaskDot(md::TASK_SYSTEM_TYPE system);

/// A guild task row: its rewards and progress, and the claim, which takes every claimable task of its system.
/// An advert can finish a guild task (not a boss task) while today's skips last.
class GuildTaskListitem : public ListItem {
public:
    void SetItemData(const TaskPtr& data, int index);
    void RefreshAdBtn(const std::optional<md::AdvertiseUnit>& advertiseUnit);

private:
    void OnInit() override;
    Task<> OnClickReceive();
    void OnClickAd();
    Task<> ShowVideoAdCallBack(VideoAdResult result, InFlight<>::Hold skipping);

    TaskPtr taskData;
    CellList<> rewards{this, "rewardContent"};  // its itemViewList, whose cells end with the row
};

/// A box on the guild's activity track. Its OnDestroy is the base's: the task goes with the cell.
class GuildTaskBoxItem : public ListItem {
public:
    void SetItemData(const TaskPtr& data, int index);

private:
    void OnInit() override;
    void OnClickBox();

    TaskPtr taskData;
};

/// The guild's tasks: the activity track with its boxes, and the ordinary tasks. Its OnDestroy is the base's: the
/// listeners and the two task lists end with the window.
class GuildTaskView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> RefreshPanel();
    Task<> RefreshAfterSkip();
    void RefreshLists();

    std::optional<md::AdvertiseUnit> advertiseUnit;
    Tasks taskArr;
    Tasks boxArr;
    CellList<GuildTaskListitem> taskList{this, "content/taskList"};
    CellList<GuildTaskBoxItem> boxList{this, "content/top/boxList"};
};

/// The guild boss's tasks, by the player's own damage or the guild's. Its OnDestroy is the base's: the listener and the
/// tab's tasks end with the window.
class GuildBossTaskView : public UIWindowBase {
public:
    void OnClickPersonDamageBtn();
    void OnClickGuildDamageBtn();
    /// A claim has landed in the store: the list is drawn again, without asking.
    void ReceiveRewardCallBack() { RefreshTaskList(); }

private:
    void OnLoadComplete() override;
    void InitAndRegistComp();
    void OnShow() override;
    Task<> RefreshPanel();
    void RefreshTaskList();
    /// Marks the tab's button (RefreshBtnSelectBg) and lists its tasks.
    void SelectTab(GuildEnum::GuildBossTaskTab tab);

    GuildEnum::GuildBossTaskTab curTab = GuildEnum::GuildBossTaskTab::PerSonDamage;
    /// Each cell fills itself from its task (`OnGetTaskItemByIndex`). The list keeps the tab's tasks (`taskArr`), read
    /// through the guild's task view (`guildTaskInfo`), which needs no instance; the two tabs are reached by path
    /// (`buttonList`).
    CellList<GuildTaskListitem> taskList{this, "content/taskList", "GuildTaskListitem"};
};

}  // namespace wk
