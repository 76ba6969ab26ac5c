#pragma once

#include <map>

#include "core/red_dot/red_dot_id.h"
#include "lobby/tasks/task_info.h"
#include "lobby/timed_events/event_period.h"

namespace md {
class GetNoobTaskListRsp;
class GetUserSignListRsp;
class DailySignItem;
}  // namespace md

namespace wk {

enum class NoviceSevenActivityTaskStatus { OnProgress = 1, CanGetReward, AlreadyGet };
enum class NoviceSevenActivitySignStatus { Lock = 1, CanGetReward, AlreadyGet, Remedy };

// The records' plain fields are read and set in place, with no accessors of their own (GetTaskID, GetReward,
// GetListData, GetDayCount, GetIsSelect, SetIsSelect, GetDayDataList, getEndTime); a task's are its base's.

/// A task of the seven-day challenge: one of a day's, or a chest on the track.
class NoviceSevenActivityTaskData : public TaskSingleData {
public:
    using TaskSingleData::TaskSingleData;
    // Its rewards (GetRewardList) are the common task's: the row's, and the extra drop while the server pays it too,
    // so the list shows what a claim brings.

    /// The row's description; empty without a row.
    std::string GetDesc() const { return GetTaskDesc(); }
    NoviceSevenActivityTaskStatus GetTaskStatus() const;
    bool HasCanGetReward() const { return IsCanReceveiReward(); }
    bool IsAlreadyGet() const { return IsHaveReceivedReward(); }
    md::TASK_SYSTEM_TYPE GetTaskSystem() const;
    int TargetProgress() const;
    int GetJumpID() const { return GetJumpId(); }
    /// The label of the button of an unfinished task.
    const char* GetProgressDesc() const { return GetJumpID() >= 1 ? "前往" : "未完成"; }
};

using ChallengeTasks = std::vector<NoviceSevenActivityTaskData>;

/// One day of the challenge.
struct NoviceSevenActivityChallengePanelTabData {
    bool GetIsUnLock() const { return registerDay >= dayCount; }
    std::string GetTabName() const { return std::to_string(dayCount) + "天"; }
    bool HasRedDot() const;
    TaskIds GetDayDatasCanGetRewardIDList() const;

    int dayCount = 0;
    /// Stays 0 for a day without tasks, which therefore never opens.
    int registerDay = 0;
    bool isSelected = false;
    /// Claimable tasks, then running ones, then claimed ones. A task is found by a walk, so no dicData by id.
    ChallengeTasks listData;
};

/// The seven-day challenge: its days and its track of chests.
struct NoviceSevenActivityChallengePanelData : EventPeriod {
    using Day = NoviceSevenActivityChallengePanelTabData;

    NoviceSevenActivityChallengePanelData() : EventPeriod(EFuncType::NoviceAction, "剩余时间：") {}
    static const char* GetRedDotID() { return RedDotID::NoviceSevenAct_Task; }

    void Update(const md::GetNoobTaskListRsp& reply);
    /// Takes a claim's records of the tasks it claimed, those of them that are known.
    void StoreClaimed(const TaskRecords& records);
    bool HasRedDot() const;
    /// Null when there is no such day. Each update makes the days anew, so keep the number and not the pointer.
    const Day* GetDayDataByDayIndex(int day) const;
    const ChallengeTasks& GetProgressTaskList() const { return progressTaskList; }
    TaskIds GetProgressTaskCanGetRewardIDList() const;
    TaskIds GetDayDatasCanGetRewardIDListByDayCount(int day) const;
    /// How much of the track is filled, from 0 to 1. The chests stand evenly along it, whatever their thresholds.
    float TrackFill() const;

    int registerDay = 0;
    /// Ascending by day; seven days and a few chests are found by a walk, so neither has a map by key beside it
    /// (dayDataDic, progressTaskDic).
    std::vector<Day> dayDataList;
    ChallengeTasks progressTaskList;
};

/// One day of the seven-day sign-in.
struct NoviceSevenActivitySignData {
    void Update(const md::DailySignItem& item);
    std::string GetDesc() const;
    bool HasCanGetReward() const { return taskStatus == NoviceSevenActivitySignStatus::CanGetReward; }
    bool IsAlreadyGet() const { return taskStatus == NoviceSevenActivitySignStatus::AlreadyGet; }
    bool IsCanRemedy() const { return taskStatus == NoviceSevenActivitySignStatus::Remedy; }

    int dayCount = 0;
    std::vector<PropData> rewardList;
    NoviceSevenActivitySignStatus taskStatus = NoviceSevenActivitySignStatus::Lock;
};

/// The seven-day sign-in.
struct NoviceSevenActivitySignPanelData : EventPeriod {
    NoviceSevenActivitySignPanelData() : EventPeriod(EFuncType::NoviceSignIn) {}
    static const char* GetRedDotID() { return RedDotID::NoviceSevenAct_Sign; }

    void Update(const md::GetUserSignListRsp& reply);
    /// A day whose sign went through, for when the list that would show it could not be read.
    void MarkSigned(int day);
    bool HasRedDot() const;

    /// By day number (dicData), in whose order they show (listData).
    std::map<int, NoviceSevenActivitySignData> days;
};

}  // namespace wk
