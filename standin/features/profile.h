#pragma once

#include "proto/player/ctl_role.pb.h"

namespace wk::standin {

class Player;

/// The player's public profile, without what depends on who is looking.
md::RoleBaseInfo BaseInfoOf(Player& player);

}  // namespace wk::standin
