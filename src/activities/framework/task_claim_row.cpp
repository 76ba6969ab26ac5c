#include "activities/framework/task_claim_row.h"

#include <algorithm>

#include "core/format.h"

namespace wk {

std::string TaskTitleWithProgress(const TaskRecord& task) {
    const int target = task.TargetProgress();
    return task.GetDesc() + Format("({0}/{1})", std::min(task.CurProgress(), target), target);
}

void TaskClaimRow::OnInit() { BindClick(std::string(kButtons) + "receiveBtn", &TaskClaimRow::OnReceiveBtn); }

/// The strip is the row's reward list: it makes its cells as it needs them (its InitList and OnGetItemByIndex).
void TaskClaimRow::UpdateRewards(TaskRecord& task) { rewardList->Show(task.GetRewardList()); }

}  // namespace wk
