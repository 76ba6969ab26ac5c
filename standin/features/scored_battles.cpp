// The battles that are scored rather than won: the world boss. The guild's boss and war are in guild.cpp and
// guild_war.cpp.

#include <algorithm>

#include "config/tables/challenge_mode_entry.h"
#include "config/tables/world_boss.h"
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

}  // namespace

WK_STANDIN_FEATURE(ScoredBattles) {
    routes.Handle<md::CMD_START_BATTLE_WORLD_BOSS>(StartWorldBoss);
    routes.Handle<md::CMD_UPDATE_BATTLE_WORLD_BOSS_RESULT>(EndWorldBoss);
}

}  // namespace wk::standin
