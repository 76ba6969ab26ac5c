#pragma once

namespace wk {

/// Gives the battle's windows and panels their classes.
void RegisterBattleViewFeature();

}  // namespace wk
