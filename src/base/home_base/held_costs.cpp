/*
 * Turns an optional price list into one spend hold; without a list the hold is empty.
 */
#include "base/home_base/held_costs.h"

namespace wk {

LobbyPlayerDataManager::SpendHold HoldCosts(const std::optional<std::vector<PropData>>& costs) {
    if (!costs) return {};
    Costs held;
    for (const PropData& cost : *costs) held.push_back({cost.propID, cost.count});
    return LobbyPlayerDataManager::Instance().HoldSpend(held);
}

}  // namespace wk
