#pragma once

#include <string>

// Dots that come back each calendar day until the player looks at their feature.

namespace wk::MyUtils {

/// Shows the dot unless this player cleared it today.
void refreshOvernightRedDot(const std::string& id);
void clearOvernightRedDot(const std::string& id);

}  // namespace wk::MyUtils
