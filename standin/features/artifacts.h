#pragma once

#include "proto/growth/db_artifactsystem.pb.h"
#include "standin/player.h"

namespace wk::standin {

/// The player's artifact records, as the client receives them.
md::UserArtifactSystemData& ArtifactsOf(Player& player);

}  // namespace wk::standin
