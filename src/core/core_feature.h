#pragma once

namespace wk {

/// Adds the core's managers to the start-up and the frame, and its components to the templates' vocabulary.
void RegisterCoreFeature();

}  // namespace wk
