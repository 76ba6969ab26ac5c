#pragma once

namespace wk {

/// The helicopter demo's battle window.
void RegisterDemoFeature();

}  // namespace wk
