#pragma once

namespace wk {

/// Plunder and its season: managers, the raid windows and their start-up steps.
void RegisterPlunderFeature();

}  // namespace wk
