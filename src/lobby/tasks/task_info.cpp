/*
 * Keeps one shared object for each task id and lists those objects by task system and by activity,
 * so a record that arrives by one path shows its new state wherever the task is listed. Replies
 * and notices come in through the update methods, which end in `Store`. The queries work on copies
 * of the lists, filtering and sorting them without touching the stored order. Chains of tasks are
 * cut down to a single step each, either by the table's groups or by the tasks' own group ids.
 */
#include "lobby/tasks/task_info.h"

#include "config/tables/task_list.h"
#include "engine/base/ordered_map.h"
#include "proto/activity/ctl_activity.pb.h"

namespace wk {
namespace {

// `std::invoke` lets `keep` be a lambda or a member of the task; with `&TaskSingleData::TaskCfg` a
// task stays when it has a table row.
template <class Keep>
Tasks Filter(Tasks tasks, Keep keep) {
    std::erase_if(tasks, [&keep](const TaskPtr& task) { return !std::invoke(keep, *task); });
    return tasks;
}

// Compares pointers, not ids, which is enough because the store has one object for each id.
void AddOnce(Tasks& tasks, const TaskPtr& task) {
    if (std::ranges::find(tasks, task) == tasks.end()) tasks.push_back(task);
}

Tasks Sorted(Tasks tasks, bool isSort) { return isSort ? TaskInfo::SortByReward(std::move(tasks)) : tasks; }

TaskIds IdsOf(const Tasks& tasks) {
    TaskIds ids;
    for (const TaskPtr& task : tasks) ids.push_back(task->TaskId());
    return ids;
}

}  // namespace

// Built at the first call and kept for the run. The ids of a group stand in table order, which the
// chain walk takes as step order; rows with a group below 1 belong to no chain.
std::map<int, std::vector<int>>& TaskConfigHelper::taskGroupDic() {
    static auto groups = [] {
        std::map<int, std::vector<int>> index;
        for (const auto& row : Configs::TaskList()) {
            if (row.GroupId >= 1) index[row.GroupId].push_back(row.Id);
        }
        return index;
    }();
    return groups;
}

const std::vector<int>& TaskConfigHelper::GetTaskListByGroupID(int groupId) {
    static const std::vector<int> kNone;
    const auto& groups = taskGroupDic();
    const auto group = groups.find(groupId);
    return group != groups.end() ? group->second : kNone;
}

// Updates a known task in place, since the lists hold the same pointer; a new object here would
// leave them with the old state. Adding the task to a list is left to the caller.
const TaskPtr& TaskInfo::Store(const md::TaskData& record) {
    TaskPtr& task = m_taskMap[record.taskid()];
    if (!task) task = TaskSingleDataFactory::GetTaskSingleDataByType(record.tasksystemtype());
    task->UpdateWithTaskInfo(record);
    return task;
}

void TaskInfo::UpdateSingleTaskDataWithSrvMsg(const md::TaskData& record) {
    // Asked before `Store`, which creates the entry and would make every task look known.
    const bool isNew = !m_taskMap.contains(record.taskid());
    const TaskPtr& task = Store(record);
    if (isNew) m_taskListMap[record.tasksystemtype()].push_back(task);
}

// Merges the reply: tasks it doesn't mention stay in the store and in their list.
void TaskInfo::UpdateTaskListWithSrvMsg(const md::GetUserTaskBySystemRsp& reply) {
    for (const auto& entry : reply.taskmap()) UpdateSingleTaskDataWithSrvMsg(entry.value());
    SortListByID(reply.taskmap());
}

// Private: a system's list is put in id order only by a full fetch of that system.
void TaskInfo::SortListByID(const google::protobuf::RepeatedPtrField<md::Int32TaskDataEntry>& map) {
    if (map.empty()) return;
    // The first record's system stands for the whole reply. Its list can be missing when an
    // activity brought all these tasks first.
    const auto list = m_taskListMap.find(map[0].value().tasksystemtype());
    if (list != m_taskListMap.end()) std::ranges::sort(list->second, {}, &TaskSingleData::TaskId);
}

void TaskInfo::UpdateActivityTasks(int activityId, const TaskRecords& records) {
    // A task that a notice brought first must still reach its activity's page.
    for (const md::TaskData& record : records) AddOnce(m_taskListMapByActivityId[activityId], Store(record));
}

void TaskInfo::UpdateTaskListWithActivity(const md::GetActivityTaskRsp& reply) {
    for (const auto& entry : reply.activitytaskmap())
        UpdateActivityTasks(entry.value().activityid(), entry.value().tasklist());
}

void TaskInfo::UpdateTaskListWithActLinkData(const md::ActivityLinkData& link) {
    UpdateActivityTasks(link.activityitem().activityid(), link.tasklist());
}

TaskPtr TaskInfo::GetTaskDataWithID(int64_t taskId) const { return ValueOr(m_taskMap, taskId); }

Tasks TaskInfo::GetTaskListByType(md::TASK_SYSTEM_TYPE system, bool isSort) const {
    return Sorted(ValueOr(m_taskListMap, system), isSort);
}

Tasks TaskInfo::GetTaskListByActivityId(int activityId, bool isSort) const {
    return Sorted(ValueOr(m_taskListMapByActivityId, activityId), isSort);
}

// Steps 1, 2, 3 with only 1 claimed give 2; with all claimed they give 3. Each listed task of a
// chain leads to the same step, hence `AddOnce`.
Tasks TaskInfo::GetTaskListWithGroupByActivityId(int activityId, bool isSort) const {
    Tasks current;
    // A task the table lacks has no group to step through and no text to show, so it is left out.
    for (const TaskPtr& task : Filter(GetTaskListByActivityId(activityId), &TaskSingleData::TaskCfg)) {
        const std::vector<int>& steps = TaskConfigHelper::GetTaskListByGroupID(task->GetTaskGroupID());
        // With no steps, the search below finds nothing, so the task isn't added twice.
        if (steps.empty()) current.push_back(task);
        const auto open = std::ranges::find_if(steps, [&](int id) {
            // Looked up in the whole store, so a step needn't be in this activity's list; one not
            // stored is passed over.
            const TaskPtr step = GetTaskDataWithID(id);
            return step && (!step->IsHaveReceivedReward() || id == steps.back());
        });
        if (open != steps.end()) AddOnce(current, GetTaskDataWithID(*open));
    }
    return Sorted(std::move(current), isSort);
}

// A task the table lacks has no parameter to match, nor a chain for GetTopTaskListByType to walk, so it is left out.
Tasks TaskInfo::GetTaskListByTypeAndParam(md::TASK_SYSTEM_TYPE system, int param) const {
    return Filter(GetTaskListByType(system),
                  [param](const TaskSingleData& task) { return task.TaskCfg() && task.GetTaskParam() == param; });
}

// Each chain is entered by its head, the task without a predecessor, so it yields one entry. Group
// 0 means no chain, and such a head stands for itself.
Tasks TaskInfo::GetTopTaskListByType(md::TASK_SYSTEM_TYPE system, int param) const {
    const Tasks all = GetTaskListByTypeAndParam(system, param);
    Tasks current;
    for (const TaskPtr& head : all) {
        if (head->GetTaskPreID() != 0) continue;
        const int group = head->GetTaskGroupID();
        const auto inGroup = [group](const TaskSingleData& task) { return task.GetTaskGroupID() == group; };
        current.push_back(group == 0 ? head : GetTopTaskListByTypeSon(Filter(all, inGroup)));
    }
    return SortByReward(std::move(current));
}

// Goes by the order of the list given, not the table's. Null comes only from an empty list, which
// the caller above never passes, as the group includes its head.
TaskPtr TaskInfo::GetTopTaskListByTypeSon(const Tasks& steps) {
    const auto open = std::ranges::find_if_not(steps, &TaskSingleData::IsHaveReceivedReward);
    if (open != steps.end()) return *open;
    return steps.empty() ? nullptr : steps.back();
}

// True ranks above false, so claimable (1,0,0) precedes in progress (0,1,0), then claimed (0,0,1),
// then the rest (0,0,0). Being stable, the sort keeps the earlier order among equals.
Tasks TaskInfo::SortByReward(Tasks tasks) {
    std::ranges::stable_sort(tasks, std::greater(), [](const TaskPtr& task) {
        return std::tuple(task->IsCanReceveiReward(), task->IsTaskOnProcess(), task->IsHaveReceivedReward());
    });
    return tasks;
}

Tasks TaskInfo::GetNeedListByNowList(Tasks tasks, md::REFRESH_TYPE refreshType, AchivementTaskType category) {
    return SortByReward(
        Filter(std::move(tasks), [=](const TaskSingleData& task) { return task.IsOnPage(refreshType, category); }));
}

Tasks TaskInfo::Claimable(Tasks tasks) { return Filter(std::move(tasks), &TaskSingleData::IsCanReceveiReward); }

Tasks TaskInfo::GetCanReceiveTaskListByType(md::TASK_SYSTEM_TYPE system) const {
    return Claimable(GetTaskListByType(system));
}

TaskIds TaskInfo::GetCanReceiveTaskIDlist(md::TASK_SYSTEM_TYPE system) const {
    return IdsOf(GetCanReceiveTaskListByType(system));
}

int TaskInfo::GetCanReceiveTaskCountByType(md::TASK_SYSTEM_TYPE system) const {
    return static_cast<int>(GetCanReceiveTaskListByType(system).size());
}

Tasks TaskInfo::GetCanReceiveTaskListByTypeAndRefreshType(md::TASK_SYSTEM_TYPE system,
                                                          md::REFRESH_TYPE refreshType) const {
    return GetNeedListByNowList(GetCanReceiveTaskListByType(system), refreshType);
}

TaskIds TaskInfo::GetCanReceiveTaskIDlistByTypeAndRefreshType(md::TASK_SYSTEM_TYPE system,
                                                              md::REFRESH_TYPE refreshType) const {
    return IdsOf(GetCanReceiveTaskListByTypeAndRefreshType(system, refreshType));
}

// Counts every claimable task of the activity, not one for each chain.
int TaskInfo::GetCanReceiveRewardTaskCountByActId(int activityId) const {
    return static_cast<int>(Claimable(GetTaskListByActivityId(activityId)).size());
}

}  // namespace wk
