#pragma once

namespace wk {

/// The fishing activity: its manager, windows and panels, the lobby icon's action and the battle tab's request.
void RegisterFishingFeature();

}  // namespace wk
