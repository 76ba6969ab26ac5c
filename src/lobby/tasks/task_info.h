#pragma once

#include <map>

#include "lobby/tasks/task_single_data.h"

namespace md {
class ActivityLinkData;
class GetActivityTaskRsp;
}  // namespace md

namespace wk {

using TaskRecords = google::protobuf::RepeatedPtrField<md::TaskData>;
using TaskIds = std::vector<int64_t>;

/// The chains of the `TaskList` table.
struct TaskConfigHelper {
    /// The ids of a group's steps, in table order.
    static const std::vector<int>& GetTaskListByGroupID(int groupId);

private:
    /// Built on first use.
    static std::map<int, std::vector<int>>& taskGroupDic();
};

/// The player's tasks by id, by system and by activity. Queries give a list of the caller's own, empty when there is
/// none.
class TaskInfo {
public:
    void UpdateSingleTaskDataWithSrvMsg(const md::TaskData& record);
    void UpdateTaskListWithSrvMsg(const md::GetUserTaskBySystemRsp& reply);
    void UpdateActivityTasks(int activityId, const TaskRecords& records);
    void UpdateTaskListWithActivity(const md::GetActivityTaskRsp& reply);
    void UpdateTaskListWithActLinkData(const md::ActivityLinkData& link);

    TaskPtr GetTaskDataWithID(int64_t taskId) const;
    /// `isSort` asks for the order of `SortByReward`.
    Tasks GetTaskListByType(md::TASK_SYSTEM_TYPE system, bool isSort = false) const;
    Tasks GetTaskListByActivityId(int activityId, bool isSort = false) const;
    /// Each chain is reduced to its current step.
    Tasks GetTaskListWithGroupByActivityId(int activityId, bool isSort = false) const;
    Tasks GetTaskListByTypeAndParam(md::TASK_SYSTEM_TYPE system, int param) const;
    /// The current step of each chain among those tasks, sorted.
    Tasks GetTopTaskListByType(md::TASK_SYSTEM_TYPE system, int param) const;

    Tasks GetCanReceiveTaskListByType(md::TASK_SYSTEM_TYPE system) const;
    TaskIds GetCanReceiveTaskIDlist(md::TASK_SYSTEM_TYPE system) const;
    int GetCanReceiveTaskCountByType(md::TASK_SYSTEM_TYPE system) const;
    Tasks GetCanReceiveTaskListByTypeAndRefreshType(md::TASK_SYSTEM_TYPE system, md::REFRESH_TYPE refreshType) const;
    TaskIds GetCanReceiveTaskIDlistByTypeAndRefreshType(md::TASK_SYSTEM_TYPE system,
                                                        md::REFRESH_TYPE refreshType) const;
    int GetCanReceiveRewardTaskCountByActId(int activityId) const;

    /// The first step that is not received, or the last.
    static TaskPtr GetTopTaskListByTypeSon(const Tasks& steps);
    /// Claimable tasks, then running ones, then received ones, then the rest.
    static Tasks SortByReward(Tasks tasks);
    /// What a page of the task window lists, sorted.
    static Tasks GetNeedListByNowList(Tasks tasks, md::REFRESH_TYPE refreshType,
                                      AchivementTaskType category = AchivementTaskType::Unknown);
    static Tasks Claimable(Tasks tasks);

private:
    /// Orders by id the list of the system that the map's first task belongs to.
    void SortListByID(const google::protobuf::RepeatedPtrField<md::Int32TaskDataEntry>& map);
    /// Applies a record to its task, which is made on first sight.
    const TaskPtr& Store(const md::TaskData& record);

    std::map<int64_t, TaskPtr> m_taskMap;
    std::map<int, Tasks> m_taskListMap;
    std::map<int, Tasks> m_taskListMapByActivityId;
};

}  // namespace wk
