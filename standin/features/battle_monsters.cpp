#include "standin/features/battle_monsters.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "config/tables/arena_episode_config.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/battle_config.h"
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
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "config/tables/world_boss_level.h"
#include "engine/base/ordered_map.h"
#include "standin/request.h"

namespace wk::standin {
namespace {

using IntRow = Configs::Array<int>;
using IntRows = Configs::Array<IntRow>;

/// The monster that the challenge's special floors bring, at most once a floor.
constexpr int kChallengeSpecialMonster = 3008;

/// An innate trait that brings monsters forth: a split brings its count once, at its parent's death; a hatch brings its
/// count every interval for as long as its parent lives; a brood born of hits, its count every so many hits.
enum class Spawning { Split, Hatch, BornOfHits };
struct SpawningTrait {
    int code = 0;
    Spawning spawning = Spawning::Split;
    int monster = 0;  ///< The place of the monster's id in the trait's row, and of its count and interval.
    int count = 0;
    int interval = -1;
};
constexpr SpawningTrait kSpawningTraits[] = {
    {1012, Spawning::Split, 1, 2}, {1014, Spawning::Hatch, 1, 2, 3}, {1015, Spawning::BornOfHits, 2, 3}};
/// The longest that a parent lives in a battle without a time limit, in seconds of its clock: the tables bound no such
/// battle, and the longest seen, a challenge run of many floors, took under seven minutes. A timed battle ends at its
/// limit, and so does every life in it.
constexpr int64_t kLongestLife = 1'200;
/// The arena's limit unless the battle table's row sets one, as the client times its duels.
constexpr int kArenaTimeLimitRow = 5003;
constexpr int64_t kDefaultArenaTimeLimit = 120;
/// The most that one parent's brood born of hits brings of its kind in a battle. Only its parent's life and the hits it
/// takes bound it, not the tables.
constexpr int64_t kBornOfHitsOfOne = 500;
/// An energy shield: [1013, its health before the level's rate].
constexpr int kEnergyShieldTrait = 1013;
/// Elites and bosses take the health bonus that the level gives them by name, common monsters their stage's.
constexpr int kEliteType = 2, kBossType = 3;
constexpr int64_t kPercent = 100;
/// The refusal of a report that no battle of the level could show.
constexpr const char* kImpossibleReport = "战斗数据异常";

using Counts = std::map<int, int64_t>;
/// By kind of monster: the kinds that bring it forth, with how many each brings.
using Parents = std::map<int, std::vector<std::pair<int, int64_t>>>;

/// What a level's row puts on the field, as every mode's table says it.
struct Field {
    IntRows waves;    ///< [start, end, monster, count, monster, count, ...]
    IntRows bosses;   ///< [second or kills, monster, health bonus, ...]
    IntRows bonuses;  ///< [stage, health bonus, ...]
    int enemyHp = 0;  ///< The level's health rate, in percent.
    /// Its first boss comes back each time it dies, until the battle's time is up, as the world boss does: only the
    /// bound of every kill count holds its kills.
    bool bossReturns = false;
    int64_t life = kLongestLife;  ///< The longest that one of its monsters lives, in seconds.
};

template <class Row>
Field FieldOf(const Row& row, int enemyHp) {
    Field field{.waves = row.EnemyConfig, .enemyHp = enemyHp};
    if constexpr (requires { row.BossConfig; }) field.bosses = row.BossConfig;
    if constexpr (requires { row.AttributeConfig; }) field.bonuses = row.AttributeConfig;
    // Only the tables of the timed modes have the column; a limit of 0 is none.
    if constexpr (requires { row.TimeLimit; }) {
        if (row.TimeLimit > 0) field.life = std::min<int64_t>(row.TimeLimit, kLongestLife);
    }
    return field;
}

template <class Row>
Field FieldOf(const Row& row) {
    if constexpr (requires { row.EnemyHp; }) {
        return FieldOf(row, row.EnemyHp);
    } else {
        return FieldOf(row, 0);
    }
}

/// How many one parent's trait brings forth in a battle, at most, when it lives `life` seconds.
int64_t BroodOfOne(const SpawningTrait& spawning, const IntRow& trait, int64_t life) {
    const int64_t count = std::max(trait.ValueOr(spawning.count, 0), 0);
    switch (spawning.spawning) {
        case Spawning::Split: return count;
        case Spawning::Hatch: {
            const int64_t interval = std::max(trait.ValueOr(spawning.interval, 1), 1);
            return count * ((life + interval - 1) / interval);
        }
        case Spawning::BornOfHits: break;
    }
    return kBornOfHitsOfOne;
}

/// What one monster of the kind brings forth in a battle, at most: each kind, with how many.
std::vector<std::pair<int, int64_t>> BroodsOf(int parent, int64_t life) {
    std::vector<std::pair<int, int64_t>> broods;
    const auto* row = Configs::Monster().Find(parent);
    if (!row) return broods;
    for (const auto& trait : row->MonsAttrEntry) {
        for (const SpawningTrait& spawning : kSpawningTraits) {
            if (trait.Count() > spawning.monster && trait[0] == spawning.code)
                broods.emplace_back(trait[spawning.monster], BroodOfOne(spawning, trait, life));
        }
    }
    return broods;
}

/// The kinds brought, with those that they bring forth, and theirs in turn.
std::set<int> WithBroods(const Counts& brought, int64_t life) {
    std::set<int> kinds;
    for (const auto& [kind, count] : brought) kinds.insert(kind);
    std::vector<int> unvisited(kinds.begin(), kinds.end());
    while (!unvisited.empty()) {
        const int parent = unvisited.back();
        unvisited.pop_back();
        for (const auto& [brood, count] : BroodsOf(parent, life)) {
            if (kinds.insert(brood).second) unvisited.push_back(brood);
        }
    }
    return kinds;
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

/// The kills of each kind, with the broods of those brought, in a battle whose monsters live `life` seconds at most.
Counts KillsOf(const Counts& brought, int64_t life) {
    const std::set<int> kinds = WithBroods(brought, life);
    Parents parents;
    for (const int parent : kinds) {
        for (const auto& [brood, count] : BroodsOf(parent, life)) parents[brood].emplace_back(parent, count);
    }
    Counts kills;
    for (const int kind : kinds) {
        std::set<int> line;
        kills[kind] = MostOf(kind, brought, parents, line);
    }
    return kills;
}

/// The waves' monsters and one of each boss.
Counts BroughtBy(const Field& field) {
    Counts brought;
    for (const auto& wave : field.waves) {
        for (int i = 2; i + 1 < wave.Count(); i += 2) brought[wave[i]] += std::max(wave[i + 1], 0);
    }
    for (const auto& boss : field.bosses) {
        if (boss.Count() >= 2) ++brought[boss[1]];
    }
    if (field.bossReturns && !field.bosses.empty() && field.bosses[0].Count() >= 2)
        brought[field.bosses[0][1]] = kMostKillsInABattle;
    return brought;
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
int64_t LargestBonus(const Field& field, const Configs::MonsterItem& monster) {
    int64_t bonus = 0;
    if (monster.Type == kEliteType || monster.Type == kBossType) {
        for (const auto& boss : field.bosses) {
            if (boss.ValueOr(1, 0) == monster.ID) bonus = std::max<int64_t>(bonus, boss.ValueOr(2, 0));
        }
        return bonus;
    }
    for (const auto& stage : field.bonuses) bonus = std::max<int64_t>(bonus, stage.ValueOr(1, 0));
    return bonus;
}

/// Every kind's health from its kills, at the field's rates.
void AddHealth(LevelYield& yield, const Field& field) {
    for (const auto& [kind, count] : yield.kills) {
        const auto* monster = Configs::Monster().Find(kind);
        if (!monster) continue;
        const int64_t rate = CheckedProduct(std::max(field.enemyHp, 0), kPercent + LargestBonus(field, *monster));
        const int64_t health = CheckedProduct(CheckedProduct(count, HealthOf(*monster)), rate) / (kPercent * kPercent);
        yield.healthByKind[kind] = health + 1;
        yield.health = CheckedSum(yield.health, health + 1);
    }
}

LevelYield YieldOfField(const Field& field) {
    LevelYield yield{.kills = KillsOf(BroughtBy(field), field.life)};
    AddHealth(yield, field);
    return yield;
}

/// One battle of several that the level may be: each kind as in the largest.
void TakeLarger(LevelYield& most, const LevelYield& other) {
    for (const auto& [kind, count] : other.kills) most.kills[kind] = std::max(most.kills[kind], count);
    for (const auto& [kind, health] : other.healthByKind)
        most.healthByKind[kind] = std::max(most.healthByKind[kind], health);
    most.health = std::max(most.health, other.health);
}

/// Battles one after the other, as a run's floors.
void AddOn(LevelYield& sum, const LevelYield& next) {
    for (const auto& [kind, count] : next.kills) sum.kills[kind] = CheckedSum(sum.kills[kind], count);
    for (const auto& [kind, health] : next.healthByKind)
        sum.healthByKind[kind] = CheckedSum(sum.healthByKind[kind], health);
    sum.health = CheckedSum(sum.health, next.health);
}

template <class Table>
LevelYield YieldOfRow(const Table& table, int level, bool bossReturns = false) {
    const auto* row = table.Find(level);
    if (!row) return {};
    Field field = FieldOf(*row);
    field.bossReturns = bossReturns;
    LevelYield yield = YieldOfField(field);
    if (!field.bosses.empty()) yield.boss = field.bosses[0].ValueOr(1, 0);
    return yield;
}

/// A mode that draws one of its table's rows for each battle. `life` is its time limit where the mode, not the row,
/// sets one.
template <class Table>
LevelYield YieldOfAnyRow(const Table& table, int64_t life = 0) {
    LevelYield most;
    for (const auto& row : table) {
        Field field = FieldOf(row);
        if (life > 0) field.life = life;
        TakeLarger(most, YieldOfField(field));
    }
    return most;
}

int64_t ArenaTimeLimit() {
    const auto* row = Configs::BattleConfig().Find(kArenaTimeLimitRow);
    return row && row->ParamInt >= 1 ? std::min<int64_t>(row->ParamInt, kLongestLife) : kDefaultArenaTimeLimit;
}

/// An A/B test may give the level its variant's health rate, or its variant's waves as well.
LevelYield YieldOfCampaignLevel(int level) {
    LevelYield most;
    const auto* row = Configs::EpisodeConfig().Find(level);
    const auto* variant = Configs::EpisodeABTextConfig().Find(level);
    if (row) TakeLarger(most, YieldOfField(FieldOf(*row)));
    if (row && variant) TakeLarger(most, YieldOfField(FieldOf(*row, variant->EnemyHp)));
    if (variant) TakeLarger(most, YieldOfField(FieldOf(*variant)));
    return most;
}

/// A floor draws one of its wave sets; its boss and, on a special floor, the special monster come with it.
LevelYield YieldOfChallengeFloor(int floor) {
    LevelYield most;
    const auto* row = Configs::ChallengeMode().Find(floor);
    if (!row) return most;
    IntRows bosses{IntRow{0, kChallengeSpecialMonster}};
    if (!row->BossConfig.empty()) bosses.push_back(row->BossConfig);
    for (const int set : row->EnemyConfig) {
        if (const auto* drawn = Configs::ChallengeMonsterConfig().Find(set))
            TakeLarger(most, YieldOfField({.waves = drawn->MonsterConfig, .bosses = bosses, .enemyHp = row->EnemyHp}));
    }
    return most;
}

/// The raid's field is its defender's, set when it began.
LevelYield YieldOfLevel(BattleKind kind, int level) {
    switch (kind) {
        case BattleKind::Normal: return YieldOfCampaignLevel(level);
        case BattleKind::Elite:
        case BattleKind::TeamElite: return YieldOfRow(Configs::EliteEpisodeConfig(), level);
        case BattleKind::Challenge: return YieldOfChallengeFloor(level);
        case BattleKind::GuildBoss: return YieldOfRow(Configs::ClanBossLevel(), level);
        case BattleKind::Arena: return YieldOfAnyRow(Configs::ArenaEpisodeConfig(), ArenaTimeLimit());
        case BattleKind::WorldBoss: return YieldOfRow(Configs::WorldBossLevel(), level, true);
        case BattleKind::Bag: return YieldOfRow(Configs::BackpackMode(), level);
        case BattleKind::GoldRush: return YieldOfRow(Configs::GoldDungeonConfig(), level);
        case BattleKind::HeroTrial: return YieldOfRow(Configs::HeroDungeonConfig(), level);
        case BattleKind::WeaponTrial: return YieldOfRow(Configs::WeaponDungeonConfig(), level);
        // The war day's map may turn while a fight runs.
        case BattleKind::GuildWar: return YieldOfAnyRow(Configs::ClanPVP());
        case BattleKind::CollectionTrial: return YieldOfRow(Configs::CollectionDungeonConfig(), level);
        case BattleKind::Ruins: return YieldOfRow(Configs::RuinsDungeonConfig(), level);
        case BattleKind::Raid:
        case BattleKind::None: break;
    }
    return {};
}

/// By mode, level and, for a challenge run, the floor reported last (a level alone has none).
using YieldKey = std::tuple<BattleKind, int, int>;
constexpr int kNoFloor = -1;

/// Kept for the life of the server: the tables do not change under a running one.
std::map<YieldKey, LevelYield>& Yields() {
    static std::map<YieldKey, LevelYield> yields;
    return yields;
}

/// A run climbs from its first floor; the floor after the one reported may already be under way.
const LevelYield& YieldOfChallengeRun(int first, int reported) {
    const auto [found, isNew] = Yields().try_emplace({BattleKind::Challenge, first, reported});
    if (!isNew) return found->second;
    for (int floor = first; floor <= reported + 1 && Configs::ChallengeMode().Find(floor); ++floor)
        AddOn(found->second, YieldOf(BattleKind::Challenge, floor));
    return found->second;
}

}  // namespace

int64_t LevelYield::MostKills(int kind) const { return ValueOr(kills, kind); }

int64_t LevelYield::MostKillsInAll() const {
    int64_t sum = 0;
    for (const auto& [kind, count] : kills) sum = CheckedSum(sum, count);
    return sum;
}

int64_t LevelYield::MostDamageToBoss() const { return CheckedProduct(ValueOr(healthByKind, boss), kDamagePerHealth); }

const LevelYield& YieldOf(BattleKind kind, int level) {
    const auto [found, isNew] = Yields().try_emplace({kind, level, kNoFloor});
    if (isNew) found->second = YieldOfLevel(kind, level);
    return found->second;
}

LevelYield YieldOf(const RunningBattle& battle) {
    if (battle.kind == BattleKind::Challenge) return YieldOfChallengeRun(battle.level, battle.stage);
    if (battle.kind == BattleKind::Raid) return YieldOfMonsters(battle.field);
    return YieldOf(battle.kind, battle.level);
}

LevelYield YieldOfMonsters(const std::map<int, int>& brought) {
    Counts counts;
    for (const auto& [kind, count] : brought) counts[kind] = std::max(count, 0);
    return {.kills = KillsOf(counts, kLongestLife)};
}

int64_t FewestKillsToClear(int floor) {
    const auto* row = Configs::ChallengeMode().Find(floor);
    if (!row) return 0;
    int64_t fewest = 0;
    bool any = false;
    for (const int set : row->EnemyConfig) {
        const auto* drawn = Configs::ChallengeMonsterConfig().Find(set);
        if (!drawn) continue;
        int64_t count = 0;
        for (const auto& [kind, brought] : BroughtBy({.waves = drawn->MonsterConfig})) count += brought;
        fewest = any ? std::min(fewest, count) : count;
        any = true;
    }
    return fewest;
}

std::set<int> MonstersOf(const RunningBattle& battle) {
    std::set<int> monsters;
    for (const auto& [kind, count] : YieldOf(battle).kills) monsters.insert(kind);
    return monsters;
}

int KillsWithin(const LevelYield& most, const KillCounts& kills) {
    Counts byKind;
    int64_t killed = 0;
    for (const auto& entry : kills) {
        const int count = Bounded(entry.value(), 0, kMostKillsInABattle, kImpossibleReport);
        int64_t& ofKind = byKind[entry.key()];
        ofKind += count;
        Require(most.kills.contains(entry.key()) && ofKind <= most.MostKills(entry.key()), kImpossibleReport);
        killed += count;
    }
    return Bounded(killed, 0, kMostKillsInABattle, kImpossibleReport);
}

void ForgetYields() { Yields().clear(); }

WK_STANDIN_FEATURE(BattleMonsters) { ForgetYields(); }

}  // namespace wk::standin
