#include "lobby/tasks/task_item.h"

#include "core/format.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

void TaskItem::SetItemData(const TaskSingleData& task, Action onReceive) {
    SetText("textTitle", Format("{0}({1}/{2})", task.GetTaskDesc(), task.CurProgress(), task.TotalProgress()));
    SetFill("progress/Fill", task.CurProgress(), task.TotalProgress());
    GetWidget<PropStrip>("rewardList")->Show(task.GetRewardList());

    // One state button at a time, and a go-to only where there is somewhere to go: the buttons share one place,
    // so any two shown together overlap, and a go-to without a jump would be a button that does nothing.
    const bool open = !task.IsCanReceveiReward() && !task.IsHaveReceivedReward();
    SetActive("rectTask/receiveBtn", task.IsCanReceveiReward());
    SetActive("rectTask/hadReceived", task.IsHaveReceivedReward());
    SetActive("rectTask/gotoBtn", open && task.GetJumpId() != 0);
    SetActive("rectTask/uncompletedBtn", open && task.GetJumpId() == 0);
    BindClick("rectTask/receiveBtn", std::move(onReceive));
    BindClick("rectTask/gotoBtn", [jumpId = task.GetJumpId()] { ViewHelper::jumpTo(jumpId); });
}

}  // namespace wk
