#pragma once

namespace wk {

/// The base's defence: the barracks, the command centre's waves, the training facility and their windows.
void RegisterBaseDefenceFeature();

}  // namespace wk
