#pragma once

namespace wk {

/// The backpack mode: the bag between the waves of its battle.
void RegisterBackpackFeature();

}  // namespace wk
