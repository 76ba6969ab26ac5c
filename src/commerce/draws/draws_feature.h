#pragma once

namespace wk {

/// The gun draw window, reached from the items that its pages yield, and the rates window of every draw.
void RegisterDrawsFeature();

}  // namespace wk
