#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum.h"
#include "engine/base/math.h"

namespace wk {

class DrawList;
class Sprite;

WK_ENUM(TextAlign, Left, Center, Right)
WK_ENUM(TextVAlign, Top, Middle, Bottom)

/// What decides where the glyphs of a text go.
struct TextStyle {
    float size = 36;
    /// Above zero, the text shrinks as far as this to fit its box.
    float minSize = 0;
    /// Line height as a multiple of the size.
    float lineHeight = 1.3f;
    TextAlign align = TextAlign::Left;
    TextVAlign verticalAlign = TextVAlign::Middle;
    bool bold = false;
    bool italic = false;
    bool wrap = true;
    /// Ends what does not fit with "…" instead of overflowing.
    bool ellipsis = false;
    /// Reads the tags color, size, b, i, s, u, link, sprite and br; other tags are shown as written.
    bool richText = true;

    bool operator==(const TextStyle&) const = default;
};

/// How a text is coloured; changing it needs no new layout.
struct TextPaint {
    /// For text outside `<color>` tags. Its alpha applies to everything.
    Color color{1, 1, 1, 1};
    /// Makes each line a gradient from `color` at the top to this.
    std::optional<Color> gradientTo = {};
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    /// Zero for no shadow.
    Vec2 shadowOffset{0};
    Color shadowColor{0, 0, 0, 0.5f};
    /// Multiplies all of the above, tagged colours too.
    Color tint{1, 1, 1, 1};
    bool grey = false;
};

/// A `<link=id>text</link>` span.
struct TextLink {
    std::string id;
    std::string text;
};

/// A text broken into lines within a box. Points are relative to the box's bottom left corner, y up.
/// The measures come from the font's outlines alone, so they are the same at any resolution and on any back end.
class TextLayout {
public:
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    TextLayout() = default;
    TextLayout(std::string_view text, const TextStyle& style, Vec2 box);

    /// The size the text would like, at its full font size, when wrapped to `maxWidth`.
    static Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = kUnbounded);

    /// Draws with the box's bottom left corner at `origin`.
    void Draw(DrawList& list, Vec2 origin, const TextPaint& paint) const;

    Vec2 Size() const { return size_; }
    /// The size after shrinking to fit.
    float FontSize() const { return fontSize_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    /// True if the text sticks out of its box.
    bool Overflows() const;
    /// Where the lines are drawn, without the leading above and below them; empty for no text.
    Rect Extent() const;
    /// The characters that no font has, in UTF-8.
    const std::string& MissingGlyphs() const { return missing_; }
    const std::vector<TextLink>& Links() const { return links_; }
    const TextLink* LinkAt(Vec2 point) const;

    /// The zero-width caret before the character at `byteOffset` of the text, or after the last one.
    Rect CaretAt(std::size_t byteOffset) const;
    /// The byte offset of the caret nearest to `point`.
    std::size_t OffsetAt(Vec2 point) const;

    /// A character or inline picture in its place.
    struct Glyph {
        char32_t code = 0;
        std::uint32_t offset = 0;
        float x = 0;
        float advance = 0;
        float size = 0;
        std::optional<Color> color;
        std::shared_ptr<Sprite> sprite;
        int link = -1;
        bool bold = false;
        bool italic = false;
        bool strike = false;
        bool underline = false;
    };

private:
    /// The glyphs [first, end) on one baseline.
    struct Line {
        std::size_t first = 0;
        std::size_t end = 0;
        float width = 0;
        float size = 0;
        float height = 0;
        float left = 0;
        float top = 0;
    };

    void BreakLines(const TextStyle& style);
    /// Moves a few glyphs down to a wrapped paragraph's last line when it would hold only one or two.
    void KeepLastLinesFull(std::vector<std::size_t>& ends, float maxWidth) const;
    void ShrinkToFit(const TextStyle& style);
    void Truncate(const TextStyle& style);
    void Align(const TextStyle& style);

    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    std::vector<TextLink> links_;
    std::string missing_;
    std::size_t textBytes_ = 0;
    Vec2 box_{0};
    Vec2 size_{0};
    float fontSize_ = 0;
};

/// The text as it is shown, without its tags.
std::string StripRichText(std::string_view text);

}  // namespace wk
