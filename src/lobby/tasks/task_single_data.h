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
    virtual ~TaskSingleData() = default;
    TaskSingleData(const TaskSingleData&) = default;
    TaskSingleData& operator=(const TaskSingleData&) = default;

    void UpdateWithTaskInfo(const md::TaskData& record);
    void UpdateConfig(int64_t taskId);
    void UpdateBaseData(const md::TaskData& record);
    /// Kept as it was while the row names no rewards.
    void UpdateRewardList();
    /// What a kind of task takes from the record and its row besides the common fields.
    virtual void UpdateOthers(const md::TaskData&) {}

    int64_t TaskId() const { return m_TaskId; }
    int CurProgress() const { return m_TaskCurrentProgress; }
    int TotalProgress() const { return m_TaskTotalProgress; }
    md::TASK_SYSTEM_TYPE TaskType() const { return m_TaskSystemType; }
    md::REFRESH_TYPE RefreshType() const { return m_TaskRefreshType; }
    md::REWARD_STATUS RewardGetStatus() const { return m_RewardGetStatus; }
    const md::TaskData& SrvInfo() const { return m_SrvInfo; }
    /// Null when the table lacks the task.
    const Configs::TaskListItem* TaskCfg() const { return m_TaskCfg; }

    bool IsCanReceveiReward() const { return RewardGetStatus() == md::REWARD_STATUS_UNCLAIMED; }
    bool IsHaveReceivedReward() const { return RewardGetStatus() == md::REWARD_STATUS_RECEIVED; }
    bool IsTaskComplete() const { return m_TaskStatus == md::TASK_STATUS_FINISH; }
    bool IsTaskOnProcess() const { return m_TaskStatus == md::TASK_STATUS_ON_PROCESS; }
    /// Whether a page of the task window lists it; only the window's own kind of task is ever listed.
    virtual bool IsOnPage(md::REFRESH_TYPE, AchivementTaskType) const { return false; }

    const std::string& GetTaskTital() const;
    const std::string& GetTaskDesc() const;
    const Configs::Array<Configs::Array<int>>& GetRewardCfg() const;
    /// The row's rewards, followed by its extra drop while the server says that is paid too.
    const std::vector<PropData>& GetRewardList() const { return m_RewardList; }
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
    /// The row's goal; 0 until a row with a goal is seen.
    int m_TaskTotalProgress = 0;
    md::TASK_STATUS m_TaskStatus = md::TASK_STATUS_ON_PROCESS;
    md::REWARD_STATUS m_RewardGetStatus = md::REWARD_STATUS_DISABLE;
    md::REFRESH_TYPE m_TaskRefreshType = md::REFRESH_UNKNOWN;
    bool m_IsHadExtraReward = false;
    const Configs::TaskListItem* m_TaskCfg = nullptr;
    std::vector<PropData> m_RewardList;
    md::TaskData m_SrvInfo;

protected:
    /// The row, or an empty one.
    const Configs::TaskListItem& Row() const;
};

/// A task of the daily system, which the task window's daily, weekly and achievement pages list.
class MainSystemTaskData : public TaskSingleData {
public:
    // Made empty by the factory and then updated: a base constructor could not reach this class's UpdateOthers.
    void UpdateOthers(const md::TaskData& record) override;
    bool IsOnPage(md::REFRESH_TYPE refreshType, AchivementTaskType category) const override;

    int PointsOrNOT() const { return m_TaskPointOrNot; }
    int TaskType2() const { return m_TaskType2; }

    /// 1 for a task that the pages list; both keep their last value when a row has 0.
    int m_TaskPointOrNot = 0;
    int m_TaskType2 = 0;
};

/// Picks the class of a task by its system.
struct TaskSingleDataFactory {
    static std::shared_ptr<TaskSingleData> GetTaskSingleDataByType(md::TASK_SYSTEM_TYPE system);
};

/// Tasks are shared, so that a list taken earlier shows later updates.
using TaskPtr = std::shared_ptr<TaskSingleData>;
using Tasks = std::vector<TaskPtr>;

}  // namespace wk
