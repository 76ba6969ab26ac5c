#pragma once

#include "proto/battle/ctl_battlelevel.pb.h"
#include "standin/feature.h"

namespace wk::standin {

/// Opens the room for a raid that was won, if the day has an entry left, and says so in the raid's result.
void AdmitToTreasureRoom(Player& player, md::UpdateRankBattleResultRsp& result);

}  // namespace wk::standin
