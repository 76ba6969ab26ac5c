#include "lobby/tasks/task_item.h"

#include "core/format.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

void TaskItem::SetItemData(const TaskSingleData& task, Action onReceive) {
    SetText("textTitle", Format("{0}({1}/{2})", task.GetTaskDesc(), task.CurProgress(), task.TotalProgress()));
    SetFill("progress/Fill", task.CurProgress(), task.TotalProgress());
    GetWidget<PropStrip>("rewardList")->Show(task.GetRewardList());

    const bool open = !task.IsCanReceveiReward() && !task.IsHaveReceivedReward();
    SetActive("rectTask/receiveBtn", task.IsCanReceveiReward());
    SetActive("rectTask/hadReceived", task.IsHaveReceivedReward());
    SetActive("rectTask/gotoBtn", open && task.GetJumpId() != 0);
    SetActive("rectTask/uncompletedBtn", open && task.GetJumpId() == 0);
    BindClick("rectTask/receiveBtn", std::move(onReceive));
    BindClick("rectTask/gotoBtn", [jumpId = task.GetJumpId()] { ViewHelper::jumpTo(jumpId); });
}

}  // namespace wk
