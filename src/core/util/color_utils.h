#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace wk::Utils {

/// Reads "RRGGBB", "RRGGBBAA" or their short forms, with or without "#" (so it serves as `ChangeColorByHTML` too).
/// Anything else is white.
inline Color HexColorToColor(std::string_view text) {
    return Color::Parse(text.starts_with('#') ? std::string(text) : "#" + std::string(text)).value_or(Color::kWhite);
}

}  // namespace wk::Utils
