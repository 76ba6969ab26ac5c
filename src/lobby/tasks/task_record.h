#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/item/prop_data.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

namespace Configs {
struct TaskListItem;
}

/// What a feature keeps of one of its tasks: the server's record, its `TaskList` row and the row's rewards.
class TaskRecord {
public:
    int GetTaskID() const { return taskID; }
    int CurProgress() const { return static_cast<int>(info.processcnt()); }
    /// The row's target; a task without a row or target counts to a default.
    int TargetProgress() const;
    /// The rewards of the task's row, built on first use.
    const std::vector<PropData>& GetRewardList();
    std::string GetDesc() const;

protected:
    /// Takes the server's record and looks up its row.
    void UpdateRecord(const md::TaskData& data);
    const Configs::TaskListItem* Row() const { return cfg; }
    const md::TaskData& Info() const { return info; }

private:
    int taskID = 0;
    const Configs::TaskListItem* cfg = nullptr;
    md::TaskData info;
    std::vector<PropData> rewardList;
};

/// A task known first by its `TaskList` row, and by the server's record once one has come.
class TaskRowRecord {
public:
    explicit TaskRowRecord(const Configs::TaskListItem& row) : cfg(&row) {}

    const Configs::TaskListItem& Row() const { return *cfg; }
    /// Disabled while no record has come.
    int getRewardStatus() const { return info ? info->rewardgetstatus() : md::REWARD_STATUS_DISABLE; }
    void updateWithInfo(const md::TaskData& record) { info = record; }

protected:
    const Configs::TaskListItem* cfg;
    std::optional<md::TaskData> info;
};

/// A task record with the feature's own status, which its views show; `Status` names at least `OnProgress`,
/// `CanGetReward` and `AlreadyGet`.
template <class Status>
class TaskStatusRecord : public TaskRecord {
public:
    Status GetTaskStatus() const { return taskStatus; }
    bool HasCanGetReward() const { return taskStatus == Status::CanGetReward; }
    bool IsAlreadyGet() const { return taskStatus == Status::AlreadyGet; }
    bool IsOnProgress() const { return taskStatus == Status::OnProgress; }

protected:
    void UpdateRecord(const md::TaskData& data, Status status) {
        TaskRecord::UpdateRecord(data);
        taskStatus = status;
    }

private:
    Status taskStatus = Status::OnProgress;
};

}  // namespace wk
