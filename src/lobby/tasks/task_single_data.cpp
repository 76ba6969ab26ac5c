#include "lobby/tasks/task_single_data.h"

#include "config/tables/task_list.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/text/number_text.h"

namespace wk {

void TaskSingleData::UpdateWithTaskInfo(const md::TaskData& record) {
    record_ = record;
    row_ = Configs::TaskList().Find(static_cast<int>(record.taskid()));
    m_TaskId = record.taskid();
    m_TaskSystemType = record.tasksystemtype();
    m_TaskCurrentProgress = record.processcnt();
    m_TaskTotalProgress = Row().NumberOfTask.ValueOr(0, 0);
}

const Configs::TaskListItem& TaskSingleData::Row() const {
    static const Configs::TaskListItem kNone{};
    return row_ ? *row_ : kNone;
}

const std::string& TaskSingleData::GetTaskTital() const { return Row().TaskTitle; }
const std::string& TaskSingleData::GetTaskDesc() const { return Row().TaskDescription; }
const Configs::Array<Configs::Array<int>>& TaskSingleData::GetRewardCfg() const { return Row().TaskRewards; }
int TaskSingleData::GetJumpId() const { return Row().JumpID; }
int TaskSingleData::GetActiveType() const { return row_ ? row_->PointsOrNot : 1; }
bool TaskSingleData::GetActiveIsLoop() const { return Row().CollectionReset == 1; }
int TaskSingleData::GetTaskPreID() const { return Row().PreId; }
int TaskSingleData::GetTaskGroupID() const { return Row().GroupId; }
int TaskSingleData::GetTaskParam() const { return Row().IntParam; }

bool TaskSingleData::IsOnPage(md::REFRESH_TYPE refreshType, AchivementTaskType category) const {
    if (TaskType() != md::TASK_SYSTEM_TYPE_DAILY || RefreshType() != refreshType) return false;
    return category == AchivementTaskType::Unknown ? Row().PointsOrNot == 1 : Row().TaskType2 == ToInt(category);
}

std::vector<PropData> TaskSingleData::GetRewardList() const {
    auto entries = GetRewardCfg();
    if (!entries.empty() && record_.isextradroprewardexist()) {
        entries.insert(entries.end(), Row().ExtraDrop.begin(), Row().ExtraDrop.end());
    }
    return PropHelper::GetPropDatasWithCfgs(entries);
}

std::string TaskSingleData::GetProgressText() const {
    const auto brief = [](int number) { return MathUtil::NumberFormatter(static_cast<float>(number)); };
    return Format("{0}/{1}", brief(CurProgress()), brief(TotalProgress()));
}

std::string TaskSingleData::GetColorProgressText() const {
    return Format("<color={2}>{0}</color>/{1}", CurProgress(), TotalProgress(),
                  CurProgress() < TotalProgress() ? "red" : "green");
}

}  // namespace wk
