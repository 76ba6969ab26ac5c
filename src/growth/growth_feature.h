#pragma once

namespace wk {

/// What the player's equipment, fortress, gun, hero and guard bring into a battle.
void RegisterGrowthFeature();

}  // namespace wk
