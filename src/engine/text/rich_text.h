#pragma once

#include <string_view>
#include <vector>

#include "engine/text/text_layout.h"

namespace wk {

/// A text read into characters, each with its look and width, before it is broken into lines.
struct RichText {
    static RichText Parse(std::string_view text, const TextStyle& style);

    std::vector<TextLayout::Glyph> glyphs;
    std::vector<TextLink> links;
    std::string missing;
};

}  // namespace wk
