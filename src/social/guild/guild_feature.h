#pragma once

namespace wk {

/// The guild: its manager, windows, battle shares and lobby entries.
void RegisterGuildFeature();

}  // namespace wk
