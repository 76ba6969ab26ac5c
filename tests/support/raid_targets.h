#pragma once

#include <string>

#include "config/enums/base_build_type.h"
#include "standin/features/home_base.h"
#include "standin/player.h"
#include "standin/world.h"

namespace wk {

/// A seeded player whose base the given player's raid reaches and fights: unshielded, with a command centre.
inline std::string RaidableSeed(standin::Player& self) {
    for (standin::Player* each : self.GetWorld().Players()) {
        if (each->Uid() != self.Uid() && each->IsSeeded() && !standin::home_base::IsShielded(*each) &&
            standin::home_base::LevelOf(*each, ToId(BaseBuildTypeEnum::CommandCenter)) > 0)
            return each->Uid();
    }
    return {};
}

}  // namespace wk
