#pragma once

namespace wk {

/// The summer activity: its manager and the windows built so far.
void RegisterSummerFeature();

}  // namespace wk
