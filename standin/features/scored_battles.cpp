// The battles that are scored rather than won: the world boss and the guild war. The guild's boss is in guild.cpp.

#include <algorithm>

#include "config/tables/challenge_mode_entry.h"
#include "config/tables/clan_pvplv.h"
#include "config/tables/world_boss.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "proto/map.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

struct BossFightsToday {
    int world = 0;
    WK_STATE(BossFightsToday, world)
};

void CountFight(int& fights, int allowed) { Require(fights++ < allowed, "今日挑战次数已用完"); }

const Configs::WorldBossItem& WorldBossOf(int bossId) {
    return Found(Configs::WorldBoss().FindIf([bossId](const auto& row) { return row.BossID == bossId && row.IsOpen; }));
}

// TODO(world-boss): opening hours, bought tries and the damage ranking.
void StartWorldBoss(Player& player, const md::StartBattleWorldBoss& request, md::StartBattleWorldBossRsp& response) {
    const auto& boss = WorldBossOf(request.bossid());
    CountFight(player.Daily<BossFightsToday>().world, boss.ChallengeTimes);
    BeginBattle(player, BattleKind::WorldBoss, boss.LevelID);
    response.set_bossid(boss.BossID);
    *response.mutable_battlelinkdata() = LinkDataOf(player);

    std::vector<int> modifiers;
    for (const auto& row : Configs::ChallengeModeEntry()) {
        if (row.IsActiveInWorldBoss) modifiers.push_back(row.ID);
    }
    if (modifiers.empty()) return;
    const int today = modifiers[static_cast<size_t>(player.GetClock().Today()) % modifiers.size()];
    md::BossEntry& entry = *MapEntry(response.mutable_bossentrymap(), today).mutable_value();
    entry.set_entryid(today);
    entry.set_entrylv(1);
}

void EndWorldBoss(Player& player, const md::UpdateBattleWorldBossResult& request,
                  md::UpdateBattleWorldBossResultRsp& response) {
    const auto& boss = WorldBossOf(request.bossid());
    EndBattle(player, BattleKind::WorldBoss, boss.LevelID, true);
    response.set_damage(request.damage());
    *response.mutable_rewardlist() = player.Grant(boss.Rewards);
}

// TODO(guild): the war's membership, tries, map of the day, donation bonus and score.
void StartGuildWar(Player& player, const md::ChallengeClanBattle& request, md::ChallengeClanBattleRsp& response) {
    const auto& difficulty = Found(Configs::ClanPVPLV().Find(request.challengedifficulty()));
    BeginBattle(player, BattleKind::GuildWar, difficulty.Id);
    response.set_challengedifficulty(difficulty.Id);
    response.set_challengeid(difficulty.ClanPVPIDs[0]);
    response.set_levelratio(difficulty.ScoreRatio);
    response.set_starttime(player.Now());
    *response.mutable_battlelinkdata() = LinkDataOf(player);
}

void EndGuildWar(Player& player, const md::ChallengeClanBattleResult& request, md::ChallengeClanBattleResultRsp&) {
    KillCounts kills;
    for (const auto& byBuff : request.killdatamap()) kills.MergeFrom(byBuff.value().killdatamap());
    EndBattle(player, BattleKind::GuildWar, request.challengedifficulty(), true, kills);
}

}  // namespace

WK_STANDIN_FEATURE(ScoredBattles) {
    routes.Handle<md::CMD_START_BATTLE_WORLD_BOSS>(StartWorldBoss);
    routes.Handle<md::CMD_UPDATE_BATTLE_WORLD_BOSS_RESULT>(EndWorldBoss);
    routes.Handle<md::CMD_CHALLENGE_CLAN_BATTLE>(StartGuildWar);
    routes.Handle<md::CMD_CHALLENGE_CLAN_BATTLE_RESULT>(EndGuildWar);
}

}  // namespace wk::standin
