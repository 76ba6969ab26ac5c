#pragma once

#include <string>

#include "engine/base/math.h"

namespace wk {

/// An SVG file, rewritten into the part of the format that the rasteriser reads correctly.
struct SvgSource {
    /// Picks `frame` from each "{{a|b|c}}". Throws for bad XML and for what would silently not be drawn.
    static SvgSource Prepare(std::string svg, std::size_t frame);

    std::string text;
    /// Of its viewBox.
    Vec2 size;
};

}  // namespace wk
