#pragma once

namespace wk {

/// The guards: their manager, and the rows that they bring into a battle.
void RegisterGuardsFeature();

}  // namespace wk
