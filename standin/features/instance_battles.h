#pragma once

#include "proto/instance/ctl_instance.pb.h"
#include "standin/player.h"

namespace wk::standin::trials {

/// Counts the trial's levels up to `level` as won with that many stars, as if they had been played.
void RecordWins(Player& player, md::InstanceType type, int level, int stars);

/// Spends every ticket of the trial just now, so that the next comes back after the full period.
void SpendAllTickets(Player& player, md::InstanceType type);

}  // namespace wk::standin::trials
