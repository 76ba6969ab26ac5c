#pragma once

#include <cstdint>
#include <string>

namespace md {
class CompetitionStatData;
class NoticeBattleCompetitionRankDetail;
}  // namespace md

namespace wk::standin {
class Player;
}

/// The points competitions, for the campaign that feeds them.
namespace wk::standin::competition {

/// The stamina multiplier that the player chose and that still runs; 1 without one.
int EnergyRate(Player& player);

/// Credits a normal level's kills and damage to every running competition: each one's new standing, as the end of the
/// level tells the client.
md::NoticeBattleCompetitionRankDetail CreditLevel(Player& player, const md::CompetitionStatData& stat);

/// The player's points in the running round of a board's group (`CompetitionClientData.competitionlevelgroupid`); 0
/// for a group of no running round.
int64_t PointsIn(Player& player, const std::string& group);

}  // namespace wk::standin::competition
