#pragma once

namespace wk {

/// The activity framework and the small activities built on it.
void RegisterActivitiesFeature();

}  // namespace wk
