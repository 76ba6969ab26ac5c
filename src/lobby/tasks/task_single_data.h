#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/array.h"
#include "core/item/prop_data.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::Configs {
struct TaskListItem;
}  // namespace wk::Configs

namespace wk {

/// The categories of achievements; `Unknown` stands for all of them.
enum class AchivementTaskType { Unknown = -1, Strength = 14, GamePlay = 15, Social = 16, Challenge = 17, Collect = 18 };

/// Orders a list for the player: what can be claimed, then what is under way, then what has been claimed.
inline int ClaimRank(md::REWARD_STATUS status) {
    if (status == md::REWARD_STATUS_UNCLAIMED) return 0;
    return status == md::REWARD_STATUS_RECEIVED ? 2 : 1;
}

/// One task: the server's last record of it, joined to its `TaskList` row. Without a row its texts are empty.
class TaskSingleData {
public:
    TaskSingleData() = default;
    explicit TaskSingleData(const md::TaskData& record) { UpdateWithTaskInfo(record); }
    void UpdateWithTaskInfo(const md::TaskData& record);

    int64_t TaskId() const { return m_TaskId; }
    int CurProgress() const { return m_TaskCurrentProgress; }
    int TotalProgress() const { return m_TaskTotalProgress; }
    md::TASK_SYSTEM_TYPE TaskType() const { return m_TaskSystemType; }
    md::REFRESH_TYPE RefreshType() const { return record_.refreshtype(); }
    md::REWARD_STATUS RewardGetStatus() const { return record_.rewardgetstatus(); }
    const md::TaskData& SrvInfo() const { return record_; }
    /// Null when the table lacks the task.
    const Configs::TaskListItem* TaskCfg() const { return row_; }

    bool IsCanReceveiReward() const { return RewardGetStatus() == md::REWARD_STATUS_UNCLAIMED; }
    bool IsHaveReceivedReward() const { return RewardGetStatus() == md::REWARD_STATUS_RECEIVED; }
    bool IsTaskComplete() const { return record_.taskstatus() == md::TASK_STATUS_FINISH; }
    bool IsTaskOnProcess() const { return record_.taskstatus() == md::TASK_STATUS_ON_PROCESS; }
    /// Whether a page of the task window lists it: the one for its category, or with `Unknown` the one for its period.
    bool IsOnPage(md::REFRESH_TYPE refreshType, AchivementTaskType category) const;

    const std::string& GetTaskTital() const;
    const std::string& GetTaskDesc() const;
    const Configs::Array<Configs::Array<int>>& GetRewardCfg() const;
    /// The row's rewards, followed by its extra drop while the server says that is paid too.
    std::vector<PropData> GetRewardList() const;
    int GetJumpId() const;
    int GetActiveType() const;
    bool GetActiveIsLoop() const;
    int GetTaskPreID() const;
    int GetTaskGroupID() const;
    int GetTaskParam() const;
    /// "1.2K/5K"
    std::string GetProgressText() const;
    /// "3/5", with the first number red until the goal is met.
    std::string GetColorProgressText() const;

    /// Free for a feature to mark the task that it is working on.
    int64_t m_CurProcessTaskId = 0;

    /// Read from the record and the row at each update.
    int64_t m_TaskId = 0;
    md::TASK_SYSTEM_TYPE m_TaskSystemType = md::TASK_SYSTEM_TYPE_UNKNOWN;
    int m_TaskCurrentProgress = 0;
    /// The row's goal; 0 without a row.
    int m_TaskTotalProgress = 0;

private:
    /// The row, or an empty one.
    const Configs::TaskListItem& Row() const;

    md::TaskData record_;
    const Configs::TaskListItem* row_ = nullptr;
};

/// Tasks are shared, so that a list taken earlier shows later updates.
using TaskPtr = std::shared_ptr<TaskSingleData>;
using Tasks = std::vector<TaskPtr>;

}  // namespace wk
