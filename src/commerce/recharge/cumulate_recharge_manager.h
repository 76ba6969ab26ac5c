#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/base/enum.h"
#include "lobby/tasks/task_record.h"
#include "net/session/in_flight.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

namespace Configs {
struct TaskListItem;
}

/// The task data of the cumulative recharge changed.
inline const Event<> kCumulateRechargeTaskUpdate{"CumulateRechargeTaskUpdate"};

WK_ENUM(CumulateRechargeTaskStatus, Lock = 1, OnProgress = 2, CanGetReward = 3, AlreadyGet = 4, NoComplete = 5);

/// One task of the cumulative recharge, with the status the window shows.
class CumulateRechargeTaskData : public TaskStatusRecord<CumulateRechargeTaskStatus> {
public:
    void updateWithInfo(const md::TaskData& info);
    int GetTaskSystem() const;
};

/// One activity of the cumulative recharge's tree: its name, end and tasks in the server's order.
class CumulateRechargeActivityPanelData {
public:
    void updateWithInfo(const md::SysActivityItem& info);
    void updateWithActivityTaskData(const md::ActivityTaskData& data);
    /// The tasks to show: claimable first, then those under way, the locked ones, and last the taken and missed ones.
    std::vector<CumulateRechargeTaskData*> GetTaskList() const;
    /// Kept in 64 bits: cut to 32, an end far ahead would read as run out.
    int64_t getLeftTime() const;
    bool isExpire() const { return getLeftTime() < 1; }
    bool isEffective() const { return getLeftTime() > 0; }
    std::string getLeftTimeStr() const;
    std::string GetRedDotID() const;
    /// Whether a task can be claimed; also the panel's `HasRedDot`.
    bool HasTaskRedDot() const;
    int GetActID() const { return actId_; }
    const std::vector<int>& GetTaskIDList() const { return taskIDList_; }
    const std::string& GetName() const { return panelName; }

private:
    int actId_ = 0;
    int64_t endTime_ = 0;
    std::string panelName;
    std::vector<int> taskIDList_;
};

/// The cumulative recharge: a tree of timed activities whose tasks count the player's recharges, its dots and its
/// lobby icon.
class CumulateRechargeManager : public Singleton<CumulateRechargeManager> {
public:
    using Callback = std::function<void(bool)>;

    /// The activity whose end decides whether the icon shows.
    static constexpr int kRootActivity = 5;
    /// The first tab with its two sub-tabs and their progress rewards, and the second tab.
    static constexpr int kTotalTab = 501;
    static constexpr int kAmountSubTab = 50101;
    static constexpr int kDaysSubTab = 50102;
    static constexpr int kAmountProgress = 50103;
    static constexpr int kDaysProgress = 50104;
    static constexpr int kDailyTab = 502;

    void Init();
    void GetActivityList(Callback callback = {});
    void GetActivityTask(const std::vector<int>& activityIds, Callback callback = {});
    void GetTaskReward(int taskId, int taskSystem, Callback callback = {});

    CumulateRechargeActivityPanelData* GetPanelData(int activityId);
    std::string GetPanelName(int activityId);
    std::string GetPanelRedDotID(int activityId);
    bool PanelHasRedDot(int activityId);
    bool isEffective() { return panelIsEffective(kRootActivity); }
    bool panelIsEffective(int activityId);
    CumulateRechargeTaskData* GetTaskData(int taskId);

    void UpdateIconEffective();
    void UpdateTaskData(const md::TaskData& info);
    void HandleActivityItemsInfo(const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items);
    void HandleTaskItemsInfo(const google::protobuf::RepeatedPtrField<md::Int32ActivityTaskDataEntry>& tasks);
    void updateRedDotDatas();

private:
    /// Another account starts with no tree, no tasks, no dots and no icon until its own list comes.
    void Forget();
    // Handlers of the commands registered in Init: the session decodes each body and passes on only status 0.
    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);

    std::map<int, CumulateRechargeActivityPanelData> allActivityDic;
    std::map<int, CumulateRechargeTaskData> allTaskDataDic;
    std::vector<int> allActivityIDs;
    /// The tasks whose claim is on its way.
    InFlight<int> claims;
};

}  // namespace wk
