#pragma once

#include "proto/instance/ctl_instance.pb.h"
#include "standin/player.h"

namespace wk::standin::trials {

/// The lifelong card may end the next ruins floor when the player's best fight value reaches its recommendation.
bool IsRuinsCardSkipAllowed(Player& player, int floor);
/// Refuses, as a fight of the floor would, a player without the tickets for it; a floor past the last costs nothing.
void RequireRuinsTickets(Player& player, int floor);
/// Ends the floor as a three-star win, paid as one, and remembers it; the advert's repeat pays its rewards once more.
Rewards SkipRuinsFloor(Player& player, int floor, bool isAdvert);
/// When the level was first won; 0 while it has not been.
int64_t FirstClearTime(Player& player, md::InstanceType type, int level);
/// The highest ruins floor passed; seeded players have climbed two floors for every three campaign levels.
int RuinsFloor(Player& player);

/// Counts the trial's levels up to `level` as won with that many stars, as if they had been played.
void RecordWins(Player& player, md::InstanceType type, int level, int stars);

/// Spends every ticket of the trial just now, so that the next comes back after the full period.
void SpendAllTickets(Player& player, md::InstanceType type);

/// Sets every trial's tickets at their cap, as a player holds them who has been away for a while.
void FillAllTickets(Player& player);

}  // namespace wk::standin::trials
