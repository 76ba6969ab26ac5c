/*
 * Turns the state of the running battle into requests to the server, and judges its stars and
 * victory. Send picks one builder by mode; the small helpers for stars, outcome, time and kills
 * keep the builders' values alike. The builders read live battle data when called, so they must
 * run while the battle still stands. Reports are sent without waiting for an answer. The backpack
 * wave and the task kills go out through calls of their own, apart from Send.
 */
#include "battle/view/result/battle_report.h"

#include "battle/actors/map_obj.h"
#include "battle/actors/mercenary.h"
#include "battle/battle_scene_data.h"
#include "battle/query/battle_helper.h"
#include "battle/round/arena_round.h"
#include "battle/round/bag_round.h"
#include "battle/round/boss_round.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/round/slg_pvp_round_mgr.h"
#include "battle/round/trial_round.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_data.h"
#include "battle/view/current_battle.h"
#include "config/enums/task_behavior.h"
#include "config/enums/task_condition.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::BattleReport {
namespace {

using CurrentBattle::IsMode;
using CurrentBattle::Level;
using CurrentBattle::Round;

constexpr int kAllKillsBehavior = Configs::TASK_BEHAVIOR_TOTAL_DEFEAT_MONSTER;
constexpr int kSkillKillsBehavior = Configs::TASK_BEHAVIOR_DEFEAT_MONSTER;
constexpr int kSkillJudgement = Configs::TASK_CONDITION_CONFIRM_SKILL;

float WallRate() {
    const WallData& wall = CurrentBattle::Map().wallData;
    // A wall without a maximum would divide by zero and earn three stars; it counts as fallen.
    return wall.maxWallHp > 0 ? static_cast<float>(wall.wallHp) / static_cast<float>(wall.maxWallHp) : 0;
}

// Outside the trials StarsOfWin gives at least one star even for a fallen wall, so a defeat is set
// to 0 before it is asked. The cast needs the enum's values to equal the star counts.
md::BATTLE_RESULT Stars(bool isWin) { return static_cast<md::BATTLE_RESULT>(isWin ? StarsOfWin() : 0); }
md::BATTLE_OUTCOME Outcome(bool isWin) { return isWin ? md::BATTLE_OUTCOME_VICTORY : md::BATTLE_OUTCOME_DEFEAT; }
int BattleTime() { return Truncate(BattleRound::curRoundTime()); }
int KillScore() { return LobbyCollectionTrialManager::GetTotalScore(BattleRound::killMonsterDic); }

// Takes BattleRound's own kills unless given others, as SendGuildWar does for each attribute.
void PutKills(ProtoMap<md::Int32Int32Entry>* out, const OrderedMap<int, int>& kills = BattleRound::killMonsterDic) {
    for (const auto& [monsterId, count] : kills) MapPut(out, monsterId, count);
}

/// Damage is recorded by the mask of a hit's attributes, and counts under each of them.
void AddAttributeDamage(md::CompetitionStatData& stat, const OrderedMap<int, int64_t>& damageByMask) {
    for (const auto& [mask, damage] : damageByMask) {
        // Each set bit from Ice upwards is one attribute, and the loop ends once no higher bit is
        // left. A hit of 100 with two such bits adds 100 to both, so the entries may sum to more
        // than the damage dealt.
        for (int attribute = static_cast<int>(AttackAttr::Ice); (mask >> attribute) > 0; ++attribute) {
            if ((mask >> attribute & 1) == 0) continue;
            // Different masks can share a bit, as 4 and 12 do, so damage is added to the entry
            // instead of replacing it.
            auto& entry = MapEntry(stat.mutable_attributedamagestatmap(), attribute);
            entry.set_value(entry.value() + damage);
        }
    }
}

void SendLevel(bool isWin) {
    md::UpdateBattleLevelResult request;
    request.set_level(Level().levelNum);
    request.set_result(Stars(isWin));
    request.set_battletime(BattleTime());
    request.set_blood(WallRate());
    request.set_ismidquit(BattleRound::isMidQuit);
    PutKills(request.mutable_killmonstermap());
    request.set_score(KillScore());
    for (const auto& hero : PlayerMgr::heroList) request.add_players(hero->GetPlayerUid());
    // Team elite levels count as hard here too, since only the normal mode is told apart.
    request.set_battleleveltype(IsMode(BattleMode::Normal) ? md::BATTLE_LEVEL_TYPE_SIMPLE : md::BATTLE_LEVEL_TYPE_HARD);
    if (isWin) request.set_battleresulttime(BattleTime());
    // A normal level is fought by the local player's hero alone, so its damage is the whole hero side of the stat.
    if (IsMode(BattleMode::Normal)) {
        md::CompetitionStatData& stat = *request.mutable_competitionstat();
        PutKills(stat.mutable_killmonstermap());
        OrderedMap<int, int64_t> damageByMask;
        for (const auto& mercenary : PlayerMgr::mercenaryList)
            BattleHelper::CombinePlayerAndMenDic(damageByMask, mercenary->battleCharacterData->attruibuteDmgDic);
        BattleHelper::CombinePlayerAndMenDic(damageByMask,
                                             CurrentBattle::MainHero().battleCharacterData->attruibuteDmgDic);
        AddAttributeDamage(stat, damageByMask);
    }
    SocketManager::SendPbMsg<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(request);
}

void SendChallenge(bool isWin) {
    md::UpdateChallengeBattleResult request;
    // The start is worked back from the level reached: level 25 after 5 challenge levels gives 20.
    request.set_startlevel(Level().levelNum - Level().challengeLevelNum);
    request.set_endlevel(Level().levelNum);
    request.set_result(Stars(isWin));
    request.set_battletime(BattleTime());
    request.set_ismidquit(BattleRound::isMidQuit);
    PutKills(request.mutable_killmonstermap());
    request.set_score(KillScore());
    SocketManager::SendPbMsg<md::CMD_UPDATE_CHALLENGE_BATTLE_RESULT>(request);
}

void SendGuildBoss() {
    md::UpdateBattleBossResult request;
    request.set_damage(Round<BossRound>().bossTakesDamage);
    SocketManager::SendPbMsg<md::CMD_UPDATE_BATTLE_BOSS_RESULT>(request);
}

void SendWorldBoss() {
    md::UpdateBattleWorldBossResult request;
    request.set_bossid(Round<BossRound>().bossId);
    request.set_damage(Round<BossRound>().bossTakesDamage);
    request.set_gametime(BattleTime());
    SocketManager::SendPbMsg<md::CMD_UPDATE_BATTLE_WORLD_BOSS_RESULT>(request);
}

void SendRaid(bool isWin) {
    md::UpdateRankBattleResult request;
    request.set_roundid(BattleRound::battleRoundId);
    request.set_enemyuid(SlgPvpRoundMgr::enemyUid);
    request.set_result(Outcome(isWin));
    request.set_damage(Truncate<int64_t>(CurrentBattle::Record().totalDmge));
    PutKills(request.mutable_killmonsternummap());
    request.set_isrevenge(SlgPvpRoundMgr::isRevenge);
    SocketManager::SendPbMsg<md::CMD_UPDATE_RANK_BATTLE_RESULT>(request);
}

void SendInstance(int id, md::InstanceType type, bool isWin) {
    md::UpdateInstanceResult request;
    request.set_id(id);
    request.set_gametype(type);
    request.set_level(BattleSceneData::curLevelNum);
    request.set_gametime(BattleTime());
    request.set_battleoutcome(Outcome(isWin));
    PutKills(request.mutable_killmonsternummap());
    // The backpack mode reports the wave it reached, packed as the bytes of a message of its own,
    // and no stars or score. Whoever reads resultdata must parse it as ResultDataBackpack.
    if (IsMode(BattleMode::Bag)) {
        md::ResultDataBackpack backpack;
        backpack.set_wave(Round<BagRound>().nowStage);
        request.set_resultdata(backpack.SerializeAsString());
    } else {
        request.set_battleresult(Stars(isWin));
        request.set_score(KillScore());
    }
    SocketManager::SendPbMsg<md::CMD_UPDATE_INSTANCE_RESULT>(request);
}

void SendGuildWar() {
    const auto& round = Round<GuildPvpRound>();
    md::ChallengeClanBattleResult request;
    request.set_challengedifficulty(GuildPvpRoundMgr::ChallengeDifficulty);
    request.set_score(FloorToInt(round.TotalScore()));
    // Kills are nested by attribute and then by monster: attribute 2 with 3 kills of monster 7
    // becomes an entry 2 that holds 7 and 3.
    for (const auto& [attribute, kills] : round.KillMonsterDic) {
        PutKills(MapEntry(request.mutable_killdatamap(), attribute).mutable_value()->mutable_killdatamap(), kills);
    }
    SocketManager::SendPbMsg<md::CMD_CHALLENGE_CLAN_BATTLE_RESULT>(request);
}

}  // namespace

int StarsOfWin() {
    // A round that is no trial yields null here and is judged by its wall. A trial's own count of
    // 0 is what IsWon takes as a loss.
    if (const auto* trial = BattleRound::Round<TrialRound>()) return trial->GetNowStar();
    const float rate = WallRate();
    // Only a full wall earns three stars: 0.49 gives one, 0.5 and 0.99 give two, 1 gives three.
    return rate < 0.5f ? 1 : (rate < 1 ? 2 : 3);
}

// Stars cannot decide the other modes, because the wall measure never falls below one.
bool IsWon(bool hasHeldOut) { return BattleRound::Round<TrialRound>() ? StarsOfWin() > 0 : hasHeldOut; }

void Send(bool isWin) {
    using enum BattleMode;
    // There is no default, so a mode without a case would send nothing, as the last three do.
    switch (CurrentBattle::Mode()) {
        case Normal:
        case Elite:
        case TeamElite: return SendLevel(isWin);
        case Challenge: return SendChallenge(isWin);
        case GuildBoss: return SendGuildBoss();
        case WorldBoss: return SendWorldBoss();
        case Arena: return SendArenaUpdateBattleResultReq();
        case SLGPVP: return SendRaid(isWin);
        case GuildPVP: return SendGuildWar();
        case Bag: return SendInstance(101223, md::InstanceTypeBackpack, isWin);
        case GoldRush: return SendInstance(101224, md::InstanceTypeCoin, isWin);
        case HeroTrial: return SendInstance(101225, md::InstanceTypeHero, isWin);
        case WeaponTrial: return SendInstance(101226, md::InstanceTypeWeapon, isWin);
        case CollectionTrial: return SendInstance(101227, md::InstanceTypeCollectSystem, isWin);
        case Ruins: return SendInstance(101228, md::InstanceTypeRuinsSystem, isWin);
        case None:
        case SLGPVPPlayBack:
        case ArenaNew: return;
    }
}

void SendArenaUpdateBattleResultReq() {
    // Quitting overturns the verdict.
    const bool isQuit = BattleRound::isMidQuit;
    md::ArenaUpdateBattleResult request;
    request.set_roundid(BattleRound::battleRoundId);
    request.set_ismidquit(isQuit);
    // The winner comes from ArenaRoundMgr, so no verdict is passed in. With winner 7 and loser 9,
    // a battle that was quit is sent with 9 as winner and 7 as loser.
    request.set_winneruid(isQuit ? ArenaRoundMgr::loserUid : ArenaRoundMgr::winUid);
    request.set_loseruid(isQuit ? ArenaRoundMgr::winUid : ArenaRoundMgr::loserUid);
    SocketManager::SendPbMsg<md::CMD_ARENA_UPDATE_BATTLE_RESULT>(request);
}

void SendBackpackWave() {
    // Carries the bag round's own wave record, so it belongs in a bag round only; the mode's final
    // result goes through SendInstance.
    md::UpdateBackpackWave request;
    *request.mutable_updatebackpackdata() = Round<BagRound>().WaveRecord();
    SocketManager::SendPbMsg<md::CMD_UPDATE_BACKPACK_WAVE>(request);
}

void SendKills() {
    md::ReportTask request;
    const auto add = [&request](int behavior, int kills) {
        md::ReportTaskInfo* entry = request.add_reportlist();
        entry->set_behaviorid(behavior);
        entry->set_process(kills);
        return entry;
    };
    add(kAllKillsBehavior, Level().killedMonsNum);
    // Two skills make three entries in the one request: the total without a judgement, then one
    // for each skill naming it. Skills without kills are sent too, with 0.
    for (const auto& skill : CurrentBattle::Skills().skillList) {
        md::Judgement* judgement = add(kSkillKillsBehavior, skill->skillData->totalKilledMonsNum)->add_judgement();
        judgement->set_judgeid(kSkillJudgement);
        judgement->set_judgevalue(ToInt(skill->skillID));
    }
    SocketManager::SendPbMsg<md::CMD_REPORT_TASK>(request);
}

}  // namespace wk::BattleReport
