#pragma once

#include <map>
#include <set>
#include <string>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "lobby/tasks/task_info.h"
#include "proto/activity/ctl_activity.pb.h"

namespace wk {

/// An activity's tasks have been fetched.
inline const Event<EFuncType> kOnActivityTaskRefresh{"OnActivityTaskRefresh"};
/// A notice has changed tasks; the function is that of its last one.
inline const Event<EFuncType> kOnNoticeTaskDataChange{"OnNoticeTaskDataChange"};

/// The task pages of timed activities, kept apart from the task store. A function has either one task activity, with
/// a red dot of the caller's choosing, or several linked ones, told apart by their `SpecificType`.
class ActivityTaskManager : public Singleton<ActivityTaskManager> {
public:
    using Records = std::vector<md::TaskData>;
    /// The `SpecificType` of a linked activity that is a task page.
    static constexpr int kTaskPage = 2;

    void Init();

    // One task activity
    /// Fetches the tasks if the function is open.
    void ReqTaskData(EFuncType function, std::string redId);
    Task<> GetActivityTaskReq(EFuncType function, std::string redId);
    /// Claimable tasks first, and of each chain its first open step.
    Records GetNowShowTaskItem(EFuncType function) const;
    void ReceiveTaskReward(int activityId) const;
    void UpdateActivityTaskRedInfo(const std::string& redId) const;
    /// Lit by the tasks of the function's own activities only: the store holds every function's tasks.
    void UpdateActivityTaskRedInfo(EFuncType function, const std::string& redId) const;
    const md::SysActivityItem& taskActicityData() const { return held_.taskActicityData; }

    // Linked activities
    void ReqTaskData(EFuncType function);
    Task<> GetActivityTaskReq(EFuncType function);
    /// As `GetNowShowTaskItem`, but a finished chain still shows its last step.
    Records GetShowTaskList(EFuncType function, int type) const;
    /// 0 when there is none.
    int GetActivityIdByType(EFuncType function, int type) const;
    void ReceiveTaskRewards(EFuncType function, int type) const;
    void UpdateActivityTaskRedInfo(EFuncType function) const;  // also its UpdateRedInfo

    /// Shows the rewards. The new states come with the next fetch or notice.
    static Task<bool> ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE system, TaskIds taskIds);

private:
    using RecordsById = OrderedMap<int, md::TaskData>;

    /// All that belongs to the account.
    struct Held {
        RecordsById actTaskDic;
        md::SysActivityItem taskActicityData;
        std::map<EFuncType, OrderedMap<int, md::ActivityLinkData>> activityLinkDataDic;
        /// The activities of a function that have tasks, in the order first seen.
        std::map<EFuncType, std::vector<int>> funTaskDic;
        std::map<int, RecordsById> actIdToTaskDataDic;
        /// The functions asked for as one task activity, with the dot each lights.
        std::map<EFuncType, std::string> singleDots;
    };

    void Forget();
    void AskAgain();
    void SetRedDot(const std::string& redId, const RecordsById& tasks) const;
    void UpdateAllInfo(EFuncType function);
    void UpdateTaskData(EFuncType function, int activityId, const TaskRecords& records);
    /// Those of the function's last linked activity of that type; null when there is none.
    const RecordsById* TasksOfPage(EFuncType function, int type) const;
    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);

    Held held_;
    /// The red dots this has set, which go out with the account.
    mutable std::set<std::string> litDots_;
};

}  // namespace wk
