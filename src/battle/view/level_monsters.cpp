/*
 * Turns the running battle's mode and level into monster ids by looking up config tables. One
 * generic row lookup serves the tables, and the modes with a boss entry append its monster after
 * the row's own list. Nothing is cached here: each call reads the current level or floor again, so
 * a caller asks anew when the floor changes.
 */
#include "battle/view/level_monsters.h"

#include "battle/battle_scene_data.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/view/current_battle.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/challenge_mode.h"
#include "config/tables/challenge_monster_config.h"
#include "config/tables/clan_boss_level.h"
#include "config/tables/clan_pvp.h"
#include "config/tables/collection_dungeon_config.h"
#include "config/tables/elite_episode_config.h"
#include "config/tables/episode_ab_text_config.h"
#include "config/tables/episode_config.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "config/tables/world_boss_level.h"
#include "lobby/player/ab_test_manager.h"

namespace wk {
namespace {

constexpr size_t kFloorMonstersShown = 3;

// The default key is evaluated at each call, so it is the level number of that moment. Tables
// keyed by something else pass their own key.
std::vector<int> Listed(const auto& table, int key = BattleSceneData::curLevelNum) {
    const auto* row = table.Find(key);
    // A level the table does not list announces no monsters rather than closing the handbook.
    return row ? std::vector<int>(row->MonsterInfo) : std::vector<int>();
}

// A floor's list is keyed by the floor's spawn id, not by the level number.
std::vector<int> FloorMonsterIds() {
    return Listed(Configs::ChallengeMonsterConfig(), CurrentBattle::Level().challengeCurLevelSpawnMonsID);
}

/// A boss entry is [second, monster, ...].
std::vector<int> WithBoss(std::vector<int> ids, const Configs::Array<int>& boss) {
    // A level without a boss entry adds none.
    if (boss.size() > 1) ids.push_back(boss[1]);
    return ids;
}

/// The boss entry of the running level's row, where its table holds a list of them; none without a row.
Configs::Array<int> FirstBossOf(const auto& table) {
    const auto* row = table.Find(BattleSceneData::curLevelNum);
    // Two steps can come up empty, a missing row and an empty list; both give an empty entry,
    // which WithBoss passes over.
    return row ? row->BossConfig.ValueOr(0, {}) : Configs::Array<int>();
}

std::vector<int> ListedWithBoss(const auto& table) { return WithBoss(Listed(table), FirstBossOf(table)); }

// Two tables under two keys: the monsters come from the floor's spawn id, the boss from the level
// number. Here BossConfig is itself the one entry, so FirstBossOf does not fit.
std::vector<int> ChallengeMonsterIds() {
    const auto* level = Configs::ChallengeMode().Find(BattleSceneData::curLevelNum);
    return WithBoss(FloorMonsterIds(), level ? level->BossConfig : Configs::Array<int>());
}

}  // namespace

std::vector<int> LevelMonsterIds() {
    using enum BattleMode;
    switch (CurrentBattle::Mode()) {
        case Challenge: return ChallengeMonsterIds();
        case Elite:
        case TeamElite: return Listed(Configs::EliteEpisodeConfig());
        case GuildBoss: return ListedWithBoss(Configs::ClanBossLevel());
        case WorldBoss: return ListedWithBoss(Configs::WorldBossLevel());
        case Bag: return Listed(Configs::BackpackMode());
        case GoldRush: return Listed(Configs::GoldDungeonConfig());
        case HeroTrial: return Listed(Configs::HeroDungeonConfig());
        case WeaponTrial: return Listed(Configs::WeaponDungeonConfig());
        // Keyed by the round's challenge id instead of the level number.
        case GuildPVP: return Listed(Configs::ClanPVP(), GuildPvpRoundMgr::ChallengeID);
        case CollectionTrial: return Listed(Configs::CollectionDungeonConfig());
        case Ruins: return Listed(Configs::RuinsDungeonConfig());
        // Every mode not named above reads the episode tables, and the AB test decides which of
        // the two.
        default:
            return ABTestManager::Instance().IsInABTest(EABTestFunc::BattleLevelCFGAllChange)
                       ? Listed(Configs::EpisodeABTextConfig())
                       : Listed(Configs::EpisodeConfig());
    }
}

void ShowFloorMonsters(CellList<MonsterItem>& cells) {
    std::vector<int> ids = FloorMonsterIds();
    // The min matters: resize alone would pad a shorter list with id 0. Five ids become three, two
    // stay two.
    ids.resize(std::min(ids.size(), kFloorMonstersShown));
    cells.Show(ids, [](MonsterItem& cell, int id) { cell.SetData(id, true); });
}

}  // namespace wk
