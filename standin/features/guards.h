#pragma once

#include "proto/growth/db_guard.pb.h"
#include "standin/player.h"

namespace wk::standin {

/// The player's guards as the replies carry them: each held guard with its stars, and the one on duty.
struct Guards {
    md::UserGuardData record;
    WK_STATE(Guards, record)
};

}  // namespace wk::standin
