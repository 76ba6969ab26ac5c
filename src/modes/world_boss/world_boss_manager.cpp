/*
 * Keeps the account's world boss record and tasks, and turns them into what the card, windows and
 * red dots read. Replies and notices are written into the fields first, then the dots are updated
 * or an event is fired, so listeners find the new values in place. Config rows are looked up by
 * the record's activity id, and the methods that read them allow for a missing row. Forget clears
 * the account's part at log-out, and the first battle tab show after that sets up the dots again.
 */
#include "modes/world_boss/world_boss_manager.h"

#include <algorithm>

#include "commerce/pass/battle_pass_manager.h"
#include "config/tables/activity.h"
#include "config/tables/function.h"
#include "config/tables/task_list.h"
#include "config/tables/world_boss.h"
#include "config/tables/world_boss_ranking_config.h"
#include "core/format.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/task_info.h"
#include "lobby/tasks/task_single_data.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// Sent with both task events, so that a listener can tell whose tasks have changed.
constexpr auto kWorldBoss = EFuncType::WorldBoss;

PassProgress ProgressOfPass() {
    return GetPassProgress(
        BattlePassManager::Instance().PassData().GetSinglePassData(WorldBossBattlePassData::kPassType));
}

/// The daily hours of an activity's row, or none for a row without both.
std::optional<std::pair<int, int>> HoursOf(const Configs::WorldBossItem* row) {
    // The row's first two numbers are the start and end hours, so a shorter list counts as no
    // hours at all.
    if (!row || row->DailyOpenTime.size() < 2) return std::nullopt;
    return std::pair{row->DailyOpenTime[0], row->DailyOpenTime[1]};
}

}  // namespace

// The row is kept by pointer, not copied, so it must stay in place as long as this tab data is
// used. Until this is called the name and icon are empty.
void WorldBossRankTabData::InitWithCfg(const Configs::WorldBossRankingConfigItem& row) {
    m_cfg = &row;
    m_RankId = row.ID;
}

std::string WorldBossRankTabData::GetRankName() const { return m_cfg ? m_cfg->Name : std::string(); }

std::string WorldBossRankTabData::GetRankIconUrl() const { return m_cfg ? m_cfg->Icon : std::string(); }

// Compared with the manager's current rank at each call, so a kept tab list follows a change of
// rank without being rebuilt.
bool WorldBossRankTabData::IsMyRank() const { return m_RankId == WorldBossManager::Instance().RankId; }

// The pass's level and gear lists (GetAllPassLevelData, GetAllPassGearDataByPassType) are read from the pass store by
// the shared pass window itself, so the world boss's view of the pass keeps only its progress.
int WorldBossBattlePassData::GetCurProgress() const { return ProgressOfPass().current; }

int WorldBossBattlePassData::GetNeedProgress() const { return ProgressOfPass().need; }

float WorldBossBattlePassData::GetPassProgressPercent() const { return ProgressOfPass().percent; }

void WorldBossManager::Init() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &WorldBossManager::OnNoticeChangeTask});
    // The pass manager calls this back to have the dot recounted for this pass type.
    BattlePassManager::Instance().RegisterRedDotUpdater(WorldBossBattlePassData::kPassType,
                                                        [] { Instance().UpdateWorldBossBattlePassRedInfo(); });
}

// Everything that came from the server for this account is cleared. The rank tab list stays, as it
// is built from config and is the same for the next account.
void WorldBossManager::Forget() {
    RankId = RankIndex = activityId = freeChallengeNum = preRankLv = 0;
    EndTime = myDailyTotalDamage = myDailyHighDamage = totalDamage = 0;
    IsOpenSrv = false;
    conditionsMap.clear();
    actTaskDic.clear();
    taskActicityData.Clear();
    // The next account sets up its dots again.
    m_IsFirstEnter = true;
    // The dots keep counts of their own, so emptying the task map would not put them out; they are
    // set to 0 by hand.
    for (const char* dot : {RedDotID::WorldBossEntrance, RedDotID::WorldBossMainEntrance, RedDotID::WorldBossBattlePass,
                            RedDotID::world_boss_Task}) {
        RedDotManager::setRedDotCount(dot, 0);
    }
}

// A failed request returns false before any field is written, so the previous record stays whole.
// The fields are then filled without an await between them, so no other coroutine can resume on a
// half-updated record.
Task<bool> WorldBossManager::ReqGetWorldBossDataAsync() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_WORLD_BOSS_DATA>();
    if (!reply) co_return false;
    activityId = reply->activityid();
    RankId = reply->ranklv();
    EndTime = reply->endtime();
    RankIndex = reply->rankidx();
    IsOpenSrv = reply->isopen();
    totalDamage = reply->topdailytotaldamage();
    myDailyTotalDamage = reply->mydailytotaldamage();
    myDailyHighDamage = reply->mydailyhighdamage();
    freeChallengeNum = reply->freechallengenum();
    // Emptied first, since the loop adds or replaces by key and would leave entries of an earlier
    // boss standing.
    conditionsMap.clear();
    for (const auto& entry : reply->bossentrymap()) conditionsMap[entry.key()] = entry.value();
    preRankLv = reply->preranklv();
    co_return true;
}

// Tells whether a reply came and leaves the record as it was; the caller has to fetch it again to
// see the new place.
Task<bool> WorldBossManager::ReqEnterWorldBoss() {
    co_return static_cast<bool>(co_await SocketManager::SendPbMsgTask<md::CMD_ENTER_WORLD_BOSS>());
}

// A plain call for the pop-up's button, which has no use for a task to await.
void WorldBossManager::GetSweepWorldBossReq() { SendSweep(); }

// With a free try left there is no price and the hold is an empty one. With 0 left the price is
// the activity row's extra cost, or none if the activity has no row.
Task<> WorldBossManager::SendSweep() {
    // A paid try's price is held until the reply, so that a sweep tapped meanwhile is priced on what this one leaves.
    const auto price = freeChallengeNum < 1 ? GetCostDataById(activityId) : std::nullopt;
    // The local is not read again, yet it must stay: it is kept for its lifetime, which in a
    // coroutine lasts across the awaits below.
    const auto spend =
        price ? LobbyPlayerDataManager::Instance().HoldSpend(Costs{*price}) : LobbyPlayerDataManager::SpendHold();
    if (const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SWEEP_WORLD_BOSS>())
        co_await OnSweepWorldBossRsp(*reply);
}

/// The record is asked for again even after a sweep that paid nothing. Given the decoded reply, by value as the
/// coroutine outlives the caller's statement: SendSweep drops a failed one before it gets here.
Task<> WorldBossManager::OnSweepWorldBossRsp(md::SweepWorldBossRsp reply) {
    if (!reply.rewardlist().empty()) UIManager::OpenWindow(WindowModel::CommonRewardView, {reply.rewardlist()});
    co_await SweepWorldBossUpdate();
}

// The event is fired after the await, so listeners draw the new record. It is fired even when the
// request failed, and they then draw the old one.
Task<bool> WorldBossManager::SweepWorldBossUpdate() {
    co_await ReqGetWorldBossDataAsync();
    EventDispatcher::Fire(kSweepWorldBoss);
    co_return true;
}

// Null when no row has the record's activity id, which is 0 after Forget; the callers test for it.
const Configs::WorldBossItem* WorldBossManager::Activity() const { return Configs::WorldBoss().Find(activityId); }

int WorldBossManager::GetFreeChallengeTimes() const {
    const auto* row = Activity();
    return row ? row->ChallengeTimes : 0;
}

// A fight is inferred from a used free try: with 3 granted, 3 left gives false and 2 left gives
// true. Without a row the grant is 0, so a count of 0 gives false.
bool WorldBossManager::CheckIsChallenge() const { return freeChallengeNum < GetFreeChallengeTimes(); }

// An empty optional means there is no such row, while a row without a price gives an empty array;
// callers have to check for both.
std::optional<Configs::Array<int>> WorldBossManager::GetCostDataById(int id) {
    const auto* row = Configs::WorldBoss().Find(id);
    return row ? std::optional(row->ExtraConsume) : std::nullopt;
}

// True within the row's daily hours, and false outside them or when the row has none.
// GetDailyTimeStr takes true as the boss running.
bool WorldBossManager::IsForbidCompetition() const {
    const auto hours = HoursOf(Activity());
    return hours && TimeUtils::IsInDayOfHour(hours->first, hours->second);
}

// The hours choose the wording: inside them the text counts down the running boss, outside them it
// says the challenge is about to begin. Without hours the text is empty.
std::string WorldBossManager::GetDailyTimeStr() const {
    const auto hours = HoursOf(Activity());
    if (!hours) return {};
    const std::string left = TimeUtils::FormatSecondToDDHHMMSSS(TimeUtils::GetEndOfHour(hours->first, hours->second));
    return Format(IsForbidCompetition() ? "每日BOSS倒计时:{0}" : "BOSS挑战即将开始:{0}", left);
}

// Returns copies sorted by entry id, so the order does not depend on the map. The main window
// relies on it, as it finds a pressed slot's entry by position in a second call.
std::vector<md::BossEntry> WorldBossManager::GetConditionsList() const {
    std::vector<md::BossEntry> entries;
    for (const auto& [key, entry] : conditionsMap) entries.push_back(entry);
    std::ranges::stable_sort(entries, {}, &md::BossEntry::entryid);
    return entries;
}

// Built on the first call and kept from then on, so later calls return the same list.
const std::vector<WorldBossRankTabData>& WorldBossManager::GetWorldBossRankTabData() {
    if (!boss_RankTabDataList) InitWorldBossRankTabData();
    return *boss_RankTabDataList;
}

// Rows are appended to what is there, so this must run once; GetWorldBossRankTabData calls it
// while the list is unset. Creating the list before the loop makes an empty table count as built
// too.
void WorldBossManager::InitWorldBossRankTabData() {
    if (!boss_RankTabDataList) boss_RankTabDataList.emplace();
    for (const auto& row : Configs::WorldBossRankingConfig()) boss_RankTabDataList->emplace_back().InitWithCfg(row);
}

void WorldBossManager::ChangeCostCurrency() const {
    const auto* row = Configs::Function().Find(kFunction);
    // The column's entries already are the [item id, click kind] pairs the bar reads, in row order.
    if (row && !row->Currency.empty()) EventDispatcher::Fire(kRefreshCoinBar, row->Currency);
}

// The records are merged by task id: a known task is replaced, a new one added, and one the reply
// leaves out stays. A failed reply, or one without task data, changes nothing and fires no event.
Task<> WorldBossManager::GetActivityTaskReq() {
    md::GetActivityListAll request;
    request.set_functionid(kFunction);
    request.set_datatype(md::ActivityDataTypeTask);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST_ALL>(request);
    // The reply (OnGetActivityTaskRsp) is taken here.
    if (!reply || !reply->has_taskdata()) co_return;
    for (const md::TaskData& record : reply->taskdata().tasklist()) actTaskDic[record.taskid()] = record;
    taskActicityData = reply->taskactivitydata();
    UpdateTaskRedPoint();
    EventDispatcher::Fire(kOnActivityTaskRefresh, kWorldBoss);
}

// Given the decoded notice rather than its status and packet: the socket hands a handler only a message that decoded.
void WorldBossManager::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    // Before the first task list has come there is nothing to update, and that list will bring the
    // current states itself.
    if (notice.tasklist().empty() || actTaskDic.empty()) return;
    bool replaced = false;
    for (const md::TaskData& record : notice.tasklist()) {
        // Tasks not held here are skipped rather than added, and a notice made up of such tasks
        // alone ends without a dot update or an event.
        if (md::TaskData* held = FindValue(actTaskDic, record.taskid())) {
            *held = record;
            replaced = true;
        }
    }
    if (!replaced) return;
    UpdateTaskRedPoint();
    EventDispatcher::Fire(kOnNoticeTaskDataChange, kWorldBoss);
}

// A task outside a group is listed whatever its state. A group is listed by its first held step
// whose reward is not yet received: with steps 11, 12 and 13 and 11 received, it shows 12. A group
// with all its held steps received is left out.
std::vector<md::TaskData> WorldBossManager::GetNowShowTaskItem() const {
    std::vector<md::TaskData> shown;
    // The outer loop meets a group once for each of its held steps and picks the same step each
    // time, so without this check that step would be listed repeatedly.
    const auto addOnce = [&shown](const md::TaskData& record) {
        if (std::ranges::none_of(shown, [&](const md::TaskData& it) { return it.taskid() == record.taskid(); }))
            shown.push_back(record);
    };
    for (const auto& [id, record] : actTaskDic) {
        const auto* row = Configs::TaskList().Find(static_cast<int>(id));
        if (!row) continue;
        if (row->GroupId < 1) {
            shown.push_back(record);
            continue;
        }
        for (const int step : TaskConfigHelper::GetTaskListByGroupID(row->GroupId)) {
            const md::TaskData* held = FindValue(actTaskDic, step);
            if (!held || held->rewardgetstatus() == md::REWARD_STATUS_RECEIVED) continue;
            addOnce(*held);
            break;
        }
    }
    // The sort is stable, so tasks of equal claim rank keep the order in which they were gathered.
    std::ranges::stable_sort(shown, {}, [](const md::TaskData& record) { return ClaimRank(record.rewardgetstatus()); });
    return shown;
}

// Claims in one request the activity's tasks that are finished but not collected. Tasks not held
// are passed over, and with nothing to claim no request is sent.
void WorldBossManager::ReceiveTaskReward(int activity) const {
    const auto* row = Configs::Activity().Find(activity);
    if (!row) return;
    TaskIds ids;
    for (const int id : row->TaskList) {
        const md::TaskData* held = FindValue(actTaskDic, id);
        if (held && held->rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED) ids.push_back(id);
    }
    if (!ids.empty()) ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE_ACTIVITY, std::move(ids));
}

Task<bool> WorldBossManager::ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE type, TaskIds ids) {
    return ActivityTaskManager::ReqGetTaskRewardListAsync(type, std::move(ids));
}

// Counts all the held tasks with a reward waiting, not just the ones GetNowShowTaskItem would
// list.
void WorldBossManager::UpdateTaskRedPoint() const {
    RedDotManager::setRedDotCount(RedDotID::world_boss_Task,
                                  static_cast<int>(std::ranges::count_if(actTaskDic, [](const auto& task) {
                                      return task.second.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED;
                                  })));
}

void WorldBossManager::UpdateWorldBossBattlePassRedInfo() const {
    RedDotManager::setRedDotCount(
        RedDotID::WorldBossBattlePass,
        BattlePassManager::Instance().PassData().GetCanReceiveRewardCnt(WorldBossBattlePassData::kPassType));
}

// The parents are linked before the counts are refreshed. The main window calls this on each
// redraw, so the same links are registered repeatedly. Both refreshes are started without waiting,
// and the dots change when their replies come.
void WorldBossManager::UpdateRedInfo() {
    RedDotManager::registerWithChild(RedDotID::WorldBossEntrance, RedDotID::WorldBossBattlePass);
    RedDotManager::registerWithChild(RedDotID::WorldBossEntrance, RedDotID::world_boss_Task);
    RedDotManager::registerWithChild(RedDotID::mainView_Challenge, RedDotID::WorldBossEntrance);
    RedDotManager::registerWithChild(RedDotID::WorldBossMainEntrance, RedDotID::WorldBossBattlePass);
    RedDotManager::registerWithChild(RedDotID::mainView_Challenge, RedDotID::WorldBossMainEntrance);
    UpdateWorldBossEntranceRedInfo();
    RefreshPassDot();
}

// The count is taken from the pass store, so it has to wait until the store has been asked to
// reload.
Task<> WorldBossManager::RefreshPassDot() {
    co_await BattlePassManager::Instance().ReqGetBattlePassDataAsync(WorldBossBattlePassData::kPassType);
    UpdateWorldBossBattlePassRedInfo();
}

void WorldBossManager::UpdateWorldBossEntranceRedInfo() { RefreshEntranceDots(); }

// Fetches the record even when the function is locked, so this is also how the record first loads
// after a log-in. The entrance dots are meant for a player who could sign up but has not: an
// unlocked function with a RankIndex of 0 refreshes them, and a place of 1 or more leaves them
// alone.
Task<> WorldBossManager::RefreshEntranceDots() {
    const bool open = FuncUnlockManager::Instance().IsUnlock(kFunction).open;
    co_await ReqGetWorldBossDataAsync();
    if (!open || RankIndex >= 1) co_return;
    MyUtils::refreshOvernightRedDot(RedDotID::WorldBossMainEntrance);
    MyUtils::refreshOvernightRedDot(RedDotID::WorldBossEntrance);
}

void WorldBossManager::ReqWorldBossRefInfo() {
    // The exchange reads the flag and clears it in one step, so later shows of the tab send
    // nothing until Forget sets it again.
    if (std::exchange(m_IsFirstEnter, false)) UpdateRedInfo();
}

}  // namespace wk
