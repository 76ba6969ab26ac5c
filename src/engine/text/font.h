#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/bitmap.h"

namespace wk {

/// One character at one size.
struct GlyphKey {
    char32_t code = 0;
    bool bold = false;
    float pixelSize = 0;
    /// Above zero, the glyph is grown by this many pixels all round.
    float outline = 0;
    /// How far right of the pen the glyph is drawn, in pixels, so that a pen between pixels keeps its place.
    float shift = 0;
};

/// A white glyph, and where its top left corner lies from the pen on the baseline (y up).
struct GlyphImage {
    Bitmap bitmap;
    int left = 0;
    int top = 0;
};

/// The installed Noto fonts, each opened on first use. A font that is not installed throws.
class Font {
public:
    /// How far the middle of a Chinese character lies above the baseline, in ems.
    static constexpr float kMiddle = 0.38f;

    /// The character's width in ems; nothing if the text font lacks it.
    static std::optional<float> Advance(char32_t code, bool bold);
    static GlyphImage Render(const GlyphKey& key);

    static bool HasEmoji(char32_t code);
    /// A square picture; empty if the emoji font lacks the character.
    static Bitmap RenderEmoji(char32_t code);
};

/// Reads the character at `offset` and moves past it. A malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);
std::string ToUtf8(char32_t code);

}  // namespace wk
