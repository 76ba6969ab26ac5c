#pragma once

#include "lobby/tasks/task_single_data.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// A row of any task list ("UI/Prefab/Task/TaskItem"): the goal, the rewards, and a button for its state. Its Init
/// and OnDestroy are the base's; the buttons are bound with each row.
class TaskItem : public ListItem {
public:
    /// `onReceive` is the receive button's action (its _callback, set with each row rather than by SetClickAction),
    /// the page's claim of all.
    void SetItemData(const TaskSingleData& task, Action onReceive);

private:
    /// The goal with its progress.
    void RefreshUI(const TaskSingleData& task);
    void RefreshRewardList(const std::vector<PropData>& rewards);
    /// The buttons of the task's state.
    void RefreshRewardStatu(const TaskSingleData& task);
};

}  // namespace wk
