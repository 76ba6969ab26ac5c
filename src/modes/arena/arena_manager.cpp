#include "modes/arena/arena_manager.h"

#include "commerce/pass/battle_pass_manager.h"
#include "config/tables/arena_ranking_config.h"
#include "config/tables/function.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/shell/lobby_events.h"
#include "net/session/in_flight.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

// A season is entered once: a second tap before the first sign-up's reply would only be refused.
InFlight<> signUp;

}  // namespace

void ArenaManager::Init() {
    EventDispatcher::Add(kOnBackToLogIn, [] { Instance().Forget(); });
}

void ArenaManager::Forget() {
    m_ArenaInfo.RankData = {};
    m_ArenaInfo.MatchData = {};
    m_ArenaInfo.RecordData.Clear();
    EndTime = 0;
    RankIndex = 0;
    RankId = 0;
    IsOpenSrv = false;
    m_IsFirstEnter = true;
    RedDotManager::setRedDotCount(RedDotID::ArenaMainEntrance, 0);
    RedDotManager::setRedDotCount(RedDotID::ArenaBattlePass, 0);
}

Task<bool> ArenaManager::ReqGetArenaDataAsync() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ARENA_DATA>({});
    if (!reply) co_return false;
    EndTime = reply->endtime();
    RankId = reply->ranklv();
    RankIndex = reply->rankidx();
    IsOpenSrv = reply->isopen();
    m_ArenaInfo.RankData.UpdateInfoWithSrvMsg(*reply);
    co_return true;
}

Task<bool> ArenaManager::ReqArenaMatchEnemy() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_ARENA_MATCH_ENEMY>({});
    // A match needs both sides' profiles: without the player's own the versus screen would show a blank side.
    if (!reply || !reply->has_enemyroleinfo() || !reply->has_mybattlelinkdata()) co_return false;
    m_ArenaInfo.MatchData.UpdateInfoWithSrvMsg(*reply);
    co_return true;
}

Task<Reply<md::ArenaAttackEnemyRecordRsp>> ArenaManager::ReqArenaAttackEnemyRecord(md::Paginate page) {
    md::ArenaAttackEnemyRecord request;
    *request.mutable_paginate() = std::move(page);
    return SocketManager::SendPbMsgTask<md::CMD_ARENA_ATTACK_ENEMY_RECORD>(request);
}

Task<bool> ArenaManager::ReqEnterArena() {
    const InFlight<>::Hold hold = signUp.Take();
    if (!hold) co_return false;
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_ENTER_ARENA>({});
    // Any md::EnterArenaRsp is the sign-up; callers reload the arena data themselves.
    co_return static_cast<bool>(reply);
}

void ArenaManager::ReqArenaRefInfo() {
    if (!std::exchange(m_IsFirstEnter, false)) return;
    UpdateRedInfo();
}

Task<> ArenaManager::UpdateRedInfo() {
    using namespace RedDotID;
    RedDotManager::registerWithChild(ArenaEntrance, ArenaBattlePass);
    RedDotManager::registerWithChild(ArenaMainEntrance, ArenaBattlePass);
    RedDotManager::registerWithChild(mainView_Challenge, ArenaEntrance);
    RedDotManager::registerWithChild(mainView_Challenge, ArenaMainEntrance);
    co_await BattlePassManager::Instance().ReqGetBattlePassDataAsync(kArenaPassType);
    UpdateArenaBattlePassRedInfo();
    co_await UpdateArenaEntranceRedInfo();
}

Task<> ArenaManager::UpdateArenaEntranceRedInfo() {
    if (!FuncUnlockManager::Instance().IsUnlock(kArenaFunction).open) co_return;
    co_await ReqGetArenaDataAsync();
    if (RankIndex < 1) MyUtils::refreshOvernightRedDot(RedDotID::ArenaMainEntrance);
}

void ArenaManager::UpdateArenaBattlePassRedInfo() const {
    // A plain dot: the default RED_DOT_SHOW_TYPE (DEFAULT).
    RedDotManager::setRedDotCount(RedDotID::ArenaBattlePass,
                                  BattlePassManager::Instance().PassData().GetCanReceiveRewardCnt(kArenaPassType));
}

std::string ArenaManager::GetRankName(int rankId) {
    const auto* row = Configs::ArenaRankingConfig().Find(rankId);
    return row ? row->Name : std::string();
}

std::string ArenaManager::GetRankIconUrl(int rankId) {
    const auto* row = Configs::ArenaRankingConfig().Find(rankId);
    return row ? row->Icon : std::string();
}

void ArenaManager::ChangeCostCurrency() {
    const auto* row = Configs::Function().Find(kArenaFunction);
    if (!row || row->Currency.IsNull()) return;
    // The column's entries already are the [item id, click kind] pairs the bar reads, in column order.
    EventDispatcher::Fire(kRefreshCoinBar, row->Currency);  // one coin slot per pair in the MainTitlePanel
}

}  // namespace wk
