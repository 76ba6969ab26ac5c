#include "commerce/pass/battle_pass_manager.h"

#include "commerce/pass/pass_events.h"
#include "config/enums/item_type.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/ordered_map.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// A pass type whose BattlePassType row has this entrance shows in the ruins.
constexpr int kRuinsEntrance = 6;

int LevelCount(const SinglePassData* pass) { return pass ? static_cast<int>(pass->m_LevelDataList.size()) : 0; }

}  // namespace

void BattlePassManager::Init() {
    m_PassData.Init();
    EventDispatcher::Add(kOnItemChangeByNotice, [this](int itemId, int count) { OnItemChange(itemId, count); });
    // Emptied at a return to login, or the next account to log in would be shown this one's passes.
    EventDispatcher::Add(kOnBackToLogIn, [this] { m_PassData.Clear(); });
}

int BattlePassManager::GetBattlePassItemCount(int passType) const {
    return LevelCount(m_PassData.GetSinglePassData(passType));
}

int BattlePassManager::GetBattlePassItemCount_Act(int groupId) const {
    return LevelCount(m_PassData.GetSinglePassData_Act(groupId));
}

// Pass types go as ints (an md::BATTLE_PASS_TYPE or not): a type the enum does not know is sent unchanged, and the
// reply is routed by gear id.
Task<bool> BattlePassManager::ReqGetBattlePassDataAsync(int passType) {
    md::GetBattlePassData request;
    request.set_battlepasstype(passType);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_BATTLE_PASS_DATA>(request);
    if (!reply) co_return false;
    m_PassData.UpdateInfoWithSrvData(*reply);
    m_PassData.UndateUnSendData(passType);
    UpdateRedInfo(passType);
    co_return true;
}

Task<bool> BattlePassManager::ReqTakeBattlePassReward(bool takeAll, int passType, int gearId, int level) {
    md::TakeBattlePassReward request;
    request.set_isall(takeAll);
    request.set_battlepasstype(passType);
    request.set_battlepassid(gearId);
    request.set_level(level);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TAKE_BATTLE_PASS_REWARD>(request);
    if (!reply) co_return false;
    ViewHelper::showCommonRewardView(reply->rewardlist());
    m_PassData.UpdateInfoByTakeReward(*reply);
    co_return true;
}

Task<bool> BattlePassManager::ReqGetActivityBattlePassData(int groupId, int passType) {
    md::GetActivityBattlePassData request;
    request.set_battlepassgroupid(groupId);
    request.set_battlepasstype(passType);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA>(request);
    if (!reply) co_return false;
    m_PassData.UpdateInfoWithSrvData_Act(*reply);
    m_PassData.UndateUnSendData_Act(groupId);
    co_return true;
}

Task<bool> BattlePassManager::ReqTakeActivityBattlePassReward(bool takeAll, int groupId, int gearId, int level) {
    md::TakeActivityBattlePassReward request;
    request.set_isall(takeAll);
    request.set_battlepassgroupid(groupId);
    request.set_battlepassid(gearId);
    request.set_level(level);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TAKE_ACTIVITY_BATTLE_PASS_REWARD>(request);
    if (!reply) co_return false;
    ViewHelper::showCommonRewardView(reply->rewardlist());
    m_PassData.UpdateInfoByTakeReward_Act(*reply);
    co_return true;
}

Task<bool> BattlePassManager::ReqGetUserSeasonBattlePassData() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_SEASON_BATTLE_PASS_DATA>();
    if (!reply) co_return false;
    m_PassData.UpdatePassData_Act(reply->battlepassdatamap());
    m_PassData.UndateUnSendData_Act(reply->currentgroupid());
    m_PassData.SeasonData.UpdateInfoWithSrvMsg(*reply);
    m_PassData.SeasonData.UpdateBattlePassRedPoint();
    EventDispatcher::Fire(kOnGetUserSeasonBattlePassDataRsp);
    co_return true;
}

Task<bool> BattlePassManager::ReqTakeSeasonBattlePassExtraReward() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TAKE_SEASON_BATTLE_PASS_EXTRA_REWARD>();
    if (!reply) co_return false;
    ViewHelper::showCommonRewardView(reply->rewardlist());
    m_PassData.SeasonData.UpdateBattlePassRedPoint();
    co_return true;
}

void BattlePassManager::ReqUserSeasonBattlePassInfoOnlyOnce() {
    if (!IsHadReqUserSeasonBattlePassInfo) ReqGetUserSeasonBattlePassData();
}

void BattlePassManager::CallUpdater(int type) const {
    if (const auto* updater = FindValue(updaters_, type)) (*updater)();
}

void BattlePassManager::UpdateRedInfo(int passType) {
    // The ruins' updater is kept under their own type and runs only through the entrance check below.
    if (passType != md::BATTLE_PASS_TYPE_RUIN_INSTANCE) CallUpdater(passType);
    // The collection and world-boss passes have windows of their own outside the ruins.
    if (passType == md::BATTLE_PASS_TYPE_COLLECT_SYSTEM || passType == md::BATTLE_PASS_TYPE_WORLD_BOSS) return;
    const auto* row = Configs::BattlePassType().Find(passType);
    if (row && row->EntranceID == kRuinsEntrance) CallUpdater(md::BATTLE_PASS_TYPE_RUIN_INSTANCE);
}

/// The season pass's points: a change of their count means new season progress.
void BattlePassManager::OnItemChange(int itemId, int) {
    if (itemId == ToInt(EItemType::UserSeasonBattlePassIntegral)) ReqGetUserSeasonBattlePassData();
}

}  // namespace wk
