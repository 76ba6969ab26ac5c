#pragma once

namespace wk {

/// The gun draw window, reached from the items that its pages yield.
void RegisterDrawsFeature();

}  // namespace wk
