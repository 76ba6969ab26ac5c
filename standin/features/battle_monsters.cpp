#include "standin/features/battle_monsters.h"

#include <algorithm>
#include <vector>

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
#include "standin/request.h"

namespace wk::standin {
namespace {

/// The monster that the challenge's special floors bring once a floor is cleared.
constexpr int kChallengeSpecialMonster = 3008;

/// An innate trait that brings monsters forth: its code, the place of the monster's id in its row, and for a split,
/// which brings them once at its death, the place of how many. A hatch, or a brood born of hits, goes on bringing them
/// for as long as its parent lives.
struct SpawningTrait {
    int code = 0;
    int monster = 0;
    int splitCount = -1;
};
constexpr SpawningTrait kSpawningTraits[] = {{1012, 1, 2}, {1014, 1}, {1015, 2}};
/// The most that one parent's hatch or brood born of hits brings of its kind in a battle. Only its parent's life
/// bounds it, not the tables; the most seen in play was 2.
constexpr int64_t kBroodOfOne = 50;
/// An energy shield: [1013, its health before the level's rate].
constexpr int kEnergyShieldTrait = 1013;
/// Elites and bosses take the health bonus that the level gives them by name, common monsters their stage's.
constexpr int kEliteType = 2, kBossType = 3;
constexpr int64_t kPercent = 100;

using Counts = std::map<int, int64_t>;
/// By kind of monster: the kinds that bring it forth, with how many each brings.
using Parents = std::map<int, std::vector<std::pair<int, int64_t>>>;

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

/// What one monster of the kind brings forth in a battle, at most: each kind, with how many.
std::vector<std::pair<int, int64_t>> BroodsOf(int parent) {
    std::vector<std::pair<int, int64_t>> broods;
    const auto* row = Configs::Monster().Find(parent);
    if (!row) return broods;
    for (const auto& trait : row->MonsAttrEntry) {
        for (const SpawningTrait& spawning : kSpawningTraits) {
            if (trait.Count() <= spawning.monster || trait[0] != spawning.code) continue;
            const int64_t count =
                spawning.splitCount < 0 ? kBroodOfOne : std::max(trait.ValueOr(spawning.splitCount, 0), 0);
            broods.emplace_back(trait[spawning.monster], count);
        }
    }
    return broods;
}

/// Adds the monsters that those already found bring forth, and theirs in turn.
void AddBroods(std::set<int>& monsters) {
    std::vector<int> unvisited(monsters.begin(), monsters.end());
    while (!unvisited.empty()) {
        const int parent = unvisited.back();
        unvisited.pop_back();
        for (const auto& [brood, count] : BroodsOf(parent)) {
            if (monsters.insert(brood).second) unvisited.push_back(brood);
        }
    }
}

/// How many of a kind a battle may hold: those that the level brings, and those that each of their parents brings
/// forth. A kind on its own line of descent (were a table to make one) adds nothing more round the loop.
int64_t MostOf(int kind, const Counts& brought, const Parents& parents, std::set<int>& line) {
    const auto own = brought.find(kind);
    int64_t most = own != brought.end() ? own->second : 0;
    const auto found = parents.find(kind);
    if (found == parents.end() || !line.insert(kind).second) return most;
    for (const auto& [parent, each] : found->second) {
        if (!line.contains(parent))
            most = CheckedSum(most, CheckedProduct(MostOf(parent, brought, parents, line), each));
    }
    line.erase(kind);
    return most;
}

/// The waves' monsters ([start, end, monster, count, ...]) and the bosses ([second, monster, ...]), with their broods.
template <class Row>
Counts KillsOf(const Row& row) {
    Counts brought;
    for (const auto& wave : row.EnemyConfig) {
        for (int i = 2; i + 1 < wave.Count(); i += 2) brought[wave[i]] += std::max(wave[i + 1], 0);
    }
    for (const auto& boss : row.BossConfig) {
        if (boss.Count() >= 2) ++brought[boss[1]];
    }
    std::set<int> kinds;
    for (const auto& [kind, count] : brought) kinds.insert(kind);
    AddBroods(kinds);
    Parents parents;
    for (const int parent : kinds) {
        for (const auto& [brood, count] : BroodsOf(parent)) parents[brood].emplace_back(parent, count);
    }
    Counts kills;
    for (const int kind : kinds) {
        std::set<int> line;
        kills[kind] = MostOf(kind, brought, parents, line);
    }
    return kills;
}

/// One monster's health and its energy shield's, before the level's rates.
int64_t HealthOf(const Configs::MonsterItem& monster) {
    int64_t health = std::max<int64_t>(monster.Hp, 0);
    for (const auto& trait : monster.MonsAttrEntry) {
        if (trait.ValueOr(0, 0) == kEnergyShieldTrait) health = CheckedSum(health, std::max(trait.ValueOr(1, 0), 0));
    }
    return health;
}

/// The largest health bonus, in percent, that the level gives the kind: a boss's own ([second, monster, bonus]), or
/// the largest of the stages ([stage, bonus, ...]).
template <class Row>
int64_t LargestBonus(const Row& row, const Configs::MonsterItem& monster) {
    int64_t bonus = 0;
    if (monster.Type == kEliteType || monster.Type == kBossType) {
        for (const auto& boss : row.BossConfig) {
            if (boss.ValueOr(1, 0) == monster.ID) bonus = std::max<int64_t>(bonus, boss.ValueOr(2, 0));
        }
        return bonus;
    }
    for (const auto& stage : row.AttributeConfig) bonus = std::max<int64_t>(bonus, stage.ValueOr(1, 0));
    return bonus;
}

/// What a battle of the row's waves shows at the level's health rate `enemyHp`, in percent.
template <class Row>
LevelYield YieldOf(const Row& row, int enemyHp) {
    LevelYield yield{.kills = KillsOf(row)};
    for (const auto& [kind, count] : yield.kills) {
        const auto* monster = Configs::Monster().Find(kind);
        if (!monster) continue;
        const int64_t rate = CheckedProduct(std::max(enemyHp, 0), kPercent + LargestBonus(row, *monster));
        yield.health = CheckedSum(yield.health, CheckedProduct(CheckedProduct(count, HealthOf(*monster)), rate));
    }
    yield.health = yield.health / (kPercent * kPercent) + 1;
    return yield;
}

void TakeLarger(LevelYield& most, const LevelYield& other) {
    for (const auto& [kind, count] : other.kills) most.kills[kind] = std::max(most.kills[kind], count);
    most.health = std::max(most.health, other.health);
}

}  // namespace

std::set<int> MonstersOf(const RunningBattle& battle) {
    std::set<int> monsters = LevelMonsters(battle);
    AddBroods(monsters);
    return monsters;
}

LevelYield YieldOfNormalLevel(int level) {
    LevelYield most;
    const auto* row = Configs::EpisodeConfig().Find(level);
    const auto* variant = Configs::EpisodeABTextConfig().Find(level);
    // An A/B test may give the level its variant's health rate, or its variant's waves as well.
    if (row) TakeLarger(most, YieldOf(*row, row->EnemyHp));
    if (row && variant) TakeLarger(most, YieldOf(*row, variant->EnemyHp));
    if (variant) TakeLarger(most, YieldOf(*variant, variant->EnemyHp));
    return most;
}

}  // namespace wk::standin
