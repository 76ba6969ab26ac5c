#pragma once

namespace wk {

/// Adds the battle's steps to the start-up and to the frame.
void RegisterBattleFeature();

}  // namespace wk
