#include "standin/features/battle_monsters.h"

#include "config/tables/arena_episode_config.h"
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
#include "config/tables/monster.h"
#include "config/tables/pvp_monster_config.h"
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "config/tables/world_boss_level.h"

namespace wk::standin {
namespace {

/// The monster that the challenge's special floors bring once a floor is cleared.
constexpr int kChallengeSpecialMonster = 3008;

/// Innate traits that bring monsters forth, with the place of the monster's id in the trait's row.
constexpr std::pair<int, int> kSpawningTraits[] = {{1012, 1}, {1014, 1}, {1015, 2}};

/// A wave is [start, end, monster, count, monster, count, ...].
void AddWaves(std::set<int>& monsters, const Configs::Array<Configs::Array<int>>& waves) {
    for (const auto& wave : waves) {
        for (int i = 2; i < wave.Count(); i += 2) monsters.insert(wave[i]);
    }
}

/// A boss is [time or kills, monster, ...].
void AddBoss(std::set<int>& monsters, const Configs::Array<int>& boss) {
    if (boss.Count() >= 2) monsters.insert(boss[1]);
}

template <class Row>
void AddLevel(std::set<int>& monsters, const Row* row) {
    if (!row) return;
    AddWaves(monsters, row->EnemyConfig);
    if constexpr (requires { row->BossConfig; }) {
        for (const auto& boss : row->BossConfig) AddBoss(monsters, boss);
    }
}

template <class Table>
void AddEveryLevel(std::set<int>& monsters, const Table& table) {
    for (const auto& row : table) AddLevel(monsters, &row);
}

/// A run climbs from its first floor; the floor after the one reported may already be under way.
void AddChallengeFloors(std::set<int>& monsters, const RunningBattle& battle) {
    for (int floor = battle.level; floor <= battle.stage + 1; ++floor) {
        const auto* row = Configs::ChallengeMode().Find(floor);
        if (!row) break;
        for (const int set : row->EnemyConfig) {
            if (const auto* drawn = Configs::ChallengeMonsterConfig().Find(set))
                AddWaves(monsters, drawn->MonsterConfig);
        }
        AddBoss(monsters, row->BossConfig);
    }
    monsters.insert(kChallengeSpecialMonster);
}

std::set<int> LevelMonsters(const RunningBattle& battle) {
    std::set<int> monsters;
    const int level = battle.level;
    switch (battle.kind) {
        case BattleKind::Normal:
            // An A/B test may swap the level's waves for its variant's.
            AddLevel(monsters, Configs::EpisodeConfig().Find(level));
            AddLevel(monsters, Configs::EpisodeABTextConfig().Find(level));
            break;
        case BattleKind::Elite:
        case BattleKind::TeamElite: AddLevel(monsters, Configs::EliteEpisodeConfig().Find(level)); break;
        case BattleKind::Challenge: AddChallengeFloors(monsters, battle); break;
        case BattleKind::GuildBoss: AddLevel(monsters, Configs::ClanBossLevel().Find(level)); break;
        case BattleKind::Arena: AddEveryLevel(monsters, Configs::ArenaEpisodeConfig()); break;
        case BattleKind::Raid:
            for (const auto& troop : Configs::PvpMonsterConfig()) monsters.insert(troop.AssociateMonsterID);
            break;
        case BattleKind::WorldBoss: AddLevel(monsters, Configs::WorldBossLevel().Find(level)); break;
        case BattleKind::Bag: AddLevel(monsters, Configs::BackpackMode().Find(level)); break;
        case BattleKind::GoldRush: AddLevel(monsters, Configs::GoldDungeonConfig().Find(level)); break;
        case BattleKind::HeroTrial: AddLevel(monsters, Configs::HeroDungeonConfig().Find(level)); break;
        case BattleKind::WeaponTrial: AddLevel(monsters, Configs::WeaponDungeonConfig().Find(level)); break;
        case BattleKind::GuildWar: AddEveryLevel(monsters, Configs::ClanPVP()); break;
        case BattleKind::CollectionTrial: AddLevel(monsters, Configs::CollectionDungeonConfig().Find(level)); break;
        case BattleKind::Ruins: AddLevel(monsters, Configs::RuinsDungeonConfig().Find(level)); break;
        case BattleKind::None: break;
    }
    return monsters;
}

/// Adds the monsters that those already found bring forth, and theirs in turn.
void AddBroods(std::set<int>& monsters) {
    std::vector<int> unvisited(monsters.begin(), monsters.end());
    while (!unvisited.empty()) {
        const auto* row = Configs::Monster().Find(unvisited.back());
        unvisited.pop_back();
        if (!row) continue;
        for (const auto& trait : row->MonsAttrEntry) {
            for (const auto& [kind, place] : kSpawningTraits) {
                if (trait.Count() <= place || trait[0] != kind) continue;
                if (monsters.insert(trait[place]).second) unvisited.push_back(trait[place]);
            }
        }
    }
}

}  // namespace

std::set<int> MonstersOf(const RunningBattle& battle) {
    std::set<int> monsters = LevelMonsters(battle);
    AddBroods(monsters);
    return monsters;
}

}  // namespace wk::standin
