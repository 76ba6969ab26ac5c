#pragma once

namespace wk {

/// The workshops' manager and its data request when the lobby shows.
void RegisterWorkshopFeature();

}  // namespace wk
