#pragma once

namespace wk {

/// The gold rush, hero, weapon and collection trials: their managers, cards and level window.
void RegisterTrialsFeature();

}  // namespace wk
