#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/base/ordered_map.h"
#include "lobby/player/func_type.h"
#include "net/session/reply.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

/// The tasks of activities as a manager keeps them: by activity, then by task id in the order first seen.
using ActivityTasks = std::map<int, OrderedMap<int64_t, md::TaskData>>;

/// Puts `task` in place of every stored task of its id; false when none is stored. A task is never added.
bool ReplaceStoredTask(ActivityTasks& stored, const md::TaskData& task);

/// Claims a channel task (system 2), shows its rewards, then runs `then`, which usually fetches the tasks again.
void ClaimChannelTask(int64_t taskId, std::function<void()> then);

/// Fetches the records of a channel feature's tasks: `store` gets a reply, then `done` hears whether one came.
void FetchChannelTasks(const std::vector<int>& taskIds, std::function<void(const md::GetTaskListDataRsp&)> store,
                       std::function<void(bool)> done = {});

/// A manager that stores the tasks of its activities, claims them and follows the server's task notices. The claim's
/// reply goes to the manager that sent it, so no other manager's window shows its rewards.
class ActivityTaskHolder {
public:
    void GetTaskRewardReq(int taskId, md::TASK_SYSTEM_TYPE system);

protected:
    ActivityTaskHolder() = default;
    ~ActivityTaskHolder() = default;

    /// From the manager's start: the notices of changed tasks update the stored ones.
    void ListenToTaskNotices();
    /// The function whose task events the holder fires.
    virtual EFuncType TaskFunction() const = 0;
    /// Stored tasks have changed: the dots follow.
    virtual void OnStoredTasksChanged() = 0;
    /// A claim has succeeded, before its event.
    virtual void OnTaskRewarded(const md::GetTaskRewardRsp&) {}

    ActivityTasks actTaskDic;

private:
    /// The reply holds the status with the decoded body; a body that does not decode comes as a failure.
    void OnGetTaskRewardRsp(const Reply<md::GetTaskRewardRsp>& reply);
    /// The session hands the notice over parsed: a failed status or a body that does not parse never comes here.
    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);
};

}  // namespace wk
