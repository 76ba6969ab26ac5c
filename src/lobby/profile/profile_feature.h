#pragma once

namespace wk {

/// Profiles, avatars, frames and titles, the settings, the report form, and the fight value.
void RegisterProfileFeature();

}  // namespace wk
