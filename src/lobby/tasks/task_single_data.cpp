/*
 * Joins the server's record of a task to its config row and answers questions from the result. An
 * update runs as a fixed chain: find the row, copy the record's fields, build the rewards, then
 * let the subclass take its own extras. The getters below read the row through one fallback, so
 * they need no null checks of their own. The factory chooses the class by task system and hands
 * back an object that still has to be updated.
 */
#include "lobby/tasks/task_single_data.h"

#include <map>

#include "config/tables/task_list.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/text/number_text.h"

namespace wk {

// The order matters: the row comes first because the goal and the rewards are read from it, and
// the base fields precede the rewards because those depend on m_IsHadExtraReward. UpdateOthers is
// virtual and runs last, when the common fields are already fresh.
void TaskSingleData::UpdateWithTaskInfo(const md::TaskData& record) {
    m_SrvInfo = record;
    UpdateConfig(record.taskid());
    UpdateBaseData(record);
    UpdateRewardList();
    UpdateOthers(record);
}

void TaskSingleData::UpdateConfig(int64_t taskId) { m_TaskCfg = Configs::TaskList().Find(static_cast<int>(taskId)); }

void TaskSingleData::UpdateBaseData(const md::TaskData& record) {
    m_TaskId = record.taskid();
    m_TaskStatus = record.taskstatus();
    m_RewardGetStatus = record.rewardgetstatus();
    m_TaskRefreshType = record.refreshtype();
    m_TaskSystemType = record.tasksystemtype();
    m_TaskCurrentProgress = record.processcnt();
    m_IsHadExtraReward = record.isextradroprewardexist();
    // Only the first number is the goal: {5, 8} gives 5. Without a row or a number the earlier
    // total stays.
    if (m_TaskCfg && !m_TaskCfg->NumberOfTask.empty()) m_TaskTotalProgress = m_TaskCfg->NumberOfTask[0];
}

void TaskSingleData::UpdateRewardList() {
    if (!m_TaskCfg || m_TaskCfg->TaskRewards.empty()) return;
    // A copy, since the row belongs to the config table and must not grow with each update. Two
    // rewards and one extra drop give three entries here, while the row keeps two.
    auto entries = m_TaskCfg->TaskRewards;
    if (m_IsHadExtraReward) entries.insert(entries.end(), m_TaskCfg->ExtraDrop.begin(), m_TaskCfg->ExtraDrop.end());
    m_RewardList = PropHelper::GetPropDatasWithCfgs(entries);
}

const Configs::TaskListItem& TaskSingleData::Row() const {
    // One static row, so the references that the getters return stay valid after the call.
    static const Configs::TaskListItem kNone{};
    return m_TaskCfg ? *m_TaskCfg : kNone;
}

void MainSystemTaskData::UpdateOthers(const md::TaskData&) {
    if (!m_TaskCfg) return;
    if (m_TaskCfg->TaskType2 != 0) m_TaskType2 = m_TaskCfg->TaskType2;
    if (m_TaskCfg->PointsOrNot != 0) m_TaskPointOrNot = m_TaskCfg->PointsOrNot;
}

// A virtual question in place of testing the task's class: only a daily-system task is ever on a page.
bool MainSystemTaskData::IsOnPage(md::REFRESH_TYPE refreshType, AchivementTaskType category) const {
    if (RefreshType() != refreshType) return false;
    // Without a category the points flag decides; with one, only TaskType2 does. GamePlay, for
    // instance, matches a row whose TaskType2 is 15, whatever its flag.
    return category == AchivementTaskType::Unknown ? m_TaskPointOrNot == 1 : m_TaskType2 == ToInt(category);
}

std::shared_ptr<TaskSingleData> TaskSingleDataFactory::GetTaskSingleDataByType(md::TASK_SYSTEM_TYPE system) {
    using Make = std::shared_ptr<TaskSingleData> (*)();
    static const std::map<md::TASK_SYSTEM_TYPE, Make> kMakers = {
        {md::TASK_SYSTEM_TYPE_DAILY,
         [] { return std::shared_ptr<TaskSingleData>(std::make_shared<MainSystemTaskData>()); }},
    };
    const auto maker = kMakers.find(system);
    // A system without an entry gets the plain class, whose IsOnPage is false, so no page lists
    // it.
    return maker != kMakers.end() ? maker->second() : std::make_shared<TaskSingleData>();
}

const std::string& TaskSingleData::GetTaskTital() const { return Row().TaskTitle; }
const std::string& TaskSingleData::GetTaskDesc() const { return Row().TaskDescription; }
const Configs::Array<Configs::Array<int>>& TaskSingleData::GetRewardCfg() const { return Row().TaskRewards; }
int TaskSingleData::GetJumpId() const { return Row().JumpID; }
// Without a row this answers 1, not the empty row's value as its neighbours do.
int TaskSingleData::GetActiveType() const { return m_TaskCfg ? m_TaskCfg->PointsOrNot : 1; }
bool TaskSingleData::GetActiveIsLoop() const { return Row().CollectionReset == 1; }
int TaskSingleData::GetTaskPreID() const { return Row().PreId; }
int TaskSingleData::GetTaskGroupID() const { return Row().GroupId; }
int TaskSingleData::GetTaskParam() const { return Row().IntParam; }

std::string TaskSingleData::GetProgressText() const {
    const auto brief = [](int number) { return MathUtil::NumberFormatter(static_cast<float>(number)); };
    return Format("{0}/{1}", brief(CurProgress()), brief(TotalProgress()));
}

std::string TaskSingleData::GetColorProgressText() const {
    // The colour is the third argument though it stands first in the text. The test is strict, so
    // 5/5 is green, and so is 0/0 for a task without a goal.
    return Format("<color={2}>{0}</color>/{1}", CurProgress(), TotalProgress(),
                  CurProgress() < TotalProgress() ? "red" : "green");
}

}  // namespace wk
