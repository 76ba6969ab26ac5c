#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/tasks/daily_and_week_task_data.h"
#include "lobby/tasks/task_info.h"
#include "net/session/in_flight.h"
#include "net/session/reply.h"
#include "proto/lobby/ctl_ad.pb.h"

namespace wk {

/// A reward was claimed, and the store holds the task's new state.
inline const Event<> kReceiveTaskRewardSucc{"ReceiveTaskRewardSucc"};
/// The records of a task notice. Each of the notice's handlers fires it, so it comes up to three times.
inline const Event<TaskRecords> kNoticeTaskChangeWithRepeat{"NoticeTaskChangeWithRepeat"};
inline const Event<> kShowAdChangeTaskState{"SHOW_AD_CHANGE_TASK_STATE"};

/// Owns the task store and sends the general task requests. A failed request changes nothing.
class TaskManager : public Singleton<TaskManager> {
public:
    void OnInit();

    /// All queries are the store's.
    wk::TaskInfo& TaskInfo() { return m_taskInfo; }
    /// Stores those records that belong to `system`, and tells whether there were any.
    bool StoreTasksOf(md::TASK_SYSTEM_TYPE system, const TaskRecords& records);

    Task<bool> ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE system);
    /// False at once, and nothing sent, while a call for the same list is under way.
    Task<bool> ReqGetActivityTaskData(std::vector<int> activityIds);

    /// These two show the rewards. Neither claims a task whose claim is on its way, nor one of a system whose tasks are
    /// being read: false, and nothing sent, when no task is left to claim.
    Task<bool> ReqGetTaskRewardAsync(md::TASK_SYSTEM_TYPE system, int64_t taskId);
    /// An empty id list stands for no list at all: nothing is claimed or sent, and the result is false.
    Task<bool> ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE system, TaskIds taskIds);
    /// Claims and shows the rewards, and stores nothing: for features that keep their tasks themselves.
    static Task<Reply<md::GetTaskRewardListRsp>> ClaimAndShow(md::TASK_SYSTEM_TYPE system, TaskIds taskIds);
    /// Whether the store holds one of these tasks as claimable, with no claim of it on its way.
    bool CanClaimAny(const TaskIds& taskIds) const;

    /// The tasks whose claim is on its way, which a claim sent again would find claimed.
    InFlight<int64_t> claims;
    /// Finishes a task through an advert; false, and nothing sent, while a claim of that task is on its way or its
    /// system's tasks are being read.
    static Task<bool> ReqGetAdTaskRewardAsync(md::TASK_SYSTEM_TYPE system, int64_t taskId, int adId);
    /// Also kept as the advert's count for the rest of the day it was read on.
    static Task<std::optional<md::AdvertiseUnit>> ReqGetAdCountByIdAsync(int adId);
    /// Whether today's count of the advert, as last read, leaves no view. Goods stored earlier may still name an
    /// advert whose day was spent since on other goods of it, and the server refuses a purchase paid with it.
    static bool IsAdSpent(int adId);
    /// Counts a view that paid for a purchase into the count last read, so the day's last one is not offered again.
    static void CountAdView(int adId);

    // Questions whose answers are not stored.
    static Task<TaskPtr> ReqGetOneTaskDataByTaskIDWithNoStoreAsync(int taskId);
    /// Empty both when nothing was asked (no ids, nothing sent) and when the reply failed: callers read either as none.
    static Task<Tasks> ReqGetTaskDataListByTaskIDsWithNoStoreAsync(std::vector<int> taskIds);
    static Task<Reply<md::GetTaskListDataRsp>> ReqGetTaskDataListInfo(std::vector<int> taskIds);

    DailyAndWeekTaskData DailyAndWeekExtraData;

private:
    /// An advert's count and the midnight after which it no longer holds.
    struct ReadAdCount {
        md::AdvertiseUnit unit;
        int64_t until = 0;
    };

    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);
    /// Drops the account's tasks and chests, and puts out the chests' red dots: kept, the next account to log in
    /// would be shown and could claim from the previous one's tasks.
    void Forget();

    /// Whether a read of the system's tasks is on its way: the tasks held may be those of a day that has ended, as
    /// at midnight, when every daily task starts again, and a claim priced on them would be refused.
    bool IsReading(md::TASK_SYSTEM_TYPE system) const { return systemReads_.contains(system); }

    wk::TaskInfo m_taskInfo;
    std::map<int, ReadAdCount> adCounts;
    /// The reads of each system's tasks on their way; a system with none has no entry.
    std::map<md::TASK_SYSTEM_TYPE, int> systemReads_;
    /// The activity lists being asked for: the same list is not asked for twice at once, another one is, since one
    /// isReq flag for all lists dropped a second feature's request and left its task page empty.
    InFlight<std::vector<int>> pendingActivityTasks_;
};

/// New task objects for records that are not to be stored.
Tasks MakeTasks(const TaskRecords& records);

}  // namespace wk
