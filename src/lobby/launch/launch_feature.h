#pragma once

namespace wk {

/// The launcher, the campaign's progress and screens, the challenge's data and the monster handbook.
void RegisterLaunchFeature();

}  // namespace wk
