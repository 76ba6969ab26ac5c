/*
 * Keeps the account-side state of the backpack mode: handbook rewards, the instance record,
 * activity tasks and the red dots drawn from them. Requests go out through SocketManager, and
 * replies replace or extend the held records, then refresh the dots and fire an event for the
 * windows. The records are optional, and an unset one means that no reply has come yet. Init must
 * run before replies to the registered commands can be handled, and Forget returns the records to
 * their unset state.
 */
#include "modes/backpack/backpack_manager.h"

#include "commerce/pass/battle_pass_manager.h"
#include "config/tables/activity.h"
#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/function.h"
#include "config/tables/task_list.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/task_info.h"
#include "lobby/tasks/task_single_data.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/session/socket_manager.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/codec.h"
#include "ui/framework/ui_manager.h"

namespace wk {

// The pass's levels and tracks (`GetAllPassLevelData`, `GetAllPassGearDataByPassType`) the shared pass window reads
// from the pass store by the pass type; only the progress is the mode's own.
int BackpackBattlePassData::GetNowProgress() const {
    return BattlePassManager::Instance().PassData().GetCurProgress(BackpackManager::kPassType);
}

void BackpackManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_ITEM_REWARD_DATA>({this, &BackpackManager::OnGetItemRewardDataRsp});
    SocketManager::RegisteHandler<md::CMD_TAKE_ITEM_REWARD>({this, &BackpackManager::OnTakeItemRewardRsp});
    SocketManager::RegisteHandler<md::CMD_VIEW_BACKPACK_DATA>({this, &BackpackManager::OnViewBackpackDataRsp});
    BattlePassManager::Instance().RegisterRedDotUpdater(kPassType, [] { Instance().UpdateBackpackPassRedInfo(); });
    // Emptied first so that a second Init does not list the goods twice. The list holds pointers
    // into the config table, so the table has to outlive it.
    backpackGoodsItems.clear();
    for (const auto& row : Configs::BackpackGoods()) {
        if (row.IsShow == 1) backpackGoodsItems.push_back(&row);
    }
    // The stable sort leaves goods with an equal Sort value in table order.
    std::ranges::stable_sort(backpackGoodsItems, {}, &Configs::BackpackGoodsItem::Sort);
}

void BackpackManager::GetItemRewardDataReq() { SocketManager::SendPbMsg<md::CMD_GET_ITEM_REWARD_DATA>({}); }

// The registered handlers take the decoded reply rather than its status and packet: the socket hands a handler only
// a message that decoded.
void BackpackManager::OnGetItemRewardDataRsp(const md::GetItemRewardDataRsp& reply) {
    // The reply replaces the whole map, so an entry it does not carry is gone afterwards. An empty
    // reply still leaves the map set, which differs from no reply at all.
    dataMap.emplace();
    for (const auto& entry : reply.itemrewarddatamap()) (*dataMap)[entry.key()] = entry.value();
    UpdateRedDotDatas();
    EventDispatcher::Fire(kOnGetItemRewardDataRsp);
}

// Every caller leaves the answer to the registered handler, so there is no callback to hand on.
void BackpackManager::TakeItemRewardReq(int id) {
    md::TakeItemReward request;
    request.set_itemid(id);
    SocketManager::SendPbMsg<md::CMD_TAKE_ITEM_REWARD>(request);
}

// An item id of 0 in the reply marks every held entry as received; otherwise just the matching one
// changes. The statuses are written before the dot is counted again, or the dot would still show
// the reward just taken.
void BackpackManager::OnTakeItemRewardRsp(const md::TakeItemRewardRsp& reply) {
    if (dataMap) {
        for (auto& [id, entry] : *dataMap) {
            if (reply.itemid() == 0 || id == reply.itemid()) entry.set_rewardstatus(md::REWARD_STATUS_RECEIVED);
        }
    }
    if (!reply.rewardlist().empty()) UIManager::OpenWindow(WindowModel::CommonRewardView, {reply.rewardlist()});
    UpdateRedDotDatas();
    EventDispatcher::Fire(kOnTakeItemRewardRsp);
}

bool BackpackManager::IsUnlocked(int goodsId) const { return dataMap && dataMap->contains(goodsId); }

// IsUnlocked is tested first because at() throws for an id that is not in the map.
bool BackpackManager::CheckRewardStatus(int goodsId, md::REWARD_STATUS status) const {
    return IsUnlocked(goodsId) && dataMap->at(goodsId).rewardstatus() == status;
}

// Any status other than received counts as waiting, so this is wider than a CheckRewardStatus test
// for one particular status.
bool BackpackManager::HasRewardCanGet(int goodsId) const {
    return IsUnlocked(goodsId) && dataMap->at(goodsId).rewardstatus() != md::REWARD_STATUS_RECEIVED;
}

// Before any record has come the list counts as empty, so a take reply that comes first still puts the dot out.
void BackpackManager::UpdateRedDotDatas() const {
    // While the function is locked the dot is left as it was, not set to 0.
    if (!FuncUnlockManager::Instance().IsUnlock(kFunction).open) return;
    const bool waiting =
        dataMap && std::ranges::any_of(*dataMap, [this](const auto& entry) { return HasRewardCanGet(entry.first); });
    RedDotManager::setRedDotCount(RedDotID::BackpackHandbook, waiting ? 1 : 0);
}

void BackpackManager::ReqGetInstanceData(int id, md::InstanceType gameType) { RequestData(id, gameType); }

// Without a reply the record held so far stays and no event fires.
Task<> BackpackManager::RequestData(int id, md::InstanceType gameType) {
    md::GetInstanceData request;
    request.set_id(id);
    request.set_gametype(gameType);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_INSTANCE_DATA>(request);
    if (reply) OnGetInstanceDataRsp(*reply);
}

void BackpackManager::OnGetInstanceDataRsp(const md::GetInstanceDataRsp& reply) {
    // Another mode's record would parse into a wrong backpack record.
    if (reply.gametype() != md::InstanceTypeBackpack) return;
    // Bytes that do not decode throw, and the state held stays.
    backpackSynData = ParseMessage<md::GameDataBackpack>(reply.gamedata());
    // The seen flag comes from the server's record, so it is set before the daily dot is worked
    // out from it.
    isHaveShowDailyRed = backpackSynData->isview();
    UpdateBackpackPassDayRed();
    EventDispatcher::Fire(kOnGetInstanceDataRsp);
}

void BackpackManager::ViewBackpackDataReq() { SocketManager::SendPbMsg<md::CMD_VIEW_BACKPACK_DATA>({}); }

// The daily dot goes out when the server has answered the view request, not when the request is
// sent.
void BackpackManager::OnViewBackpackDataRsp(const md::ViewBackpackDataRsp&) {
    isHaveShowDailyRed = true;
    UpdateBackpackPassDayRed();
}

// Changes the dot only once a record has come, the mode is open and the function is unlocked.
// Otherwise the old count stays, which is why Forget clears this dot itself.
void BackpackManager::UpdateBackpackPassDayRed() {
    if (!backpackSynData || !backpackSynData->isopen() || !FuncUnlockManager::Instance().IsUnlock(kFunction).open)
        return;
    RedDotManager::setRedDotCount(RedDotID::BackpackDailyRed, isHaveShowDailyRed ? 0 : 1);
}

// The exchange reads the flag and lowers it in one step, so the dots are set up on the first call
// and later calls do nothing until Forget raises the flag again.
void BackpackManager::ReqBackpackRefInfo() {
    if (std::exchange(m_IsFirstEnter, false)) UpdateRedInfo();
}

// Builds the dot tree before any count is requested: the pass, task, handbook and daily dots hang
// under the backpack entrance, and the entrance under the challenge dot of the main view.
void BackpackManager::UpdateRedInfo() {
    RedDotManager::registerWithChild(RedDotID::BackPackEntrance, RedDotID::BackpackBattlePass);
    RedDotManager::registerWithChild(RedDotID::BackPackEntrance, RedDotID::BackpackTaskPass);
    RedDotManager::registerWithChild(RedDotID::mainView_Challenge, RedDotID::BackPackEntrance);
    RedDotManager::registerWithChild(RedDotID::BackPackEntrance, RedDotID::BackpackHandbook);
    RedDotManager::registerWithChild(RedDotID::BackPackEntrance, RedDotID::BackpackDailyRed);
    RefreshDots();
}

// Waits for the pass data before counting its rewards, and then for the tasks. The two requests
// run one after the other, so a slow pass reply also delays the task dot.
Task<> BackpackManager::RefreshDots() {
    co_await BattlePassManager::Instance().ReqGetBattlePassDataAsync(kPassType);
    UpdateBackpackPassRedInfo();
    co_await GetBackpackTaskReq();
    UpdateBackpackTaskRedInfo();
}

void BackpackManager::UpdateBackpackPassRedInfo() const {
    RedDotManager::setRedDotCount(RedDotID::BackpackBattlePass,
                                  BattlePassManager::Instance().PassData().GetCanReceiveRewardCnt(kPassType));
}

void BackpackManager::ChangeCostCurrency() const {
    const auto* row = Configs::Function().Find(kFunction);
    if (row && !row->Currency.empty()) EventDispatcher::Fire(kRefreshCoinBar, row->Currency);
}

// Merges the reply into the held tasks, overwriting records with the same task id. Returns false
// without a reply and then leaves records and dot unchanged. The dot is refreshed before the
// event, so listeners see both up to date.
Task<bool> BackpackManager::GetBackpackTaskReq() {
    md::GetActivityTask request;
    request.add_activityid(kTaskActivity);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_TASK>(request);
    if (!reply) co_return false;
    if (!actTaskDic) actTaskDic.emplace();
    // A task the reply no longer lists keeps its last record.
    for (const auto& entry : reply->activitytaskmap()) {
        auto& tasks = (*actTaskDic)[entry.key()];
        for (const md::TaskData& record : entry.value().tasklist()) tasks[record.taskid()] = record;
    }
    UpdateBackpackTaskRedInfo();
    EventDispatcher::Fire(kOnActivityTaskRefresh, EFuncType::BackpackSyn);
    co_return true;
}

// Null covers two cases, no task reply yet and no entry for this activity; callers treat both as
// having no tasks.
const OrderedMap<int64_t, md::TaskData>* BackpackManager::TasksOf(int activityId) const {
    return actTaskDic ? FindValue(*actTaskDic, activityId) : nullptr;
}

void BackpackManager::UpdateBackpackTaskRedInfo() const {
    const auto* tasks = TasksOf(kTaskActivity);
    // With no tasks held the dot keeps its last value, so it cannot be put out by emptying the
    // records alone.
    if (!tasks || tasks->empty()) return;
    RedDotManager::setRedDotCount(RedDotID::BackpackTaskPass, std::ranges::any_of(*tasks, [](const auto& task) {
                                      return task.second.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED;
                                  }));
}

// Returns copies of the tasks that still have a config row; a record whose id the table lacks is
// left out. They are ordered by the claim rank of their status, and the stable sort keeps the held
// order within one rank.
std::vector<md::TaskData> BackpackManager::GetNowShowTaskItem(int activityId) const {
    std::vector<md::TaskData> shown;
    if (const auto* tasks = TasksOf(activityId)) {
        for (const auto& [id, record] : *tasks) {
            if (Configs::TaskList().Contains(static_cast<int>(id))) shown.push_back(record);
        }
    }
    std::ranges::stable_sort(shown, {}, [](const md::TaskData& record) { return ClaimRank(record.rewardgetstatus()); });
    return shown;
}

/// The claim goes out even with nothing to claim; the server answers that there is nothing.
void BackpackManager::ReceiveTaskReward(int activityId) const {
    TaskIds ids;
    const auto* row = Configs::Activity().Find(activityId);
    const auto* tasks = TasksOf(activityId);
    if (row && tasks) {
        // Walks the configured list, so the ids go out in config order and a held task that the
        // activity does not list is left out.
        for (const int id : row->TaskList) {
            const md::TaskData* held = FindValue(*tasks, id);
            if (held && held->rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED) ids.push_back(id);
        }
    }
    ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE_ACTIVITY, std::move(ids));
}

Task<bool> BackpackManager::ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE type, TaskIds ids) {
    return ActivityTaskManager::ReqGetTaskRewardListAsync(type, std::move(ids));
}

void BackpackManager::ReqRankInfo() const {
    LeaderBoardManager::Instance().GetLeaderBoardData(md::LB_TYPE_RANK_ACTIVITY, kRankId, 1, md::LB_REGION_TYPE_UNKNOWN,
                                                      "", md::LB_TIME_RANGE_UNKNOWN);
}

// Uses the number of rows as the key of the last row, so with 30 rows it looks up 30. This holds
// as long as the keys run from 1 without gaps; if that row is missing, the result is 0.
int BackpackManager::MaxLevel() {
    const auto* last = Configs::BackpackMode().Find(static_cast<int>(Configs::BackpackMode().Count()));
    return last ? last->LevelId : 0;
}

// The server's level is capped at the last configured one: 31 with a maximum of 30 gives 30.
// Before the record has come the level counts as 1.
int BackpackManager::GetCurLevel() const {
    return backpackSynData ? std::min(backpackSynData->curlevel(), MaxLevel()) : 1;
}

// Drops the held records and raises the first-entry flag, so the next ReqBackpackRefInfo sets up
// the dots again. The task and daily dots are set to 0 directly because their update methods
// return early once the records are gone, and would leave the old counts showing. The goods list
// from Init stays, since it comes from config.
void BackpackManager::Forget() {
    backpackSynData.reset();
    dataMap.reset();
    actTaskDic.reset();
    isHaveShowDailyRed = false;
    RedDotManager::setRedDotCount(RedDotID::BackpackHandbook, 0);
    RedDotManager::setRedDotCount(RedDotID::BackpackTaskPass, 0);
    m_IsFirstEnter = true;
    RedDotManager::setRedDotCount(RedDotID::BackpackDailyRed, 0);
}

}  // namespace wk
