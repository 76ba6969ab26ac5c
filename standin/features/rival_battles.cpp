// A raid on another player's base, with its replay.

#include <algorithm>

#include "config/tables/pvp_episode_config.h"
#include "config/tables/pvp_monster_config.h"
#include "config/tables/rank.h"
#include "proto/city/ctl_match.pb.h"
#include "proto/map.h"
#include "standin/features/battles.h"
#include "standin/features/profile.h"
#include "standin/features/raid_frames.h"
#include "standin/features/treasure_room.h"

namespace wk::standin {
namespace {

constexpr int kOnlyLevel = 1;

// TODO(plunder): the defender's own troops, talents, shield and score; loot and records.
constexpr int kTroopsPerSlot = 5;
const ItemRows kRaidLoot = {{items::kCoin, 300}};
constexpr int kRaidScoreWon = 30;
constexpr int kRaidScoreLost = 20;

/// How a raid began, for its replay.
struct RaidSetup {
    md::RankBattleReplayRsp replay;
    WK_STATE(RaidSetup, replay)
};

Player& BeginAgainst(Player& player, BattleKind kind, const std::string& enemyUid) {
    Require(enemyUid != player.Uid(), "不能挑战自己");
    BeginBattle(player, kind, kOnlyLevel).enemyUid = enemyUid;
    return Found(player.GetWorld().FindPlayer(enemyUid));
}

/// Each wave brings one more kind of troop.
void Garrison(md::AttackEnemyRsp& raid) {
    raid.mutable_commandposbuild()->set_buildlevel(1);
    md::CommandPostWaveData wave;
    int number = 0;
    for (const auto& troop : Configs::PvpMonsterConfig()) {
        if (!Configs::PvpEpisodeConfig().Contains(++number)) return;
        md::MonsterData& stats = *MapEntry(raid.mutable_monsterdatamap(), troop.PvpMonsterID).mutable_value();
        stats.set_monsterid(troop.PvpMonsterID);
        stats.set_monsterlevel(1);
        md::CommandPostSlotData& slot = *MapEntry(wave.mutable_commandpostslotdatamap(), number).mutable_value();
        slot.set_slotid(number);
        slot.set_monsterid(troop.PvpMonsterID);
        slot.set_selectnum(kTroopsPerSlot);
        MapPut(raid.mutable_commandpostdata()->mutable_wavedatamap(), number, wave);
    }
}

void StartRaid(Player& player, const md::AttackEnemy& request, md::AttackEnemyRsp& response) {
    BeginAgainst(player, BattleKind::Raid, request.enemyuid());
    response.set_battleroundid(player.State<RunningBattle>().roundId);
    *response.mutable_mybattlelinkdata() = LinkDataOf(player);
    Garrison(response);

    md::RankBattleReplayRsp& replay = player.GetWorld().Shared<RaidSetup>(response.battleroundid()).replay;
    replay.set_roundid(response.battleroundid());
    replay.set_version(1);
    *replay.mutable_attacklinkdata() = response.mybattlelinkdata();
    *replay.mutable_commandpostdata() = response.commandpostdata();
    *replay.mutable_monsterdatamap() = response.monsterdatamap();
    *replay.mutable_commandposbuild() = response.commandposbuild();
}

/// Moves the attacker's rank score, never below 0, into the highest rank it reaches; gives the change made.
int ScoreRaid(Player& player, bool won) {
    md::RoleInfo& role = player.Role();
    const int before = role.lvrankscore();
    role.set_lvrankscore(std::max(before + (won ? kRaidScoreWon : -kRaidScoreLost), 0));
    const Configs::RankItem* reached = nullptr;
    for (const auto& rank : Configs::Rank()) {
        if (rank.RankScore <= role.lvrankscore() && (!reached || rank.RankScore > reached->RankScore)) reached = &rank;
    }
    if (reached) role.set_lvrankid(reached->Id);
    return role.lvrankscore() - before;
}

void EndRaid(Player& player, const md::UpdateRankBattleResult& request, md::UpdateRankBattleResultRsp& response) {
    const bool won = request.result() == md::BATTLE_OUTCOME_VICTORY;
    const RunningBattle battle = EndBattle(player, BattleKind::Raid, kOnlyLevel, won, request.killmonsternummap());
    Require(battle.roundId == request.roundid(), "这场战斗已经结束");
    response.set_roundid(battle.roundId);
    response.set_damage(request.damage());
    response.set_additionrankscore(ScoreRaid(player, won));
    response.set_afterlvrankid(player.Role().lvrankid());
    response.set_afterlvrankscore(player.Role().lvrankscore());
    if (!won) return;
    *response.mutable_rewardlist() = player.Grant(kRaidLoot);
    AdmitToTreasureRoom(player, response);
}

void GetReplay(Player& player, const md::RankBattleReplay& request, md::RankBattleReplayRsp& response) {
    World& world = player.GetWorld();
    response = world.Shared<RaidSetup>(request.roundid()).replay;
    Require(!response.roundid().empty(), "");
    for (const auto& [serial, frame] : world.Shared<RaidFrames>(request.roundid()).bySerial) {
        *response.add_frames() = frame;
    }
}

}  // namespace

WK_STANDIN_FEATURE(RivalBattles) {
    routes.Handle<md::CMD_ATTACK_ENEMY>(StartRaid);
    routes.Handle<md::CMD_UPDATE_RANK_BATTLE_RESULT>(EndRaid);
    routes.Handle<md::CMD_RANK_BATTLE_REPLAY>(GetReplay);
}

}  // namespace wk::standin
