#pragma once

#include <cstdint>
#include <string>

#include "core/singleton.h"

namespace wk {

/// The tiers into which players fall by their best fight value.
class RankRewardManager : public Singleton<RankRewardManager> {
public:
    /// Empty when no tier holds the value. Of several that do, the last in the table counts.
    std::string getRankIconByCombatEffect(int64_t fightValue) const;
};

}  // namespace wk
