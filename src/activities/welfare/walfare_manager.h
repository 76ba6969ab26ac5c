#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/array.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/tasks/task_record.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::Configs {
struct TaskListItem;
}  // namespace wk::Configs

namespace wk {

/// A list reply of the channel tasks has been stored.
inline const Event<> kGetWalfareCenterTTInfoSuccee{"getWalfareCenterTTInfoSuccee"};
inline const Event<md::GetOneTaskDataRsp> kRefreshFirstPopData{"RefreshFirstPopData"};
inline const Event<md::GetOneTaskDataRsp> kRefreshSetCommonUseData{"RefreshSetCommonUseData"};

/// The channel tasks of the welfare centre's two panels.
constexpr int64_t kDesktopTask = 200010;
constexpr int64_t kDesktopTask2 = 200015;
constexpr int64_t kSideBarTask = 200011;
constexpr int64_t kSideBarTask2 = 200012;
/// The tasks of the two single-task gift windows.
constexpr int64_t kDesktopGiftTask = 200009;
constexpr int64_t kShareGiftTask = 200022;

/// One channel task: its row and the server's last record of it.
class WalfareCenterTTItemData : public TaskRowRecord {
public:
    using TaskRowRecord::TaskRowRecord;

    const Configs::Array<Configs::Array<int32_t>>& getTaskRewards() const;
    int GetTaskStatus() const { return info ? info->taskstatus() : md::TASK_STATUS_ON_PROCESS; }
    bool HasInfo() const { return info.has_value(); }
    bool HasRedDot() const { return info && info->rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED; }
    /// Drops the server's record, in place: open panels hold the record itself.
    void Forget() { info.reset(); }
};

/// The rewards of the mini-game hosts: the channel task list of the welfare centre, the hosts' desktop and
/// common-use tasks, their reports and claims, and their red dots.
class WalfareManager : public Singleton<WalfareManager> {
public:
    void Init();
    /// Null for an id without a record.
    WalfareCenterTTItemData* GetTTItemData(int64_t taskId) const;
    /// The welfare centre's four tasks.
    void GetTTTaskListDataReq(std::function<void(bool)> callback = {});
    /// The two gift windows' tasks.
    void GetGiftTaskListDataReq(std::function<void(bool)> callback = {});
    void GetTTTaskReward(int64_t taskId);
    void UpdateTTRedDot();

    Task<> SendToGetFirstPopData();
    Task<> SendToGetFirstPopReward();
    Task<> SendToReportFirstPopTask();
    Task<> SendToSetCommonUseData();
    Task<> SendToSetCommonUseReward();
    Task<> SendToReportSetCommonUseTask();

    /// Written and read by the lobby's top buttons.
    bool IsSetCommonUseShow = false;
    bool IsGetFirstPop = false;

private:
    /// The next account starts with no records of the channel tasks and no dots.
    void Forget();
    void OnReturnFromHost(md::CHANNEL_REWARD_TYPE deed);
    void RefreshWalfareCenterIcon() const;
    Task<bool> ReportChannelTask(md::CHANNEL_REWARD_TYPE deed);
    /// Claims the task and, once granted, reads its record again with `read`.
    Task<> ClaimThenRead(int taskId, Task<> (WalfareManager::*read)());
    /// Stores the records of the tasks, then tells the windows; only where the host has a centre of its own.
    void FetchStoredTasks(const std::vector<int>& ids, std::function<void(bool)> callback);

    std::vector<int> TTtaskIDList;
    std::vector<int> GiftTaskIDList;
    std::map<int64_t, std::unique_ptr<WalfareCenterTTItemData>> TTtaskDataDic;
};

}  // namespace wk
