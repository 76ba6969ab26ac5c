// Tasks of every system. Deeds are tallied for ever, by day, by week and by round of each activity, and a task's
// progress is one of the tallies.

#include "standin/features/tasks.h"

#include <functional>
#include <set>

#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "config/tables/activity.h"
#include "config/tables/task_list.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/ads.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

using Row = Configs::TaskListItem;
using enum Configs::TaskBehaviorEnum;

struct Ledger {
    /// By "behaviour" and by "behaviour:subject".
    std::map<std::string, int> tallies;
    std::set<int> claimed;
    /// Tasks finished by an advert skip: the skip is that task's alone, never a deed that others sharing it count.
    std::set<int> skipped;
};
struct TasksEver : Ledger {
    WK_STATE(TasksEver, tallies, claimed, skipped)
};
struct TasksToday : Ledger {
    WK_STATE(TasksToday, tallies, claimed, skipped)
};
struct TasksThisWeek : Ledger {
    WK_STATE(TasksThisWeek, tallies, claimed, skipped)
};

/// An activity's own tasks that never refresh count the deeds of the activity's current round only.
struct ActivityRoundLedger : Ledger {
    int64_t roundStart = 0;
    WK_STATE(ActivityRoundLedger, roundStart, tallies, claimed, skipped)
};
struct TasksThisRound {
    std::map<int, ActivityRoundLedger> byActivity;
    WK_STATE(TasksThisRound, byActivity)
};

Ledger& LedgerOf(Player& player, int period) {
    if (period == md::REFRESH_EVERY_DAY) return player.Daily<TasksToday>();
    if (period == md::REFRESH_EVERY_WEEK) return player.Weekly<TasksThisWeek>();
    return player.State<TasksEver>();
}

/// The activity that lists the task, for tasks that never refresh; null for the others.
const Configs::ActivityItem* RoundActivityOf(const Row& row) {
    // Made again whenever the table has grown.
    static int madeFrom = 0;
    static std::map<int, const Configs::ActivityItem*> owners;
    if (madeFrom != Configs::Activity().Count()) {
        owners.clear();
        for (const auto& activity : Configs::Activity()) {
            for (const int task : activity.TaskList) owners.emplace(task, &activity);
        }
        madeFrom = Configs::Activity().Count();
    }
    return row.TaskTime == md::REFRESH_UNKNOWN ? ValueOr(owners, row.Id, nullptr) : nullptr;
}

/// The ledger of the activity's round, started afresh when a new round has begun; the lifelong ledger while the
/// activity has none and does not run. A save that held these tasks in the lifelong ledger has its tallies and claims
/// taken over by the first round ledger, so that nothing claimed is paid twice.
Ledger& RoundLedger(Player& player, const Configs::ActivityItem& activity) {
    auto& rounds = player.State<TasksThisRound>().byActivity;
    const auto found = rounds.find(activity.ID);
    const auto round = activities::CurrentRound(player, activity);
    if (!round) return found == rounds.end() ? LedgerOf(player, md::REFRESH_UNKNOWN) : found->second;
    if (found != rounds.end() && found->second.roundStart == round->start) return found->second;
    ActivityRoundLedger fresh;
    fresh.roundStart = round->start;
    if (found == rounds.end()) {
        const TasksEver& ever = player.State<TasksEver>();
        fresh.tallies = ever.tallies;
        for (const int task : activity.TaskList) {
            if (ever.claimed.contains(task)) fresh.claimed.insert(task);
        }
    }
    return rounds[activity.ID] = std::move(fresh);
}

Ledger& LedgerOf(Player& player, const Row& row) {
    if (const auto* activity = RoundActivityOf(row)) return RoundLedger(player, *activity);
    return LedgerOf(player, row.TaskTime);
}

/// The running activities whose round tasks count one of these.
std::vector<const Configs::ActivityItem*> RoundsCounting(Player& player, const std::set<std::string>& keys) {
    std::vector<const Configs::ActivityItem*> counting;
    for (const auto& activity : Configs::Activity()) {
        const bool counts = std::ranges::any_of(activity.TaskList, [&](int task) {
            const Row* row = Configs::TaskList().Find(task);
            return row && RoundActivityOf(*row) == &activity && keys.contains(row->TaskBehaviorExp);
        });
        if (counts && activities::CurrentRound(player, activity)) counting.push_back(&activity);
    }
    return counting;
}

std::string Key(int behavior, int subject = 0) {
    return subject ? fmt::format("{}:{}", behavior, subject) : std::to_string(behavior);
}

int Progress(Player& player, const Row& row) {
    if (LedgerOf(player, row).skipped.contains(row.Id)) return row.NumberOfTask.ValueOr(0, 1);
    if (row.TaskBehaviorExp == Key(TASK_BEHAVIOR_PASS_LEVEL)) return player.Role().battlelevel();
    if (row.TaskBehaviorExp == Key(TASK_BEHAVIOR_PLAYER_LEVEL)) return player.Role().level();
    if (row.TaskBehaviorExp == Key(TASK_BEHAVIOR_BEST_FIGHT_VALUE)) return player.Role().bestfightvalue();
    return ValueOr(LedgerOf(player, row).tallies, row.TaskBehaviorExp);
}

bool IsClaimed(Player& player, const Row& row) { return LedgerOf(player, row).claimed.contains(row.Id); }

/// A step of a chain appears once the step before it is claimed.
bool IsRevealed(Player& player, const Row& row) {
    return row.PreId == 0 || IsClaimed(player, Configs::TaskList().At(row.PreId));
}

/// Tells the client of the open tasks that are not yet claimed and that `of` picks.
void AnnounceOpen(Player& player, const std::function<bool(const Row&)>& of) {
    md::NoticeChangeTask notice;
    for (const Row& row : Configs::TaskList()) {
        if (of(row) && IsRevealed(player, row) && !IsClaimed(player, row)) *notice.add_tasklist() = TaskOf(player, row);
    }
    if (!notice.tasklist().empty()) player.Push<md::CMD_NOTICE_CHANGE_TASK>(notice);
}

/// Tells the client of the open tasks that count one of these.
void Announce(Player& player, const std::set<std::string>& keys) {
    AnnounceOpen(player, [&keys](const Row& row) { return keys.contains(row.TaskBehaviorExp); });
}

void Tally(Player& player, const Did& deed) {
    if (deed.times <= 0 || player.IsSeeded()) return;
    const std::set keys{Key(deed.behavior), Key(deed.behavior, deed.subject)};
    std::vector<Ledger*> ledgers;
    for (const int period : {md::REFRESH_UNKNOWN, md::REFRESH_EVERY_DAY, md::REFRESH_EVERY_WEEK})
        ledgers.push_back(&LedgerOf(player, period));
    for (const auto* activity : RoundsCounting(player, keys)) ledgers.push_back(&RoundLedger(player, *activity));
    for (Ledger* ledger : ledgers) {
        for (const std::string& key : keys) {
            int& tally = ledger->tallies[key];
            tally = Saturate(static_cast<double>(tally) + deed.times);
        }
    }
    Announce(player, keys);
}

}  // namespace

md::TaskData ClaimTask(Player& player, int64_t taskId, Rewards& rewards) {
    const Row& row = Found(Configs::TaskList().Find(Saturate(static_cast<double>(taskId))));
    Require(!IsClaimed(player, row), "奖励已领取");
    Require(IsRevealed(player, row) && TaskOf(player, row).taskstatus() == md::TASK_STATUS_FINISH, "任务尚未完成");
    player.Publish(TaskBeingClaimed{row});
    LedgerOf(player, row).claimed.insert(row.Id);
    // The chain's next step opens now, and may be done already.
    AnnounceOpen(player, [&row](const Row& next) { return next.PreId == row.Id; });
    rewards.MergeFrom(player.Grant(row.TaskRewards));
    player.Publish(Did{TASK_BEHAVIOR_COMPLETE_TASK_NUM});
    return TaskOf(player, row);
}

void FinishSkippedTask(Player& player, const Row& row) {
    LedgerOf(player, row).skipped.insert(row.Id);
    AnnounceOpen(player, [&row](const Row& each) { return each.Id == row.Id; });
}

namespace {

void ClaimOne(Player& player, const md::GetTaskReward& request, md::GetTaskRewardRsp& response) {
    response.set_taskid(request.taskid());
    response.set_tasksystemtype(request.tasksystemtype());
    *response.mutable_data() = ClaimTask(player, request.taskid(), *response.mutable_rewardlist());
}

/// Claims what can be claimed of the list, each task once, and leaves the rest; refused when nothing can be.
void ClaimMany(Player& player, const md::GetTaskRewardList& request, md::GetTaskRewardListRsp& response) {
    Bounded(request.taskidlist_size(), 0, kMostLookedUpAtOnce, "请求的任务过多");
    response.set_tasksystemtype(request.tasksystemtype());
    std::set<int64_t> seen;
    for (const int64_t id : request.taskidlist()) {
        if (!seen.insert(id).second) continue;
        try {
            *response.add_data() = ClaimTask(player, id, *response.mutable_rewardlist());
            response.add_taskidlist(id);
        } catch (const Refusal&) {
            // A claim checks everything before it changes anything, so a refused one leaves nothing behind.
        }
    }
    Require(!response.data().empty(), "没有可领取的奖励");
}

void GetOne(Player& player, const md::GetOneTaskData& request, md::GetOneTaskDataRsp& response) {
    *response.mutable_taskdata() = TaskOf(player, Found(Configs::TaskList().Find(request.taskid())));
}

void GetMany(Player& player, const md::GetTaskListData& request, md::GetTaskListDataRsp& response) {
    Bounded(request.tasklistid_size(), 0, kMostLookedUpAtOnce, "请求的任务过多");
    for (const int id : request.tasklistid())
        *response.add_tasklistdata() = TaskOf(player, Found(Configs::TaskList().Find(id)));
    for (const auto& [points, period] : {std::pair(ToInt(EItemType::DailyTaskScore), md::REFRESH_EVERY_DAY),
                                         {ToInt(EItemType::WeeklyTaskScore), md::REFRESH_EVERY_WEEK}}) {
        const int score = ValueOr(LedgerOf(player, period).tallies, Key(TASK_BEHAVIOR_GET_ITEM_NUM, points));
        MapPut(response.mutable_taskscore(), points, score);
    }
}

void GetSystem(Player& player, const md::GetUserTaskBySystem& request, md::GetUserTaskBySystemRsp& response) {
    for (const Row& row : Configs::TaskList()) {
        if (row.TaskSystem == request.systemid() && IsRevealed(player, row)) {
            MapPut(response.mutable_taskmap(), row.Id, TaskOf(player, row));
        }
    }
}

void GetMainLine(Player& player, const md::GetNoobGuideTask& request, md::GetNoobGuideTaskRsp& response) {
    const Row* next = Configs::TaskList().FindIf(
        [&](const Row& row) { return row.TaskSystem == request.tasksystem() && !IsClaimed(player, row); });
    if (next) *response.mutable_taskdata() = TaskOf(player, *next);
}

/// Only what the server cannot see counts; the kills of each skill have come with the battle's result already. A
/// report holds one battle's kills, bounded, and counts once for a battle that has ended; an advert counts only where
/// a request that it paid for came before.
void Report(Player& player, const md::ReportTask& request, md::ReportTaskRsp&) {
    int64_t kills = 0;
    bool hasKills = false;
    for (const md::ReportTaskInfo& deed : request.reportlist()) {
        if (deed.behaviorid() != TASK_BEHAVIOR_TOTAL_DEFEAT_MONSTER) continue;
        hasKills = true;
        kills = CheckedSum(kills, Bounded(deed.process(), 0, kMostKillsInABattle, "任务进度有误"));
    }
    Require(kills <= kMostKillsInABattle, "任务进度有误");
    if (hasKills && TakeKillReport(player, kills)) {
        player.Publish(Did{TASK_BEHAVIOR_TOTAL_DEFEAT_MONSTER, static_cast<int>(kills)});
    }
    for (const md::ReportTaskInfo& deed : request.reportlist()) {
        if (deed.behaviorid() == TASK_BEHAVIOR_WATCH_ADVERTISE) {
            player.Publish(Did{deed.behaviorid(), ads::TakeReportedViews(player, deed.process())});
        }
    }
}

void OnBattleEnded(Player& player, const BattleEnded& battle) {
    Tally(player, {TASK_BEHAVIOR_BATTLE_FINISH, 1, battle.mode});
    Tally(player, {TASK_BEHAVIOR_DEFEAT_MONSTER, battle.kills});
    if (battle.won) Announce(player, {Key(TASK_BEHAVIOR_PASS_LEVEL)});
}

}  // namespace

md::TaskData TaskOf(Player& player, const Row& row) {
    const int goal = row.NumberOfTask.ValueOr(0, 1);
    const int progress = std::min(Progress(player, row), goal);
    md::TaskData task;
    task.set_taskid(row.Id);
    task.set_tasksystemtype(static_cast<md::TASK_SYSTEM_TYPE>(row.TaskSystem));
    task.set_refreshtype(static_cast<md::REFRESH_TYPE>(row.TaskTime));
    task.set_processcnt(progress);
    task.set_isrealopen(IsRevealed(player, row));
    bool locked = false;
    player.Publish(TaskLockAsked{row, &locked});
    // A step of a chain is not done, for the player, before it opens: until then its claim is refused.
    if (progress == goal && task.isrealopen() && !locked) {
        task.set_taskstatus(md::TASK_STATUS_FINISH);
        task.set_rewardgetstatus(IsClaimed(player, row) ? md::REWARD_STATUS_RECEIVED : md::REWARD_STATUS_UNCLAIMED);
    }
    return task;
}

WK_STANDIN_FEATURE(Tasks) {
    routes.Handle<md::CMD_REPORT_TASK>(Report);
    routes.Handle<md::CMD_GET_TASK_REWARD>(ClaimOne);
    routes.Handle<md::CMD_GET_TASK_REWARD_LIST>(ClaimMany);
    routes.Handle<md::CMD_GET_ONE_TASK_DATA>(GetOne);
    routes.Handle<md::CMD_GET_TASK_LIST_DATA>(GetMany);
    routes.Handle<md::CMD_GET_USER_TASK_BY_SYSTEM>(GetSystem);
    routes.Handle<md::CMD_GET_NOOB_GUIDE_TASK>(GetMainLine);

    routes.On<Did>(Tally);
    routes.On<BattleEnded>(OnBattleEnded);
    routes.On<LevelReached>(
        [](Player& player, const LevelReached&) { Announce(player, {Key(TASK_BEHAVIOR_PLAYER_LEVEL)}); });
    routes.On<DayStarted>([](Player& player, const DayStarted&) {
        Tally(player, {TASK_BEHAVIOR_LOGIN_DAY});
        Tally(player, {TASK_BEHAVIOR_LOGIN_LOBBY});
    });
    routes.On<ItemGranted>([](Player& player, const ItemGranted& item) {
        Tally(player, {TASK_BEHAVIOR_GET_ITEM_NUM, item.count, item.itemId});
    });
    routes.On<ItemSpent>([](Player& player, const ItemSpent& item) {
        Tally(player, {TASK_BEHAVIOR_USE_ITEM, item.count, item.itemId});
    });
}

}  // namespace wk::standin
