#pragma once

namespace wk {

/// The developers' console.
void RegisterDebugFeature();

}  // namespace wk
