#include "lobby/tasks/task_item.h"

#include "core/format.h"
#include "lobby/tasks/main_view_task_data_process.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

// The row keeps no task of its own (_data): its buttons are bound to what each task needs as it is shown.
void TaskItem::SetItemData(const TaskSingleData& task, Action onReceive) {
    RefreshUI(task);
    RefreshRewardList(task.GetRewardList());
    RefreshRewardStatu(task);
    // The two buttons' OnClick.
    BindClick("rectTask/receiveBtn", [onReceive = std::move(onReceive)] {
        if (onReceive) onReceive();
        MainViewTaskDataProcess::UpdateMainViewRed();
    });
    // A task with no jump row leaves its go-to button without an action.
    BindClick("rectTask/gotoBtn", [jumpId = task.GetJumpId()] {
        if (jumpId != 0) ViewHelper::jumpTo(jumpId);
    });
}

void TaskItem::RefreshUI(const TaskSingleData& task) {
    SetText("textTitle", Format("{0}({1}/{2})", task.GetTaskDesc(), task.CurProgress(), task.TotalProgress()));
    // The row's bar under the title shows the same progress at a glance.
    SetFill("progress/Fill", task.CurProgress(), task.TotalProgress());
}

/// The strip fills copies of its cell template (propItem) under the list's content (propContent), and keeps them
/// (itemViewList).
void TaskItem::RefreshRewardList(const std::vector<PropData>& rewards) {
    GetWidget<PropStrip>("rewardList")->Show(rewards);
}

void TaskItem::RefreshRewardStatu(const TaskSingleData& task) {
    SetActive("rectTask/uncompletedBtn", task.GetJumpId() == 0 && !task.IsTaskComplete());
    SetActive("rectTask/receiveBtn", task.IsCanReceveiReward());
    SetActive("rectTask/gotoBtn", !task.IsHaveReceivedReward());
    SetActive("rectTask/hadReceived", task.IsHaveReceivedReward());
}

}  // namespace wk
