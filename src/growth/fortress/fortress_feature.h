#pragma once

namespace wk {

/// The fortress: its manager, its window, and what it brings into a battle.
void RegisterFortressFeature();

}  // namespace wk
