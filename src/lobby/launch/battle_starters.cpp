// The request that starts each mode, and the switch to the battle scene.

#include <algorithm>
#include <utility>

#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/round/slg_pvp_round_mgr.h"
#include "config/enums/system_function.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/launch/battle_setup.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "net/session/in_flight.h"
#include "net/session/socket_manager.h"
#include "proto/city/ctl_match.pb.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;

bool IsFighting() { return LogicSceneManager::Instance().CheckCurSceneIsFight(); }

/// A start's reply is awaited. The server holds one battle for a player, so a second start sent meanwhile (a team's
/// start notice as the player starts another mode) would replace there the battle that the first reply opens here.
InFlight<> starts;

/// Sends the request behind the waiting mask. False in a battle or while another start is awaited: nothing is sent.
template <md::CMD kId>
bool RequestStart(const RequestOf<kId>& request = {}, Delegate<const ReplyOf<kId>&> callback = {}) {
    if (IsFighting() || !starts.Send<kId>({}, request, std::move(callback))) return false;
    UIManager::OpenWindow(WindowModel::CommonWattingView);
    return true;
}

auto ReportingTo(Launcher::StartCallback callback) {
    return [callback](const AnyReply& reply) { callback(reply.message != nullptr, reply.status); };
}

/// The server expects none for the hero and weapon trials.
int FunctionIdOf(md::InstanceType type) {
    switch (type) {
        case md::InstanceTypeBackpack: return Configs::SYSTEM_FUNCTION_BACKPACKSYNTHESIS;
        case md::InstanceTypeCoin: return Configs::SYSTEM_FUNCTION_GOLDDUNGEON;
        case md::InstanceTypeCollectSystem: return Configs::SYSTEM_FUNCTION_COLLECTIBLESDUNGEON;
        case md::InstanceTypeRuinsSystem: return Configs::SYSTEM_FUNCTION_RUINS;
        default: return 0;
    }
}

}  // namespace

void Launcher::StartBattleLevel(int level, Delegate<const Reply<md::StartBattleLevelRsp>&> callBack,
                                md::BATTLE_LEVEL_TYPE battleType, const std::vector<std::string>& players,
                                const std::string& teamLeader) {
    md::StartBattleLevel request;
    request.set_level(level);
    request.set_battleleveltype(battleType);
    request.set_teamleader(teamLeader);
    request.mutable_players()->Add(players.begin(), players.end());
    if (players.empty()) request.add_players(LobbyPlayerDataManager::Instance().Uid());
    if (!RequestStart<md::CMD_START_BATTLE_LEVEL>(request, std::move(callBack))) return;
    // An index from 0; a typed level below 1 still points at the first level rather than at none (-1).
    lastBattleLevel = std::max(level, 1) - 1;
    lastLobbyBattleType = battleType == md::BATTLE_LEVEL_TYPE_HARD ? LobbyLevelType::Elite : LobbyLevelType::Normal;
}

void Launcher::StartChallengeBattle() { RequestStart<md::CMD_START_CHALLENGE_BATTLE>(); }

void Launcher::StartGuildBossBattle() { RequestStart<md::CMD_START_BATTLE_BOSS>(); }

void Launcher::StartBattleActivityBoss(int bossId) {
    md::StartBattleWorldBoss request;
    request.set_bossid(bossId);
    RequestStart<md::CMD_START_BATTLE_WORLD_BOSS>(request);
}

void Launcher::StartArenaBattle(const std::string& uid, int aiParam) {
    md::ArenaAttackEnemy request;
    request.set_enemyuid(uid);
    request.set_aiparam(aiParam);
    RequestStart<md::CMD_ARENA_ATTACK_ENEMY>(request);
}

void Launcher::StartSLGPVPBattle(const std::string& attackUid, StartCallback callback, bool isRevenge,
                                 const std::string& roundID) {
    if (IsFighting()) return;
    SlgPvpRoundMgr::enemyUid = attackUid;
    SlgPvpRoundMgr::isRevenge = isRevenge;
    md::AttackEnemy request;
    request.set_enemyuid(attackUid);
    request.set_isrevenge(isRevenge);
    request.set_roundids(roundID);
    RequestStart<md::CMD_ATTACK_ENEMY>(request, ReportingTo(std::move(callback)));
}

void Launcher::StartGuildPVPBattle(int difficultID, StartCallback callback) {
    md::ChallengeClanBattle request;
    request.set_challengedifficulty(difficultID);
    RequestStart<md::CMD_CHALLENGE_CLAN_BATTLE>(request, ReportingTo(std::move(callback)));
}

// Takes no callback: the start reply's handler does all that follows, and a callback here would never be called.
void Launcher::StartTranscriptionsBattle(md::InstanceType gameType, int level, bool isUseAd) {
    md::ChallengeInstance request;
    request.set_id(FunctionIdOf(gameType));
    request.set_gametype(gameType);
    request.set_level(level);
    request.set_isusead(isUseAd);
    RequestStart<md::CMD_CHALLENGE_INSTANCE>(request);
}

void Launcher::GetArenaRecordIsOverTimeReq(const std::string& roundId,
                                           Delegate<const Reply<md::GetArenaRecordIsOverTimeRsp>&> callBack) {
    md::GetArenaRecordIsOverTime request;
    request.set_roundid(roundId);
    SocketManager::SendPbMsg<md::CMD_GET_ARENA_RECORD_IS_OVER_TIME>(request, std::move(callBack));
}

Task<> Launcher::StartBattle(BattleMode battleMode, std::string battleRoundId,
                             std::shared_ptr<const BattleSaveData> saveData) {
    lastBattleTime = ServerManager::ServerTime();
    curBattleType = battleMode;
    try {
        UIManager::CloseWindow(WindowModel::CommonWattingView);
        co_await UIManager::OpenWindow(WindowModel::UILoadingView);
        // A return to login has closed it while it was loading.
        if (!UIManager::IsOpen(WindowModel::UILoadingView)) co_return AbandonLaunch();
        co_await LogicSceneManager::Instance().ChangeScene(SceneType::Battle,
                                                           {BattleStartData{battleRoundId, saveData, battleMode}});
    } catch (...) {
        AbandonLaunch();
        throw;
    }
    lastBattleType = BattleModelToBattleLevelType(battleMode);
}

md::BATTLE_LEVEL_TYPE Launcher::BattleModelToBattleLevelType(BattleMode mode) {
    using enum BattleMode;
    switch (mode) {
        case Normal: return md::BATTLE_LEVEL_TYPE_SIMPLE;
        case Challenge: return md::BATTLE_LEVEL_TYPE_CHALLENGE;
        case Elite:
        case TeamElite: return md::BATTLE_LEVEL_TYPE_HARD;
        case GuildBoss: return md::BATTLE_LEVEL_TYPE_BOSS;
        case Arena: return md::BATTLE_LEVEL_TYPE_ARENA;
        case SLGPVP:
        case SLGPVPPlayBack: return md::BATTLE_LEVEL_TYPE_RANK;
        case WorldBoss: return md::BATTLE_LEVEL_TYPE_WORLD_BOSS;
        case Bag: return md::BATTLE_LEVEL_TYPE_BACKPACK;
        case GoldRush: return md::BATTLE_LEVEL_TYPE_COIN;
        case HeroTrial: return md::BATTLE_LEVEL_TYPE_HERO;
        case WeaponTrial: return md::BATTLE_LEVEL_TYPE_WEAPON;
        case GuildPVP: return md::BATTLE_LEVEL_TYPE_CLAN_BATTLE;
        case CollectionTrial: return md::BATTLE_LEVEL_TYPE_COLLECT_SYSTEM;
        case Ruins: return md::BATTLE_LEVEL_TYPE_RUINS;
        case None:
        case ArenaNew: break;
    }
    return md::BATTLE_LEVEL_TYPE_UNKNOWN;
}

}  // namespace wk
