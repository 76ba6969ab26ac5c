#pragma once

namespace wk {

/// Adds the battle's steps to the start-up and to the frame, and answers the session's questions about it.
void RegisterBattleFeature();

}  // namespace wk
