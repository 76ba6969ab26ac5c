#include "lobby/tasks/main_line_task_view.h"

#include "core/format.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"

namespace wk {

void MainLineTaskView::OnInit(const Args& args) {
    if (const auto task = args.GetOr<TaskPtr>(0)) nowData = *task;
}

void MainLineTaskView::OnLoadComplete() {
    BindClick("btnMask", &MainLineTaskView::CloseSelf);
    BindClick("btnClose", &MainLineTaskView::CloseSelf);
    BindClick("Win/btnGoTo", [this] {
        ViewHelper::jumpTo(nowData.GetJumpId());
        CloseSelf();
    });
}

// Filled at each show rather than once at load: a window opened again while it is open gets its new task here.
void MainLineTaskView::OnRefresh() {
    const std::vector<PropData> rewards = nowData.GetRewardList();
    // A task without rewards shows no empty cost cell.
    SetActive("Win/Image", !rewards.empty());
    // The first reward, on the cost widget (costItem).
    if (!rewards.empty())
        GetWidget<CostItem>("Win/Image/costBuy")->SetItemAndText(rewards[0].propID, ToText(rewards[0].count));
    SetText("Win/textRest", Format("{0}({1})", nowData.GetTaskDesc(), nowData.GetColorProgressText()));
    SetActive("Win/btnGoTo", nowData.GetJumpId() != 0);
    SetActive("Win/uncompletedBtn", nowData.GetJumpId() == 0);
}

}  // namespace wk
