#pragma once

#include "proto/task/ctl_task.pb.h"

namespace wk::Configs {
struct TaskListItem;
}  // namespace wk::Configs

namespace wk::standin {

class Player;

/// Published before a task's rewards are granted, so that the task's own feature can refuse the claim.
struct TaskBeingClaimed {
    const Configs::TaskListItem& row;
};

/// A task as it stands for the player. Any `TaskList` row counts, is announced and can be claimed with no more code.
md::TaskData TaskOf(Player& player, const Configs::TaskListItem& row);

}  // namespace wk::standin
