// The campaign's progress and chests, the reports of a running battle, and levels won by month card.

#include <algorithm>
#include <utility>

#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "config/enums/error_code.h"
#include "core/analytics/ta_event.h"
#include "core/analytics/ta_manager.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "core/storage_key.h"
#include "lobby/launch/launch_ports.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/levels/lobby_challenge_manager.h"
#include "net/login/server_manager.h"
#include "net/session/in_flight.h"
#include "net/session/socket_manager.h"
#include "net/session/until_read.h"
#include "proto/map.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;

constexpr int kNoEnergy = Configs::ERROR_CODE_BATTLE_LEVEL_ENERY_NO_ENOUGH;
/// The analytics' "level_state" of a level that was skipped.
constexpr int kSkippedState = 4;

/// A chest, by its level and its stars, whose take is on its way.
InFlight<std::pair<int, int>> chestTakes;
/// The chests whose take was answered by a reply that did not decode, until the progress is read again.
UntilRead<std::pair<int, int>, std::monostate> unreadTakes;

md::BATTLE_LEVEL_TYPE RunningLevelType() { return Launcher::BattleModelToBattleLevelType(BattleMain::curBattleMode); }

/// A chest once taken stays taken. Replacing a record whole, as the replies' handlers do, let an older record undo a
/// take: a take made while a reconnect's login is on its way is handled before the requests resent after it, a take or
/// a read of the progress, whose stored answers from before it then come last, and the chest was offered again.
void KeepChestsTaken(const md::BattleLevelData& held, md::BattleLevelData& record) {
    for (const auto& chest : held.completerewardmap()) {
        if (chest.value() == md::REWARD_STATUS_RECEIVED) {
            MapPut(record.mutable_completerewardmap(), chest.key(), md::REWARD_STATUS_RECEIVED);
        }
    }
}

void OnGetUserBattleLevelDataRsp(const md::GetUserBattleLevelDataRsp& reply) {
    if (!reply.has_data()) return;
    md::UserBattleLevelData data = reply.data();
    // Joined level by level to the progress held, rather than replacing it, for the chests taken.
    for (auto& level : *data.mutable_battleleveldatamap()) {
        if (const auto* held = Launcher::FindLevelData(level.key())) KeepChestsTaken(*held, *level.mutable_value());
    }
    Launcher::battleLevelData = std::move(data);
    Launcher::isOpenEnergy = reply.isopenenergyrate();
    Launcher::isAllFullStar = reply.isallfullstar();
    LobbyChallengeManager::Instance().UpdateChallengeRedDotDatas();
    EventDispatcher::Fire(kLobbyBattleLevelDataRefresh);
}

void OnTakeBattleLevelCompleteRewardRsp(const md::TakeBattleLevelCompleteRewardRsp& reply) {
    ViewHelper::showCommonRewardView(reply.rewardlist());
    // With no state held there is no map for the record to join; the next state brings it.
    if (Launcher::battleLevelData && reply.has_battleleveldata()) {
        md::BattleLevelData level = reply.battleleveldata();
        if (const auto* held = Launcher::FindLevelData(level.id())) KeepChestsTaken(*held, level);
        MapPut(Launcher::battleLevelData->mutable_battleleveldatamap(), level.id(), level);
    }
    EventDispatcher::Fire(kLobbyBattleLevelRewardsRefresh);
}

void OnSweepBattleLevelRsp(const Reply<md::SweepBattleLevelRsp>& reply) {
    if (reply.status == kNoEnergy) ViewHelper::ShowEnergyNoEnoughHandle();
    if (!reply) return;
    // With no state held there is no count to overwrite; the next state brings the server's.
    if (Launcher::battleLevelData) Launcher::battleLevelData->set_hadsweeptimes(reply->hadsweeptimes());
    ViewHelper::showCommonRewardView(reply->rewardlist());
    EventDispatcher::Fire(kLobbyBattleLevelSweepRefresh);
}

void OnUpdateBattleMiniLevelRsp(const md::UpdateBattleMiniLevelRsp& reply) {
    Launcher::curBattleLvRewards = reply.totalrewardlist();
}

void OnUpdateChallengeBattleMiniLevel(const Reply<md::UpdateChallengeBattleMiniLevelRsp>& reply) {
    if (reply.status == Configs::ERROR_CODE_BATTLE_CHEAT) BattleRound::QuitToLobby();
    if (reply) Launcher::curBattleLvRewards = reply->totalrewardlist();
}

}  // namespace

void Launcher::ListenToLevelReplies() {
    SocketManager::RegisteHandler<md::CMD_GET_USER_BATTLE_LEVEL_DATA>(&OnGetUserBattleLevelDataRsp);
    SocketManager::RegisteHandler<md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD>(&OnTakeBattleLevelCompleteRewardRsp);
    SocketManager::RegisteReplyHandler<md::CMD_SWEEP_BATTLE_LEVEL>(&OnSweepBattleLevelRsp);
    SocketManager::RegisteHandler<md::CMD_UPDATE_BATTLE_MINI_LEVEL>(&OnUpdateBattleMiniLevelRsp);
    SocketManager::RegisteReplyHandler<md::CMD_UPDATE_CHALLENGE_BATTLE_MINI_LEVEL>(&OnUpdateChallengeBattleMiniLevel);
    // The reply to a stage report is empty and changes nothing, so it has no OnUpdateCurBattleStageMonsterCreatInfoRsp.
    // A chest held for a read that failed would stay held for the next account, whose own read may never come.
    EventDispatcher::Add(kOnBackToLogIn, [] { unreadTakes.Clear(); });
}

void Launcher::GetUserBattleLevelDataReq() {
    SocketManager::SendPbMsg<md::CMD_GET_USER_BATTLE_LEVEL_DATA>(
        {}, [reading = unreadTakes.Reading({})](const ReplyOf<md::CMD_GET_USER_BATTLE_LEVEL_DATA>& reply) {
            if (reply) unreadTakes.Came(reading);
        });
}

void Launcher::TakeBattleLevelCompleteReward(int level, int index) {
    md::TakeBattleLevelCompleteReward request;
    request.set_level(level);
    request.set_result(static_cast<md::BATTLE_RESULT>(index));
    // A chest tapped again before its reply came would be taken twice and refused. A take answered with a reply that
    // did not decode went through all the same, so the progress is read again, and the chest, still offered until then,
    // is held until that read comes.
    const InFlight<std::pair<int, int>>::Hold hold = chestTakes.Take({level, index});
    if (!hold) {
        // Tapped while held for a read that failed, the chest asks for the progress again rather than do nothing.
        if (unreadTakes.IsParked({})) GetUserBattleLevelDataReq();
        return;
    }
    SocketManager::SendPbMsg<md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD>(
        request, [hold](const ReplyOf<md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD>& reply) {
            if (reply.StatusWithReply() != kStatusUndecoded) return;
            unreadTakes.Park({}, hold);
            GetUserBattleLevelDataReq();
        });
}

const md::BattleLevelData* Launcher::FindLevelData(int level) {
    const auto* entry = battleLevelData ? MapFind(battleLevelData->battleleveldatamap(), level) : nullptr;
    return entry ? &entry->value() : nullptr;
}

bool Launcher::IsPassBattleLevel(int level) {
    const md::BattleLevelData* data = FindLevelData(level);
    return data && data->bestbattleresult() > md::BATTLE_RESULT_FAIL;
}

int Launcher::GetPlayerAutoQuickBattleLevel() {
    int highest = 0;
    if (!battleLevelData) return highest;
    for (const auto& entry : battleLevelData->battleleveldatamap()) {
        const md::BattleLevelData& level = entry.value();
        if (level.bestbattleresult() == md::BATTLE_RESULT_THREE_STAR) highest = std::max(highest, level.id());
    }
    return highest;
}

int Launcher::getPlayerCurLevel() { return battleLevelData ? battleLevelData->currentbattlelevel() : 0; }

bool Launcher::lastBattleIsWin() { return ports::GetLocalStorage(StorageKey::LAST_BATTLE_IS_FAIL, "", true) == "0"; }

void Launcher::SendUpdateCurBattleLvStage(int level, int heroBattleLv) {
    if (IsRaid(BattleMain::curBattleMode)) return;
    md::UpdateBattleMiniLevel request;
    request.set_level(level);
    request.set_minilevel(heroBattleLv);
    request.set_battleleveltype(RunningLevelType());
    SocketManager::SendPbMsg<md::CMD_UPDATE_BATTLE_MINI_LEVEL>(request);
}

void Launcher::SendUpdateChallengeBattleMiniLevel(int level) {
    md::UpdateChallengeBattleMiniLevel request;
    request.set_level(level);
    SocketManager::SendPbMsg<md::CMD_UPDATE_CHALLENGE_BATTLE_MINI_LEVEL>(request);
}

void Launcher::SendUpdateCurBattleStageMonsterCreatInfo(int level, int stageId, int bossId) {
    if (BattleMain::curBattleMode == BattleMode::SLGPVPPlayBack) return;
    md::StartBattleMiniLevel request;
    request.set_levelid(level);
    request.set_minilevel(stageId);
    request.set_bossid(bossId);
    request.set_levelmode(RunningLevelType());
    request.set_createtime(ServerManager::ServerTime());
    request.set_curroundtime(BattleRound::curRoundTime());
    SocketManager::SendPbMsg<md::CMD_START_BATTLE_MINI_LEVEL>(request);
}

Task<std::optional<md::CanEndBattleLevelByUseMonthCardRsp>> Launcher::CanEndBattleLevelByUseMonthCardReq(
    int level, md::BATTLE_LEVEL_TYPE battleType) {
    monthCardSkipBattleEnergyEnough = true;
    md::CanEndBattleLevelByUseMonthCard request;
    request.set_level(level);
    request.set_levelmode(battleType);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CAN_END_BATTLE_LEVEL_BY_USE_MONTH_CARD>(request);
    if (reply) co_return *reply;

    if (reply.status == kNoEnergy || reply.status == Configs::ERROR_CODE_INSTANCE_TICKET_NOT_ENOGU) {
        monthCardSkipBattleEnergyEnough = false;
    }
    if (reply.status == kNoEnergy && battleType == md::BATTLE_LEVEL_TYPE_SIMPLE) ViewHelper::ShowEnergyNoEnoughHandle();
    co_return std::nullopt;
}

// The reply is awaited here rather than handed to a callback: every caller follows it the same way.
Task<> Launcher::UseMonthCardUpdateBattleResultReq(int level, md::BATTLE_LEVEL_TYPE battleType, bool isAd) {
    md::UseMonthCardUpdateBattleResult request;
    request.set_level(level);
    request.set_levelmode(battleType);
    request.set_usead(isAd);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_USE_MONTH_CARD_UPDATE_BATTLE_RESULT>(request);
    // An empty body skipped nothing: it shows no rewards, asks for no level data and reports no level's end.
    if (!reply || reply->ByteSizeLong() == 0) co_return;

    const bool isRuins = reply->levelmode() == md::BATTLE_LEVEL_TYPE_RUINS;
    Action onAd;
    if (isRuins && !isAd) onAd = [level] { ports::ShowRuinsVideoAd(level); };
    ViewHelper::showCommonRewardView(reply->rewardlist(), {}, onAd);
    if (isRuins) ports::RequestRuinsGiftPacks();
    if (reply->levelmode() == md::BATTLE_LEVEL_TYPE_SIMPLE) {
        lastBattleLevel = std::max(level, 1) - 1;
        // The battle tab redraws from this request's reply rather than asking for the same record again.
        GetUserBattleLevelDataReq();
    }
    EventDispatcher::Fire(kUseMonthCardUpdateBattleResult, reply->levelmode());
    const int levelType = ToInt(isRuins ? BattleMode::Ruins : BattleMode::Normal);
    TAManager::track(
        TAEvent::level_end,
        {{"level_id", level}, {"star_rating", 3}, {"level_state", kSkippedState}, {"level_type", levelType}});
}

}  // namespace wk
