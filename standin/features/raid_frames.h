#pragma once

#include <map>
#include <string>

#include "proto/battle/ctl_battlelevel.pb.h"
#include "standin/state.h"

namespace wk::standin {

/// What the attacker did in one raid, for its replay: `world.Shared<RaidFrames>(roundId)`.
struct RaidFrames {
    std::string attackerUid;
    std::map<int, md::RankBattleFrame> bySerial;
    WK_STATE(RaidFrames, attackerUid, bySerial)
};

}  // namespace wk::standin
