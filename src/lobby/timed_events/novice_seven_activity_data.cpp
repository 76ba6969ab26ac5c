/*
 * Turns the server's replies for the seven-day challenge and the sign-in into the records that
 * their pages read. Task records are matched by id; the challenge's days are made anew from a
 * reply that carries any, while its chest track and the sign-in days are updated in place. Red
 * dots and lists of claimable ids are not stored but worked out from the statuses when asked for,
 * so they follow each update. StoreClaimed and MarkSigned change only entries already held.
 */
#include "lobby/timed_events/novice_seven_activity_data.h"

#include "config/tables/task_list.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/commerce/ctl_sign.pb.h"

namespace wk {
namespace {

// The target of a task that has no config row.
constexpr int kTargetWithoutRow = 10;

/// Known tasks keep their place, and new ones go last. A task is matched by its whole 64-bit id, so two ids that
/// agree in their low 32 bits stay two tasks.
void Merge(ChallengeTasks& tasks, const TaskRecords& records) {
    for (const md::TaskData& record : records) {
        const auto known = std::ranges::find(tasks, record.taskid(), &TaskSingleData::TaskId);
        (known != tasks.end() ? *known : tasks.emplace_back()).UpdateWithTaskInfo(record);
    }
}

void SortByClaim(ChallengeTasks& tasks) {
    std::ranges::stable_sort(tasks, {}, [](const TaskSingleData& task) { return ClaimRank(task.RewardGetStatus()); });
}

TaskIds ClaimableIds(const ChallengeTasks& tasks) {
    TaskIds ids;
    for (const auto& task : tasks) {
        if (task.HasCanGetReward()) ids.push_back(task.TaskId());
    }
    return ids;
}

}  // namespace

NoviceSevenActivityTaskStatus NoviceSevenActivityTaskData::GetTaskStatus() const {
    using enum NoviceSevenActivityTaskStatus;
    if (HasCanGetReward()) return CanGetReward;
    return IsAlreadyGet() ? AlreadyGet : OnProgress;
}

md::TASK_SYSTEM_TYPE NoviceSevenActivityTaskData::GetTaskSystem() const {
    return static_cast<md::TASK_SYSTEM_TYPE>(TaskCfg() ? TaskCfg()->TaskSystem : 0);
}

int NoviceSevenActivityTaskData::TargetProgress() const {
    return TaskCfg() ? TaskCfg()->NumberOfTask.ValueOr(0, kTargetWithoutRow) : kTargetWithoutRow;
}

bool NoviceSevenActivityChallengePanelTabData::HasRedDot() const {
    // A locked day shows no dot even when one of its tasks is claimable.
    return GetIsUnLock() && !ClaimableIds(listData).empty();
}

void NoviceSevenActivityChallengePanelData::Update(const md::GetNoobTaskListRsp& reply) {
    isOpen = reply.isopennoob();
    endTime = reply.enableendtime();
    registerDay = reply.userregisterdays();
    // The track is not sorted by claim as the days are: TrackFill takes the chests in their listed
    // order and the points from the last one.
    Merge(progressTaskList, reply.totalactivitytask().tasklist());

    // A reply without days leaves the held ones standing. Otherwise they are replaced, and
    // isSelected is false again until SetChallengePanelDaliySelect sets it.
    if (!reply.dailyactivitytaskmap().empty()) dayDataList.clear();
    for (const auto& entry : reply.dailyactivitytaskmap()) {
        Day& day = dayDataList.emplace_back();
        day.dayCount = entry.key();
        Merge(day.listData, entry.value().tasklist());
        // With 3 registered days, days 1 to 3 open and day 4 stays locked.
        if (!day.listData.empty()) day.registerDay = registerDay;
        SortByClaim(day.listData);
    }
    std::ranges::stable_sort(dayDataList, {}, &Day::dayCount);
}

void NoviceSevenActivityChallengePanelData::StoreClaimed(const TaskRecords& records) {
    for (const md::TaskData& record : records) {
        const auto update = [&record](ChallengeTasks& tasks) {
            const auto known = std::ranges::find(tasks, record.taskid(), &TaskSingleData::TaskId);
            if (known != tasks.end()) known->UpdateWithTaskInfo(record);
        };
        update(progressTaskList);
        for (Day& day : dayDataList) update(day.listData);
    }
    // Claimed tasks may have changed rank, so each day is sorted again, once all records are in.
    for (Day& day : dayDataList) SortByClaim(day.listData);
}

bool NoviceSevenActivityChallengePanelData::HasRedDot() const {
    return !GetProgressTaskCanGetRewardIDList().empty() || std::ranges::any_of(dayDataList, &Day::HasRedDot);
}

auto NoviceSevenActivityChallengePanelData::GetDayDataByDayIndex(int day) const -> const Day* {
    const auto found = std::ranges::find(dayDataList, day, &Day::dayCount);
    return found != dayDataList.end() ? &*found : nullptr;
}

TaskIds NoviceSevenActivityChallengePanelData::GetProgressTaskCanGetRewardIDList() const {
    return ClaimableIds(progressTaskList);
}

TaskIds NoviceSevenActivityChallengePanelData::GetDayDatasCanGetRewardIDListByDayCount(int day) const {
    const Day* tab = GetDayDataByDayIndex(day);
    return tab ? tab->GetDayDatasCanGetRewardIDList() : TaskIds();
}

TaskIds NoviceSevenActivityChallengePanelTabData::GetDayDatasCanGetRewardIDList() const {
    return ClaimableIds(listData);
}

// Points short of the last threshold fill the track between the last two chests, as between any other two, so the
// last chest is not seen reached before it is.
float NoviceSevenActivityChallengePanelData::TrackFill() const {
    // The call to back() below needs at least one chest.
    if (progressTaskList.empty()) return 0;
    // Progress below 0 would pull the fill back past the track's start.
    const int points = std::max(progressTaskList.back().CurProgress(), 0);
    // With thresholds 10, 20 and 40 and 25 points, two chests are passed and the part is (25 - 20)
    // / (40 - 20) = 0.25, so the fill is 2.25 / 3 = 0.75.
    int passed = 0;
    int previous = 0;
    for (const auto& chest : progressTaskList) {
        const int threshold = chest.TargetProgress();
        if (points < threshold) {
            // Here previous <= points < threshold, so the divisor is above 0 and the part stays
            // below 1.
            const float part = static_cast<float>(points - previous) / static_cast<float>(threshold - previous);
            return (static_cast<float>(passed) + part) / static_cast<float>(progressTaskList.size());
        }
        ++passed;
        previous = threshold;
    }
    return 1;
}

void NoviceSevenActivitySignData::Update(const md::DailySignItem& item) {
    using enum NoviceSevenActivitySignStatus;
    dayCount = item.needday();
    rewardList = PropHelper::getPropDataByRewardList(item.rewardlist());
    switch (item.status()) {
        case md::SIGN_STATUS_CAN_SIGN: taskStatus = CanGetReward; break;
        case md::SIGN_STATUS_ALREADY_SIGN: taskStatus = AlreadyGet; break;
        case md::SIGN_STATUS_NOT_ALLOW: taskStatus = Lock; break;
        case md::SIGN_STATUS_CAN_REMEDY: taskStatus = Remedy; break;
        // A status not listed above keeps the one held, which is Lock for a new day.
        default: break;
    }
}

std::string NoviceSevenActivitySignData::GetDesc() const { return Format("第{0}天", dayCount); }

void NoviceSevenActivitySignPanelData::Update(const md::GetUserSignListRsp& reply) {
    isOpen = reply.isopen();
    endTime = reply.endtime();
    // The lookup creates a day not held yet, and days the reply leaves out keep their data.
    for (const md::DailySignItem& item : reply.itemlist()) days[item.needday()].Update(item);
}

void NoviceSevenActivitySignPanelData::MarkSigned(int day) {
    // Looked up with find, as operator[] would add an empty day for an unknown number.
    if (const auto found = days.find(day); found != days.end())
        found->second.taskStatus = NoviceSevenActivitySignStatus::AlreadyGet;
}

bool NoviceSevenActivitySignPanelData::HasRedDot() const {
    // A day that can only be remedied does not light the dot.
    return std::ranges::any_of(days, [](const auto& day) { return day.second.HasCanGetReward(); });
}

}  // namespace wk
