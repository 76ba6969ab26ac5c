#include "activities/lottery/smash_gold_eggs_manager.h"

#include <algorithm>

#include "activities/framework/activity_manager.h"
#include "commerce/pass/battle_pass_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/function.h"
#include "config/tables/shop_config.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/tasks/activity_task_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

constexpr EFuncType kFunction = EFuncType::SmashingGoldenEggs;

}  // namespace

// --- Activity --------------------------------------------------------------------------------------------------

/// Its one start-up step: no notice handler, only the forgetting of the account at a return to login.
void SmashGoldEggsManager::Init() { EventDispatcher::Add(kOnBackToLogIn, {this, &SmashGoldEggsManager::Forget}); }

/// Forgets the account and puts out its dots, so that the next account to log in never sees this one's activity, goods
/// or dots; the turntable objects stay, and are bound again when the activity is listed.
void SmashGoldEggsManager::Forget() {
    m_ActivityInfo.reset();
    passData.SetGroupId(0);
    shopGoodsList.clear();
    LobbyIconListManager::Instance().setIsEffective(kFunction, false);
    RedDotManager::setRedDotCount(kSmashGoldEggsTaskDot, 0);
    RedDotManager::setRedDotCount(kSmashGoldEggsPassDot, 0);
}

Task<> SmashGoldEggsManager::ReqSendGetLuckyData() {
    if (co_await OnSendGetLuckyInfoAsync(kFunction)) co_await UpdateSmashGoleEggsBattlePassRedPoint();
}

Task<bool> SmashGoldEggsManager::OnSendGetLuckyInfoAsync(EFuncType function) {
    md::GetActivityList request;
    request.set_functionid(ToInt(function));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST>(request);
    if (!reply || reply->activitylist().empty() || reply->activitylist(0).subsysactivities().empty()) co_return false;
    if (!m_ActivityInfo) m_ActivityInfo = std::make_shared<SysActivityItemInfo>();
    m_ActivityInfo->initWithMsg(reply->activitylist(0).subsysactivities(0));
    updateViewDataWithInfo(function);
    UpdateRedInfo();
    passData.SetGroupId(m_ActivityInfo->BattlePassGroupId());
    auto& icons = LobbyIconListManager::Instance();
    icons.setIsEffective(function, true);
    icons.setEndTime(function, m_ActivityInfo->EndTime());
    co_return true;
}

void SmashGoldEggsManager::updateViewDataWithInfo(EFuncType function) {
    if (!m_ActivityInfo) return;
    LuckyTurntableDataPtr& data = functionTypeViewDataDic[ToInt(function)];
    if (!data) data = std::make_shared<LuckyTurntableData>();
    data->NewUpdateWithInfo(m_ActivityInfo->GetIntParam(), function, m_ActivityInfo->EndTime());
    UpdateRedInfo();
}

LuckyTurntableDataPtr SmashGoldEggsManager::ViewDataOf(EFuncType function) const {
    const auto found = functionTypeViewDataDic.find(ToInt(function));
    return found == functionTypeViewDataDic.end() ? nullptr : found->second;
}

void SmashGoldEggsManager::UpdateRedInfo() const {
    ActivityTaskManager::Instance().UpdateActivityTaskRedInfo(kSmashGoldEggsTaskDot);
}

Task<> SmashGoldEggsManager::UpdateSmashGoleEggsBattlePassRedPoint() {
    if (!m_ActivityInfo) co_return;
    co_await BattlePassManager::Instance().ReqGetActivityBattlePassData(m_ActivityInfo->BattlePassGroupId(), 0);
    UpdateBattlePassRedPoint();
}

void SmashGoldEggsManager::UpdateBattlePassRedPoint() const {
    if (!m_ActivityInfo) return;
    RedDotManager::setRedDotCount(
        kSmashGoldEggsPassDot,
        BattlePassManager::Instance().PassData().GetCanReceiveRewardCnt_Act(m_ActivityInfo->BattlePassGroupId()));
}

// --- Ranks -----------------------------------------------------------------------------------------------------

/// The bands of the current activity, only those with rewards. They follow a later activity that takes the place of
/// the first: kept from the first (a _rewardDataList built once by InitRewardDataList), they would promise the rewards
/// of an activity that has ended.
std::vector<MazeRankRewardData> SmashGoldEggsManager::GetRankRewardList() {
    std::vector<MazeRankRewardData> bands;
    if (!m_ActivityInfo) return bands;
    std::ranges::copy_if(ActivityManager::Instance().GetRankRewardList(m_ActivityInfo->ActivityID()),
                         std::back_inserter(bands), &MazeRankRewardData::IsHaveReward);
    return bands;
}

void SmashGoldEggsManager::ReqRankInfo() const {
    if (!m_ActivityInfo) return;
    LeaderBoardManager::Instance().GetLeaderBoardData(md::LB_TYPE_RANK_ACTIVITY, m_ActivityInfo->ActivityID(), 1,
                                                      md::LB_REGION_TYPE_UNKNOWN, "", md::LB_TIME_RANGE_UNKNOWN);
}

// --- Shop ------------------------------------------------------------------------------------------------------

void SmashGoldEggsManager::GetActivityListAllReq() {
    md::GetActivityListAll request;
    request.set_functionid(ToInt(kFunction));
    request.set_datatype(md::ActivityDataTypeShop);
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_LIST_ALL>(request,
                                                            {this, &SmashGoldEggsManager::OnGetActivityListAllRsp});
}

/// The shop store's page keeps only goods that the shop table knows; the window lists them all. An empty reply names
/// no page, so the store is left as it is rather than emptying some other page. The reply holds the status and the
/// decoded body, and a body that does not decode comes as a failure.
void SmashGoldEggsManager::OnGetActivityListAllRsp(const Reply<md::GetActivityListAllRsp>& reply) {
    if (!reply) return;
    shopGoodsList.assign(reply->shopgoodslist().begin(), reply->shopgoodslist().end());
    if (!shopGoodsList.empty()) {
        auto& pages = LobbyShopManager::Instance().data;
        if (!pages) pages.emplace();
        wk::ShopGoodsList& page = (*pages)[shopGoodsList.front().shopidx()] = {};
        for (const md::ShopGoods& goods : shopGoodsList) {
            if (Configs::ShopConfig().Find(goods.goodsid())) page.push_back(goods);
        }
    }
    UpdateRedInfo();
    EventDispatcher::Fire(kOnActivityTaskRefresh, kFunction);
}

void SmashGoldEggsManager::ChangeCostCurrency(EFuncType function) {
    const auto* row = Configs::Function().Find(ToInt(function));
    if (!row || row->Currency.empty()) return;
    CurrencyList currencies;
    for (const auto& entry : row->Currency) currencies.push_back({entry.ValueOr(0, 0), entry.ValueOr(1, 0)});
    EventDispatcher::Fire(kRefreshCoinBar, currencies);
}

}  // namespace wk
