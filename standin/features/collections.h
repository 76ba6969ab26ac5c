#pragma once

#include "proto/growth/db_collectsystem.pb.h"
#include "standin/player.h"

namespace wk::standin {

/// The player's collection records, as the client receives them.
md::UserCollectSystemData& CollectionsOf(Player& player);

}  // namespace wk::standin
