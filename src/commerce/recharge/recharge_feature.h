#pragma once

namespace wk {

/// The first-recharge gift bag and the boxes whose reward the player picks.
void RegisterRechargeFeature();

}  // namespace wk
