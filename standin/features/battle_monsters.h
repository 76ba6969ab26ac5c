#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "standin/features/battles.h"

namespace wk::standin {

/// The most that one battle shows, as the tables set its field: the kills of each kind that its waves and bosses
/// bring, with those they bring forth, and the health of all of them as the level scales it (energy shields
/// included). Where the battle may be one of several (an A/B variant, a drawn wave set or map), each kind counts as
/// in the largest of them.
struct LevelYield {
    std::map<int, int64_t> kills;         ///< By kind of monster.
    std::map<int, int64_t> healthByKind;  ///< By kind: all of them together.
    int64_t health = 0;                   ///< Of every monster of the battle.
    int boss = 0;                         ///< The level's first boss, whose damage a boss battle counts.
    int64_t MostKills(int kind) const;
    int64_t MostKillsInAll() const;
    /// The most damage that a battle may report on its boss: `kDamagePerHealth` times the boss's health.
    int64_t MostDamageToBoss() const;
};

/// The damage that a battle may report, in the health of the monsters it counts on: a hit counts in full on the
/// monster it kills and on an energy shield as well as behind it, under each of its attributes, and a monster may heal
/// or be shielded again, so that real play counts many times the health it takes (47 times, the most seen).
inline constexpr int64_t kDamagePerHealth = 200;

/// What the running battle could show. A level of a mode is worked out from the tables once for each server and kept;
/// a raid's field is the one its defender had set when it began.
LevelYield YieldOf(const RunningBattle& battle);
/// What a battle of this mode's level could show.
const LevelYield& YieldOf(BattleKind kind, int level);
/// What a field of these monsters, by kind, could show with what they bring forth.
LevelYield YieldOfMonsters(const std::map<int, int>& brought);

/// The fewest kills that clear a challenge floor: the monsters of its smallest wave set, which all die before the next
/// floor comes (its boss may leave by the wall instead).
int64_t FewestKillsToClear(int floor);

/// The kinds of monster that the running battle could put on the field.
std::set<int> MonstersOf(const RunningBattle& battle);

/// The kills of a report in all. Refuses a kind that the battle could not bring, more of one than it brings (its
/// entries summed, however often the report names it) or a count outside 0..kMostKillsInABattle.
int KillsWithin(const LevelYield& most, const KillCounts& kills);

/// Forgets what has been worked out, for tables that have changed.
void ForgetYields();

}  // namespace wk::standin
