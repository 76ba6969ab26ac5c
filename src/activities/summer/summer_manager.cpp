/*
 * Keeps the summer activity's parts as records filled from the server's activity list, and hands
 * the tasks, goods and pass data that come with them to their own stores. An event starts a
 * request, the reply is stored, and then the lobby icon and the red dots are worked out again from
 * the records and stores. OpenNowMainView relies on the part last chosen by
 * UpdateActivityEffective, so that has to run first. Ranks, reward bands and fund claims go
 * through the same manager, and windows learn of fund changes by event.
 */
#include "activities/summer/summer_manager.h"

#include "activities/framework/activity_manager.h"
#include "commerce/pass/battle_pass_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/activity_battle_pass.h"
#include "config/tables/activity_rank.h"
#include "core/app_events.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/tasks/task_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/events.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// The fund's paid track is bought with money.
constexpr int kMoneyTrack = 3;

TaskInfo& TaskStore() { return TaskManager::Instance().TaskInfo(); }

}  // namespace

void SummerManager::Init() {
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &SummerManager::OnIconTimeEnd});
    EventDispatcher::Add(kReceiveTaskRewardSucc, {this, &SummerManager::UpdateRedDot});
    EventDispatcher::Add(kOnUserShoppingRsp, {this, &SummerManager::OnUserShoppingRsp});
    EventDispatcher::Add(kNoticeTaskChangeWithRepeat, {this, &SummerManager::OnNoticeTaskChangeWithRepeat});
    EventDispatcher::Add(kOnPurchaseSuccess, {this, &SummerManager::OnPurchaseSuccess});
    EventDispatcher::Add(kOnBackToLogIn, {this, &SummerManager::Forget});
    // The day's tasks turn at midnight, and a page open across it would offer yesterday's claims.
    EventDispatcher::Add(kOnOvernight, {this, &SummerManager::UpdateSummerInfo});
}

/// The board is not asked for: only the parts are.
void SummerManager::OnIconTimeEnd(EFuncType function) {
    // Asking again here is what moves the icon on: once the game part's time is over, the
    // recomputation after the reply picks the exchange, or hides the icon.
    if (function == kFunction) ReqGetSummerActivityInfoAsync();
}

// Any purchase may take the shop's free good.
void SummerManager::OnUserShoppingRsp(int /*shopId*/) { UpdateRedDot(); }

void SummerManager::OnNoticeTaskChangeWithRepeat(const TaskRecords& /*taskList*/) { UpdateRedDot(); }

/// The next login may be another account: nothing of this one may show or count for it.
void SummerManager::Forget() {
    // This destroys the records, so a pointer got earlier from GetSummerActivityInfoByType or
    // GetSummerActivityInfoById must not be used after it.
    _SummerActSysInfoMap.clear();
    _curOpenStatus = Kind::Unknow;
    fundLinkRechargeId = 0;
    taskArr.clear();
    // Zero makes GetCurScoreData look the progress part up again instead of using the last
    // account's id.
    ActivityID = 0;
    for (const char* dot :
         {RedDotID::SummerTaskRed, RedDotID::SummerScoreTaskRed, RedDotID::SummerShopRed, RedDotID::SummerFundRed})
        RedDotManager::setRedDotCount(dot, 0);
    LobbyIconListManager::Instance().setIsEffective(kFunction, false);
}

void SummerManager::UpdateSummerInfo() { ReqGetSummerActInfo(); }

Task<> SummerManager::ReqGetSummerActInfo() {
    if (co_await ReqGetSummerActivityInfoAsync()) co_await ReqGetSummerBoardInfo();
}

Task<bool> SummerManager::ReqGetSummerBoardInfo() { co_return false; }

// The result is true only when the reply listed at least one part. An empty list leaves the stored
// records and their effective flags as they were.
Task<bool> SummerManager::ReqGetSummerActivityInfoAsync() {
    md::GetActivityListAll request;
    request.set_functionid(ToInt(kFunction));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST_ALL>(request);
    bool listed = false;
    if (reply) {
        if (!reply->subactivitylinkdata().empty()) {
            // The flags are all cleared first and Store sets them again for the parts listed. A
            // part the server has dropped thus stays in the map as not effective, where a lookup
            // by type can still fall back on it.
            for (const auto& [id, record] : _SummerActSysInfoMap)
                FindValue(_SummerActSysInfoMap, id)->SetActEffective(false);
            for (const auto& entry : reply->subactivitylinkdata()) Store(entry.value());
            listed = true;
        }
        EventDispatcher::Fire(kOnActivityListRefersh, kFunction);
    }
    // Done even without a reply, because time has moved on: a stored game part may have ended
    // since the last look.
    UpdateActivityEffective();
    UpdateRedDot();
    co_return listed;
}

/// Each part's payload goes to the store of its kind of data.
void SummerManager::Store(const md::ActivityLinkData& link) {
    if (!link.has_activityitem()) return;
    // A known id is updated in place and a new one gets a fresh record, so a repeated list makes
    // no duplicates.
    SysActivityItemInfo& record = _SummerActSysInfoMap[link.activityitem().activityid()];
    record.initWithMsg(link.activityitem());
    record.SetActEffective(true);
    // The type and the shop index are read from the record, so initWithMsg has to come before this
    // switch.
    switch (record.GetSpecialType()) {
        case Kind::ProgressTask:
        case Kind::NormalTask: TaskStore().UpdateTaskListWithActLinkData(link); break;
        case Kind::ExchangeShop:
        case Kind::PurchaseShop:
            if (record.GetShopIndex() >= 1)
                LobbyShopManager::Instance().UpdateShopIndexShopDatas(
                    record.GetShopIndex(), {link.shopgoodslist().begin(), link.shopgoodslist().end()});
            break;
        case Kind::GamePlay:
            BattlePassManager::Instance().PassData().UpdateInfoWithSrvData_Act(link.activitybattlepassdatarsp());
            // The pass data is stored first; then the same group id finds the recharge whose
            // purchase should refresh the fund.
            RefreshFundLinkRechargeId(link.activitybattlepassdatarsp().battlepassgroupid());
            break;
        default: break;
    }
}

/// A part the server replaced within the round must not hide the new one.
const SysActivityItemInfo* SummerManager::GetSummerActivityInfoByType(Kind type) const {
    // An effective record wins whatever the map order: with part 10 dropped and part 11 listed,
    // both of one type, 11 is returned. A part that is not effective is given only when no other
    // is, and null when the type has no record.
    const SysActivityItemInfo* ended = nullptr;
    const SysActivityItemInfo* effective = nullptr;
    for (const auto& [id, record] : _SummerActSysInfoMap) {
        if (record.GetSpecialType() != type) continue;
        (record.IsEffective() ? effective : ended) = &record;
    }
    return effective ? effective : ended;
}

const SysActivityItemInfo* SummerManager::GetSummerActivityInfoById(int activityId) const {
    return FindValue(_SummerActSysInfoMap, activityId);
}

void SummerManager::UpdateActivityEffective() {
    auto& icons = LobbyIconListManager::Instance();
    if (!FuncUnlockManager::Instance().IsUnlock(kFunction).open) return icons.setIsEffective(kFunction, false);
    const SysActivityItemInfo* game = GetSummerActivityInfoByType(Kind::GamePlay);
    const SysActivityItemInfo* exchange = GetSummerActivityInfoByType(Kind::ExchangeShop);
    const SysActivityItemInfo* shown = nullptr;
    _curOpenStatus = Kind::Unknow;
    // The game part comes first, and the exchange takes over once the game's time is up. Only the
    // time is tested here, not the effective flag.
    if (game && !game->IsTimeEnd()) {
        shown = game;
        _curOpenStatus = Kind::GamePlay;
    } else if (exchange && !exchange->IsTimeEnd()) {
        shown = exchange;
        _curOpenStatus = Kind::ExchangeShop;
    }
    icons.setEndTime(kFunction, shown ? shown->EndTime() : 0);
    icons.setIsEffective(kFunction, shown != nullptr);
}

void SummerManager::OpenNowMainView() const {
    switch (_curOpenStatus) {
        case Kind::GamePlay: UIManager::OpenWindow(WindowModel::SummerActivityMainView); break;
        case Kind::ExchangeShop:
            // The record is used without a null check: the status becomes ExchangeShop only where
            // such a record was found, and Forget clears the map and the status together.
            UIManager::OpenWindow(WindowModel::SummerExchangeView,
                                  {GetSummerActivityInfoByType(Kind::ExchangeShop)->ActivityID()});
            break;
        default: ViewHelper::showTipView("活动已结束", 1);
    }
}

// --- Ranks -----------------------------------------------------------------------------------------------------

void SummerManager::ReqTop3RankData() const {
    // The old rows go before the requests, so that they cannot be shown as the new answer.
    ClearRankData();
    for (const int rankId : ActivityManager::Instance().GetRankIdList(ToInt(kFunction)))
        ActivityManager::Instance().ReqRankInfo(rankId);
}

void SummerManager::ClearRankData() {
    LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY).clearDicData();
}

LeaderBoardRows SummerManager::GetTop3RankData() const {
    const std::vector<int> ids = ActivityManager::Instance().GetRankIdList(ToInt(kFunction));
    return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY).getTop3Data(ids.empty() ? 0 : ids[0]);
}

// The list is built at the first call that finds bands. Until then the optional stays empty and
// the next call tries again.
const std::optional<std::vector<MazeRankRewardData>>& SummerManager::GetRankRewardList() {
    if (!_rewardDataList) InitRewardDataList();
    return _rewardDataList;
}

/// The bands are those of the second rank part when there are two.
void SummerManager::InitRewardDataList() {
    const std::vector<int> ids = ActivityManager::Instance().GetRankIdList(ToInt(kFunction));
    if (ids.empty()) return;
    // With ids {7, 9} the bands of 9 are taken, with {7} those of 7. GetTop3RankData reads the
    // first id instead.
    const int chosen = ids.size() >= 2 ? ids[1] : ids[0];
    for (const auto& row : Configs::ActivityRank()) {
        if (row.ActId != chosen || row.RankingList.empty()) continue;
        // Created at the first matching row, so no match leaves the optional empty rather than
        // holding an empty list.
        if (!_rewardDataList) _rewardDataList.emplace();
        _rewardDataList->emplace_back().UpdateInfoWithCfgData(row);
    }
}

// --- Red dots and the fund -------------------------------------------------------------------------------------

void SummerManager::UpdateRedDot() {
    // Nothing is requested here: the dots follow what the stores hold now, so call this after a
    // store has changed. The task, score and shop dots count 0 or 1, while the fund's shows the
    // number of rewards to claim.
    bool task = false;
    if (const auto* part = GetSummerActivityInfoByType(Kind::NormalTask)) {
        for (const TaskPtr& each : TaskStore().GetTaskListWithGroupByActivityId(part->ActivityID(), true))
            task |= each->IsCanReceveiReward();
    }
    RedDotManager::setRedDotCount(RedDotID::SummerTaskRed, task);
    const TaskPtr score = GetCurScoreData();
    RedDotManager::setRedDotCount(RedDotID::SummerScoreTaskRed, score && score->IsCanReceveiReward());
    bool free = false;
    if (const auto* shop = GetSummerActivityInfoByType(Kind::PurchaseShop)) {
        if (const auto goods = LobbyShopManager::Instance().GetAllGoodsByShopIndex(shop->GetShopIndex(), true)) {
            for (const md::ShopGoods& each : *goods) free |= LobbyShopManager::CheckShopItemCanFreeGet(&each);
        }
    }
    RedDotManager::setRedDotCount(RedDotID::SummerShopRed, free);
    const auto* game = GetSummerActivityInfoByType(Kind::GamePlay);
    RedDotManager::setRedDotCount(
        RedDotID::SummerFundRed,
        game ? BattlePassManager::Instance().PassData().GetCanReceiveRewardCnt_Act(game->BattlePassGroupId()) : 0);
}

// Gives the first task in the store's order whose reward is not yet received: with the first two
// received, the third. It is null when all are received or there is no progress part. It also
// refreshes taskArr and may set ActivityID.
TaskPtr SummerManager::GetCurScoreData() {
    if (ActivityID == 0) {
        const auto* progress = GetSummerActivityInfoByType(Kind::ProgressTask);
        if (!progress) return nullptr;
        ActivityID = progress->ActivityID();
    }
    taskArr = TaskStore().GetTaskListByActivityId(ActivityID);
    for (const TaskPtr& task : taskArr) {
        if (task->RewardGetStatus() != md::REWARD_STATUS_RECEIVED) return task;
    }
    return nullptr;
}

void SummerManager::RefreshFundLinkRechargeId(int groupId) {
    for (const auto& row : Configs::ActivityBattlePass()) {
        if (row.GroupId != groupId || row.BuyType != kMoneyTrack || row.Activation.empty()) continue;
        // Only the first matching row counts. If it has no first entry, or no row matches, the id
        // found before stays.
        fundLinkRechargeId = row.Activation[0].ValueOr(0, fundLinkRechargeId);
        return;
    }
}

void SummerManager::OnPurchaseSuccess(const md::NoticePurchaseSuccess& notice) {
    // The test for a positive id matters because fundLinkRechargeId is 0 until a row is found, and
    // a notice with id 0 would otherwise match it.
    if (notice.goodsid() > 0 && notice.goodsid() == fundLinkRechargeId) GetFundDataReq();
}

Task<> SummerManager::GetFundDataReq() {
    if (const auto* game = GetSummerActivityInfoByType(Kind::GamePlay)) {
        // The record is read before the wait and not after it, since the map may be changed or
        // cleared while the request runs.
        co_await BattlePassManager::Instance().ReqGetActivityBattlePassData(game->BattlePassGroupId(), 0);
    } else {
        // Without a game part there is no group to ask for, so the whole list is fetched; its game
        // part brings the pass data along.
        co_await ReqGetSummerActivityInfoAsync();
    }
    UpdateRedDot();
    // Fired whether or not the fetch succeeded. The fund window then reads the store again, and
    // keeps waiting if its group is still unknown.
    EventDispatcher::Fire(kOnSummerFundDataUpdate);
}

Task<bool> SummerManager::ReqTakeActivityBattlePassReward(bool isTakeAll, int actPassGroupID, int actPassId,
                                                          int level) {
    const bool taken = co_await BattlePassManager::Instance().ReqTakeActivityBattlePassReward(isTakeAll, actPassGroupID,
                                                                                              actPassId, level);
    // The dots and the event follow a refusal too; the caller learns the outcome from the result.
    UpdateRedDot();
    EventDispatcher::Fire(kOnSummerFundDataUpdate);
    co_return taken;
}

}  // namespace wk
