#pragma once

namespace wk {

/// Registers the shared controls with the templates, and the common windows with the window manager.
void RegisterUIFeature();

}  // namespace wk
