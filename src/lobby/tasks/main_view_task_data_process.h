#pragma once

#include "engine/task/task.h"
#include "lobby/tasks/task_base_view.h"
#include "lobby/tasks/task_single_data.h"

namespace wk {

/// Keeps the daily and weekly tasks and the achievements current, and the task window's red dots with them.
class MainViewTaskDataProcess {
public:
    static void OnInit();
    /// The stored tasks of a system, fetched first when there are none or `isForce` is set.
    static Task<Tasks> GetTaskListByNormalGet(md::TASK_SYSTEM_TYPE system, bool isForce);
    /// Fetches the window's tasks afresh: GetTaskListByNormalGet of the daily system, forced.
    static Task<> Refetch();
    static void UpdateMainViewRed();
    /// The tasks of a page, as `TaskInfo::GetNeedListByNowList` chooses them.
    static Tasks GetNeedListByNowList(Tasks tasks, md::REFRESH_TYPE refreshType,
                                      AchivementTaskType category = AchivementTaskType::Unknown);
    /// The page that has something to claim.
    static TaskViewPage_Type GoToMainPageSelect();
    /// A new day brings new daily tasks.
    static Task<> OnOverNightUpdateList();
    /// A task's dot: 1 when it can be claimed.
    static int UpdateRedDotCount(const TaskSingleData& task);
    static void OnNoticeChangeTask(const md::NoticeChangeTask& notice);

private:
    /// The dots of the account's tasks go out with it.
    static void ClearMainViewRed();
};

}  // namespace wk
