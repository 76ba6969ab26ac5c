#include "lobby/tasks/task_record.h"

#include "config/tables/task_list.h"
#include "core/item/prop_helper.h"

namespace wk {
namespace {

/// A task row without a target counts to this.
constexpr int kDefaultTarget = 10;

}  // namespace

void TaskRecord::UpdateRecord(const md::TaskData& data) {
    // Task ids of the features that keep their own records fit in 32 bits.
    taskID = static_cast<int32_t>(data.taskid());
    cfg = Configs::TaskList().Find(taskID);
    info = data;
}

int TaskRecord::TargetProgress() const { return cfg ? cfg->NumberOfTask.ValueOr(0, kDefaultTarget) : kDefaultTarget; }

const std::vector<PropData>& TaskRecord::GetRewardList() {
    if (rewardList.empty() && cfg && !cfg->TaskRewards.empty())
        rewardList = PropHelper::GetPropDatasWithCfgs(cfg->TaskRewards);
    return rewardList;
}

std::string TaskRecord::GetDesc() const { return cfg ? cfg->TaskDescription : ""; }

}  // namespace wk
