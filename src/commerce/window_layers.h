#pragma once

#include <string>
#include <vector>

#include "ui/framework/ui_base.h"

// The pack windows draw parts of themselves, and their effects, above the window's own place in the drawing order.

namespace wk {

/// Gives a part of the window a canvas of its own, drawn this far above the window's order on the window's layer.
void LiftCanvasAboveWindow(UIWindowBase& window, const std::string& path, int above);
/// A moment after the window shows, once its effects have started, draws them this far above the window's order.
void LiftEffectsSoon(UIWindowBase& window, std::vector<std::string> effects, int above);

}  // namespace wk
