#pragma once

#include <cstdint>

namespace md {
class CompetitionStatData;
class NoticeBattleCompetitionRankDetail;
}  // namespace md

namespace wk::standin {
class Player;
}

/// The points competitions, for the campaign that feeds them.
namespace wk::standin::competition {

/// The most damage of one attribute that a normal level's battle counts, in the health of all its monsters. A hit
/// counts in full on the monster it kills and on an energy shield as well as behind it, and under each of its
/// attributes, so that real play counts many times the health it takes: 47 times, the most seen (docs/STANDIN.md).
inline constexpr int64_t kDamagePerHealth = 200;

/// The stamina multiplier that the player chose and that still runs; 1 without one.
int EnergyRate(Player& player);

/// Credits a normal level's kills and damage to every running competition: each one's new standing, as the end of the
/// level tells the client.
md::NoticeBattleCompetitionRankDetail CreditLevel(Player& player, const md::CompetitionStatData& stat);

}  // namespace wk::standin::competition
