#pragma once

#include "proto/task/ctl_task.pb.h"
#include "standin/player.h"

namespace wk::Configs {
struct TaskListItem;
}  // namespace wk::Configs

namespace wk::standin {

/// Published before a task's rewards are granted, so that the task's own feature can refuse the claim.
struct TaskBeingClaimed {
    const Configs::TaskListItem& row;
};

/// Published whenever a task is read, so that the task's own feature can hold it back: a locked task is not done for
/// the player, whatever it counts, and its claim is refused.
struct TaskLockAsked {
    const Configs::TaskListItem& row;
    bool* locked;
};

/// A task as it stands for the player. Any `TaskList` row counts, is announced and can be claimed with no more code.
md::TaskData TaskOf(Player& player, const Configs::TaskListItem& row);

/// Finishes this one task, as an advert skip or a staff's command does: the tasks that count the same deed keep their
/// own progress.
void FinishSkippedTask(Player& player, const Configs::TaskListItem& row);

/// Pays a finished task's rewards into `rewards`, once; refused while it is unfinished, hidden or already claimed.
md::TaskData ClaimTask(Player& player, int64_t taskId, Rewards& rewards);

}  // namespace wk::standin
