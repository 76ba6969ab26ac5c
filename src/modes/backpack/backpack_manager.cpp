#include "modes/backpack/backpack_manager.h"

#include "commerce/pass/battle_pass_manager.h"
#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/function.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/tasks/activity_task_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

int BackpackBattlePassData::GetNowProgress() const {
    return BattlePassManager::Instance().PassData().GetCurProgress(BackpackManager::kPassType);
}

void BackpackManager::Init() {
    SocketManager::RegisteHandler<md::CMD_VIEW_BACKPACK_DATA>({this, &BackpackManager::OnViewBackpackDataRsp});
    SocketManager::RegisteHandler<md::CMD_GET_ITEM_REWARD_DATA>({this, &BackpackManager::OnGetItemRewardDataRsp});
    SocketManager::RegisteHandler<md::CMD_TAKE_ITEM_REWARD>({this, &BackpackManager::OnTakeItemRewardRsp});
    backpackGoodsItems.clear();
    for (const auto& row : Configs::BackpackGoods()) {
        if (row.IsShow == 1) backpackGoodsItems.push_back(&row);
    }
    std::ranges::stable_sort(backpackGoodsItems, {}, &Configs::BackpackGoodsItem::Sort);
}

void BackpackManager::GetItemRewardDataReq() { SocketManager::SendPbMsg<md::CMD_GET_ITEM_REWARD_DATA>({}); }

void BackpackManager::OnGetItemRewardDataRsp(const md::GetItemRewardDataRsp& reply) {
    dataMap.emplace();
    for (const auto& entry : reply.itemrewarddatamap()) (*dataMap)[entry.key()] = entry.value();
    UpdateRedDotDatas();
    EventDispatcher::Fire(kOnGetItemRewardDataRsp);
}

void BackpackManager::TakeItemRewardReq(int id) {
    md::TakeItemReward request;
    request.set_itemid(id);
    SocketManager::SendPbMsg<md::CMD_TAKE_ITEM_REWARD>(request);
}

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

bool BackpackManager::CheckRewardStatus(int goodsId, md::REWARD_STATUS status) const {
    return IsUnlocked(goodsId) && dataMap->at(goodsId).rewardstatus() == status;
}

bool BackpackManager::HasRewardCanGet(int goodsId) const {
    return IsUnlocked(goodsId) && dataMap->at(goodsId).rewardstatus() != md::REWARD_STATUS_RECEIVED;
}

void BackpackManager::UpdateRedDotDatas() const {
    if (!dataMap || !FuncUnlockManager::Instance().IsUnlock(kFunction).open) return;
    const bool waiting =
        std::ranges::any_of(*dataMap, [this](const auto& entry) { return HasRewardCanGet(entry.first); });
    RedDotManager::setRedDotCount(RedDotID::BackpackHandbook, waiting ? 1 : 0);
}

void BackpackManager::ReqGetInstanceData(int id, md::InstanceType gameType) { RequestData(id, gameType); }

Task<> BackpackManager::RequestData(int id, md::InstanceType gameType) {
    md::GetInstanceData request;
    request.set_id(id);
    request.set_gametype(gameType);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_INSTANCE_DATA>(request);
    if (reply) OnGetInstanceDataRsp(*reply);
}

void BackpackManager::OnGetInstanceDataRsp(const md::GetInstanceDataRsp& reply) {
    if (reply.gametype() != md::InstanceTypeBackpack) return;
    md::GameDataBackpack record;
    if (!record.ParseFromString(reply.gamedata())) return;
    backpackSynData = std::move(record);
    isHaveShowDailyRed = backpackSynData->isview();
    UpdateBackpackPassDayRed();
    EventDispatcher::Fire(kOnGetInstanceDataRsp);
}

void BackpackManager::ViewBackpackDataReq() { SocketManager::SendPbMsg<md::CMD_VIEW_BACKPACK_DATA>({}); }

void BackpackManager::OnViewBackpackDataRsp(const md::ViewBackpackDataRsp&) {
    isHaveShowDailyRed = true;
    UpdateBackpackPassDayRed();
}

void BackpackManager::UpdateBackpackPassDayRed() {
    if (!backpackSynData || !backpackSynData->isopen() || !FuncUnlockManager::Instance().IsUnlock(kFunction).open)
        return;
    RedDotManager::setRedDotCount(RedDotID::BackpackDailyRed, isHaveShowDailyRed ? 0 : 1);
}

void BackpackManager::ReqBackpackRefInfo() {
    if (std::exchange(m_IsFirstEnter, false)) UpdateRedInfo();
}

void BackpackManager::UpdateRedInfo() {
    RedDotManager::registerWithChild(RedDotID::mainView_Challenge, RedDotID::BackPackEntrance);
    RedDotManager::registerWithChild(RedDotID::BackPackEntrance, RedDotID::BackpackHandbook);
    RedDotManager::registerWithChild(RedDotID::BackPackEntrance, RedDotID::BackpackDailyRed);
    RedDotManager::registerWithChild(RedDotID::BackPackEntrance, RedDotID::BackpackTaskPass);
    RedDotManager::registerWithChild(RedDotID::BackPackEntrance, RedDotID::BackpackBattlePass);
    ActivityTaskManager::Instance().ReqTaskData(EFuncType::BackpackSyn, RedDotID::BackpackTaskPass);
    RefreshPassDot();
}

Task<> BackpackManager::RefreshPassDot() const {
    co_await BattlePassManager::Instance().ReqGetBattlePassDataAsync(kPassType);
    UpdateBackpackPassRedInfo();
}

void BackpackManager::UpdateBackpackPassRedInfo() const {
    RedDotManager::setRedDotCount(RedDotID::BackpackBattlePass,
                                  BattlePassManager::Instance().PassData().GetCanReceiveRewardCnt(kPassType));
}

void BackpackManager::ChangeCostCurrency() const {
    const auto* row = Configs::Function().Find(kFunction);
    if (row && !row->Currency.empty()) EventDispatcher::Fire(kRefreshCoinBar, row->Currency);
}

Task<> BackpackManager::GetBackpackTaskReq() const {
    co_await ActivityTaskManager::Instance().GetActivityTaskReq(EFuncType::BackpackSyn, RedDotID::BackpackTaskPass);
    UpdateBackpackTaskRedInfo();
}

void BackpackManager::UpdateBackpackTaskRedInfo() const {
    // The store holds every activity's tasks; only the mode's own light its dot.
    ActivityTaskManager::Instance().UpdateActivityTaskRedInfo(EFuncType::BackpackSyn, RedDotID::BackpackTaskPass);
}

std::vector<md::TaskData> BackpackManager::GetNowShowTaskItem() const {
    return ActivityTaskManager::Instance().GetNowShowTaskItem(EFuncType::BackpackSyn);
}

void BackpackManager::ReceiveTaskReward(int activityId) const {
    ActivityTaskManager::Instance().ReceiveTaskReward(activityId);
}

void BackpackManager::ReqRankInfo() const {
    LeaderBoardManager::Instance().GetLeaderBoardData(md::LB_TYPE_RANK_ACTIVITY, kRankId, 1, md::LB_REGION_TYPE_UNKNOWN,
                                                      "", md::LB_TIME_RANGE_UNKNOWN);
}

int BackpackManager::MaxLevel() {
    const auto* last = Configs::BackpackMode().Find(static_cast<int>(Configs::BackpackMode().Count()));
    return last ? last->LevelId : 0;
}

int BackpackManager::GetCurLevel() const {
    return backpackSynData ? std::min(backpackSynData->curlevel(), MaxLevel()) : 1;
}

void BackpackManager::Forget() {
    backpackSynData.reset();
    dataMap.reset();
    isHaveShowDailyRed = false;
    RedDotManager::setRedDotCount(RedDotID::BackpackHandbook, 0);
    m_IsFirstEnter = true;
    RedDotManager::setRedDotCount(RedDotID::BackpackDailyRed, 0);
}

}  // namespace wk
