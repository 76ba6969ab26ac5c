#pragma once

#include "proto/player/ctl_role.pb.h"

namespace wk::standin {

class Player;

/// The player's public profile, without what depends on who is looking.
md::RoleBaseInfo BaseInfoOf(Player& player);
/// The part of the profile that a list of players shows: who they are and their totals, without the outfit and the
/// heroes that only the profile window shows.
md::RoleBaseInfo SummaryOf(Player& player);

}  // namespace wk::standin
