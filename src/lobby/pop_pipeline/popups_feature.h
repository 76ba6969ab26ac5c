#pragma once

namespace wk {

/// The pop-up pipeline, and the pop-ups that belong to no other feature.
void RegisterPopUpsFeature();

}  // namespace wk
