#include "lobby/tasks/main_line_task_view.h"

#include "core/format.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"

namespace wk {

void MainLineTaskView::OnInit(const Args& args) {
    if (const auto task = args.GetOr<TaskPtr>(0)) task_ = *task;
}

void MainLineTaskView::OnLoadComplete() {
    BindClick("btnMask", &MainLineTaskView::CloseSelf);
    BindClick("btnClose", &MainLineTaskView::CloseSelf);
    BindClick("Win/btnGoTo", [this] {
        ViewHelper::jumpTo(task_.GetJumpId());
        CloseSelf();
    });
}

void MainLineTaskView::OnRefresh() {
    const std::vector<PropData> rewards = task_.GetRewardList();
    SetActive("Win/Image", !rewards.empty());
    if (!rewards.empty())
        GetWidget<CostItem>("Win/Image/costBuy")->SetItemAndText(rewards[0].propID, ToText(rewards[0].count));
    SetText("Win/textRest", Format("{0}({1})", task_.GetTaskDesc(), task_.GetColorProgressText()));
    SetActive("Win/btnGoTo", task_.GetJumpId() != 0);
    SetActive("Win/uncompletedBtn", task_.GetJumpId() == 0);
}

}  // namespace wk
