#pragma once

// The fragment payment of a star-up, shared by everything that climbs in stars with its own fragments.

#include <string>

#include "config/enums/error_code.h"
#include "standin/player.h"
#include "standin/refusal.h"

namespace wk::standin {

/// What one star costs: `needed` of `fragment`, with `common` fragments (0: none) making up what is missing.
struct FragmentCost {
    int fragment = 0;
    int needed = 0;
    int common = 0;
};

/// Takes the star's own fragments first and, when the player allows it, common ones for the rest. Falling short is
/// refused with `shortText`, before anything is taken.
inline void PayStarFragments(Player& player, const FragmentCost& cost, bool useCommon, const std::string& shortText) {
    const int own = player.Count(cost.fragment);
    if (own >= cost.needed) return player.Take(cost.fragment, cost.needed);
    const int missing = cost.needed - own;
    Require(useCommon && cost.common > 0 && player.Count(cost.common) >= missing, shortText,
            Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    player.Take(cost.fragment, own);
    player.Take(cost.common, missing);
}

}  // namespace wk::standin
