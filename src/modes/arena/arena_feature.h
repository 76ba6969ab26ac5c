#pragma once

namespace wk {

/// The arena: its manager, its card in the mode selector, and its home, versus, record, reward, pass and shop windows.
void RegisterArenaFeature();

}  // namespace wk
