// From each mode's start reply to the battle's records.

#include <algorithm>

#include "battle/battle_scene_data.h"
#include "battle/data/battle_character_data.h"
#include "battle/data/wall_data.h"
#include "battle/round/arena_round.h"
#include "battle/round/boss_round.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/round/slg_pvp_round_mgr.h"
#include "config/enums/error_code.h"
#include "config/tables/clan_boss_level.h"
#include "config/tables/world_boss.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "lobby/launch/battle_setup.h"
#include "lobby/launch/launch_ports.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/levels/lobby_challenge_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/city/ctl_match.pb.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;
using LinkData = md::CommonPlayerBattleLinkData;

/// A launch that was never reset stops counting after this long.
constexpr int64_t kLaunchGuardSeconds = 86400;

void CloseMask() { UIManager::CloseWindow(WindowModel::CommonWattingView); }

/// A battle is running or on its way, so a start reply can only be a late or repeated one.
bool IsLaunched() {
    return LogicSceneManager::Instance().CheckCurSceneIsFight() ||
           ServerManager::ServerTime() - Launcher::lastBattleTime < kLaunchGuardSeconds;
}

template <class Entries, class Value>
void CopyMap(const Entries& entries, OrderedMap<int, Value>& map) {
    map.clear();
    for (const auto& entry : entries) map[entry.key()] = entry.value();
}

template <class List, class Value>
void CopyList(const List& list, std::vector<Value>& vector) {
    vector.assign(list.begin(), list.end());
}

void Launch(BattleMode mode, int level, const LinkData& link, const std::string& roundId = {}) {
    BattleSceneData::curLevelNum = level;
    Launcher::SetAllBattleNeedAttributes(mode, link);
    Launcher::StartBattle(mode, roundId);
}

void OnStartBattleLevelRsp(const md::StartBattleLevelRsp& reply) {
    const auto& players = reply.playersbattlelinkdata();
    BattleSceneData::curLevelNum = reply.level();
    // Without a participant the battle would start with no combat record to fight with.
    if (reply.level() < 1 || players.empty()) return;

    BattleMode mode = BattleMode::Normal;
    if (reply.battleleveltype() == md::BATTLE_LEVEL_TYPE_HARD) {
        mode = players.size() < 2 ? BattleMode::Elite : BattleMode::TeamElite;
    }
    if (reply.has_competitiondetail()) {
        CopyList(reply.competitiondetaillist(), Launcher::nowCompetitionRankDetail.emplace());
    }
    for (const LinkData& link : players) Launcher::SetAllBattleNeedAttributes(mode, link);
    Launcher::StartBattle(mode, reply.battleroundid());
    Log::LogWarning("战斗模式:{0}", EnumName(mode));
}

void OnStartChallengeBattleRsp(const md::StartChallengeBattleRsp& reply) {
    if (!reply.has_battlelinkdata()) return;
    Launch(BattleMode::Challenge, LobbyChallengeManager::Instance().StartFloor(), reply.battlelinkdata());
}

void OnStartGuildBossBattleRsp(const md::StartBattleBossRsp& reply) {
    if (!reply.has_battlelinkdata()) return;
    const int level = ports::GuildBossLevelId();
    // The level's own row is what the battle loads; a boss row that shares the number proves nothing.
    if (!Configs::ClanBossLevel().Contains(level)) return Log::LogError("BOSS关卡ID错误{0}", level);
    Launch(BattleMode::GuildBoss, level, reply.battlelinkdata());
}

void OnStartBattleWorldBossRsp(const md::StartBattleWorldBossRsp& reply) {
    if (!reply.has_battlelinkdata()) return;
    const auto* boss = Configs::WorldBoss().FindIf([&](const auto& row) { return row.BossID == reply.bossid(); });
    // The boss's id is not kept: the round takes its boss from the level's own row.
    CopyMap(reply.bossentrymap(), WorldBossRoundMgr::conditionsMap);
    Launch(BattleMode::WorldBoss, boss ? boss->LevelID : 1, reply.battlelinkdata());
}

void OnArenaAttackEnemyRsp(const md::ArenaAttackEnemyRsp& reply) {
    // The profiles are needed too: without them the versus panels and the loser's uid would be blank.
    if (!reply.has_mybattlelinkdata() || !reply.has_enemyroleinfo() || !reply.has_myrolebaseinfo() ||
        !reply.has_enemyrolebaseinfo()) {
        return UIManager::CloseWindow(WindowModel::ArenaLoadingView);
    }
    const std::string& ownUid = reply.myrolebaseinfo().roleinfo().uid();
    ArenaRoundMgr::localRoleBaseInfo = reply.myrolebaseinfo();
    ArenaRoundMgr::enemyRoleBaseInfo = reply.enemyrolebaseinfo();
    ArenaRoundMgr::winUid = reply.winneruid();
    ArenaRoundMgr::loserUid = reply.winneruid() == ownUid ? reply.enemyrolebaseinfo().roleinfo().uid() : ownUid;
    ArenaRoundMgr::DealFightFrame(reply.frames());

    // The versus screen closes with the lobby's other windows.
    BattleSceneData::curLevelNum = 1;
    Launcher::SetAllBattleNeedAttributes(BattleMode::Arena, reply.mybattlelinkdata());
    Launch(BattleMode::Arena, 1, reply.enemyroleinfo(), reply.battleroundid());
}

bool HasDefenders(const md::CommandPostData& post) {
    return std::ranges::any_of(post.wavedatamap(), [](const auto& wave) {
        return std::ranges::any_of(wave.value().commandpostslotdatamap(), [](const auto& slot) {
            return slot.value().monsterid() > 0 && slot.value().selectnum() > 0;
        });
    });
}

/// A raid or its replay, whose replies name the base alike. False when the base has nothing to fight with. Not a
/// member of the launcher: only these two replies call it, each passing its reply in place of the nine parts it holds.
template <class Raid>
bool DoStartSLGPVPBattle(BattleMode mode, const Raid& raid, const std::string& roundId, const LinkData& attacker) {
    SlgPvpRoundMgr::baseLv = raid.has_commandposbuild() ? raid.commandposbuild().buildlevel() : 1;
    if (!raid.has_commandposbuild() || !HasDefenders(raid.commandpostdata())) return false;

    CopyMap(raid.monsterdatamap(), SlgPvpRoundMgr::monsterDataMap);
    CopyMap(raid.commandpostdata().wavedatamap(), SlgPvpRoundMgr::monsterAllocDataDic);
    SlgPvpRoundMgr::RefreshMonsterInfos();
    CopyList(raid.mytalentlist(), SlgPvpRoundMgr::myTalentList);
    CopyList(raid.enemytalentlist(), SlgPvpRoundMgr::enemyTalentList);
    CopyList(raid.skillcardsetlist(), SlgPvpRoundMgr::skillCards);
    Launch(mode, 1, attacker, roundId);
    return true;
}

/// The report of a raid on a base with nothing to fight with, its reply awaited here in place of a callback: a
/// refused or unreadable one opens nothing, and the player stays in the lobby.
Task<> WinRaidWithoutFight(std::string roundId) {
    md::UpdateRankBattleResult request;
    request.set_roundid(roundId);
    request.set_enemyuid(SlgPvpRoundMgr::enemyUid);
    request.set_isrevenge(SlgPvpRoundMgr::isRevenge);
    request.set_result(md::BATTLE_OUTCOME_VICTORY);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_UPDATE_RANK_BATTLE_RESULT>(request);
    if (reply) UIManager::OpenWindow(WindowModel::BattleTrophiesQuickSummaryView, {*reply});
}

void OnStartSLGPVPBattleRsp(const md::AttackEnemyRsp& reply) {
    const int64_t now = ServerManager::ServerTime();
    for (const int64_t end : {reply.freebattleprotectendtime(), reply.protectendtime()}) {
        if (end == 0 || end < now) continue;
        return ViewHelper::showTipView("该玩家保护时间剩余" + TimeUtils::FormatSecondToHHMMSS(end - now));
    }
    if (!DoStartSLGPVPBattle(BattleMode::SLGPVP, reply, reply.battleroundid(), reply.mybattlelinkdata())) {
        WinRaidWithoutFight(reply.battleroundid());
    }
    UIManager::CloseWindow(WindowModel::PlunderDefendRecordView);
}

BattleMode ModeOf(md::InstanceType type) {
    switch (type) {
        case md::InstanceTypeBackpack: return BattleMode::Bag;
        case md::InstanceTypeCoin: return BattleMode::GoldRush;
        case md::InstanceTypeHero: return BattleMode::HeroTrial;
        case md::InstanceTypeWeapon: return BattleMode::WeaponTrial;
        case md::InstanceTypeCollectSystem: return BattleMode::CollectionTrial;
        case md::InstanceTypeRuinsSystem: return BattleMode::Ruins;
        // A battle of no mode would have no rules to play by: the launch is abandoned instead.
        default: throw Error(fmt::format("instance type {} has no battle mode", static_cast<int>(type)));
    }
}

void OnStartTranscriptionsBattleRsp(const md::ChallengeInstanceRsp& reply) {
    const BattleMode mode = ModeOf(reply.gametype());
    if (mode != BattleMode::Bag) return Launch(mode, reply.level(), reply.battlelinkdata());
    // Its `ChallengeData` (`md::ChallengeDataBackPack`) stays undecoded: the level is the reply's, the coins the
    // table's.
    BattleSceneData::curLevelNum = reply.level();
    Launcher::SetBagBattleNeedAttributes(reply.battlelinkdata());
    Launcher::StartBattle(mode);
}

void OnStartGuildPVPBattleRsp(const md::ChallengeClanBattleRsp& reply) {
    if (!reply.has_battlelinkdata() || reply.challengeid() == 0) return;
    GuildPvpRoundMgr::ChallengeID = reply.challengeid();
    GuildPvpRoundMgr::ChallengeDifficulty = reply.challengedifficulty();
    GuildPvpRoundMgr::AttackAddRate = static_cast<float>(reply.damageincrease());
    GuildPvpRoundMgr::ScoreRatio = reply.levelratio();
    Launch(BattleMode::GuildPVP, BattleSceneData::curLevelNum, reply.battlelinkdata());
}

void OfferEnergy(int status) {
    if (status == Configs::ERROR_CODE_BATTLE_LEVEL_ENERY_NO_ENOUGH) ViewHelper::ShowEnergyNoEnoughHandle();
}

/// The gate that every start reply passes before its mode's set-up. A reply that is ignored, or lacks what its mode
/// needs, leaves the mask to its own time-out. `launchFirst` looks at the battle and the guard before the status.
template <md::CMD kId>
void OnStartReply(void (*setUp)(const ResponseOf<kId>&), Delegate<int> onRefused = {}, bool launchFirst = false) {
    SocketManager::RegisteReplyHandler<kId>([setUp, onRefused, launchFirst](const ReplyOf<kId>& reply) {
        if (launchFirst && IsLaunched()) return;
        if (!reply) {
            CloseMask();
            return onRefused(reply.status);
        }
        if (!IsLaunched() && !Guarded([&] { setUp(*reply); })) AbandonLaunch();
    });
}

}  // namespace

/// A launch that failed part-way is undone, or its guard would ignore every start reply for a day.
void AbandonLaunch() {
    Launcher::lastBattleTime = 0;
    BattleCharacterDataMgr::OnDestroy();
    BattleWallDataMgr::OnDestroy();
    using enum WindowModel;
    for (const WindowModel window : {CommonWattingView, ArenaLoadingView, UILoadingView})
        UIManager::CloseWindow(window);
}

void Launcher::ListenToStartReplies() {
    OnStartReply<md::CMD_START_BATTLE_LEVEL>(OnStartBattleLevelRsp, &OfferEnergy);
    OnStartReply<md::CMD_START_CHALLENGE_BATTLE>(OnStartChallengeBattleRsp, &OfferEnergy);
    OnStartReply<md::CMD_START_BATTLE_BOSS>(OnStartGuildBossBattleRsp);
    OnStartReply<md::CMD_START_BATTLE_WORLD_BOSS>(OnStartBattleWorldBossRsp);
    OnStartReply<md::CMD_ARENA_ATTACK_ENEMY>(OnArenaAttackEnemyRsp,
                                             [] { UIManager::CloseWindow(WindowModel::ArenaLoadingView); });
    OnStartReply<md::CMD_ATTACK_ENEMY>(OnStartSLGPVPBattleRsp);
    OnStartReply<md::CMD_CHALLENGE_INSTANCE>(OnStartTranscriptionsBattleRsp);
    OnStartReply<md::CMD_CHALLENGE_CLAN_BATTLE>(OnStartGuildPVPBattleRsp, {}, true);
}

Task<> Launcher::StartSLVBattleRoundPlayback(std::string roundId) {
    if (roundId.empty()) co_return Log::LogInfo("StartSLVBattleRoundPlayback RoundId为空");
    UIManager::OpenWindow(WindowModel::CommonWattingView);
    md::RankBattleReplay request;
    request.set_roundid(roundId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_RANK_BATTLE_REPLAY>(request);

    bool started = false;
    const auto setUp = [&] {
        CopyList(reply->frames(), slgPlaybackFrameList);
        started = DoStartSLGPVPBattle(BattleMode::SLGPVPPlayBack, *reply, reply->roundid(), reply->attacklinkdata());
    };
    // A replay whose data cannot be set up is logged and abandoned, and ends in the same message as one refused.
    if (reply && !Guarded(setUp)) AbandonLaunch();
    CloseMask();
    if (!started) UIManager::OpenWindow(WindowModel::CommonMsgView, {"无法回放！"});
}

}  // namespace wk
