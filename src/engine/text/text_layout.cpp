/*
 * Turns a marked-up string into glyphs placed in lines within a box, and answers questions about
 * the result. The constructor does the work in a fixed order: parse, break into lines, shrink,
 * truncate, align. Shrinking and truncating change the glyphs and then break the lines again,
 * which discards the old lines, so alignment has to come last. The link, caret and extent queries
 * read the line positions that alignment sets. Glyph x counts from the start of its line, line
 * positions from the box's bottom left corner.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/font.h"
#include "engine/text/rich_text.h"

namespace wk {
namespace {

/// Lets a text fit a box that was sized from its own measure, despite rounding.
constexpr float kSlack = 0.05f;
constexpr char32_t kEllipsis = U'…';
/// Fewer characters than this on the last line of a wrapped paragraph look stranded, whatever punctuation follows
/// them: the line above gives some of its own.
constexpr std::size_t kShortestLastLine = 3;
constexpr std::u32string_view kNeverFirst = U"，。、；：！？）》〉」』】〕”’％…—～·,.;:!?)]}%";
constexpr std::u32string_view kNeverLast = U"（《〈「『【〔“‘￥¥([{$";

bool IsWide(char32_t code) { return code >= 0x2E80; }

// The forbidden pairs are tested first, so they win over the wide characters: "中。" stays together
// although both sides are wide. A space may not start a line but may end one, so "a b" breaks only
// before "b", and Latin letters in a row do not break.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (after == U' ' || kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) {
        return false;
    }
    return before == U' ' || IsWide(before) || IsWide(after);
}

bool IsAsciiWordPart(char32_t code) {
    return (code >= U'0' && code <= U'9') || (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z');
}

/// Whether a line may end before `glyphs[at]`: where `CanBreakBetween` says, or after the hyphen that joins two words
/// or numbers, as in a range "5000-19999"; a minus sign that starts a number stays on it.
bool CanBreakBefore(const std::vector<TextLayout::Glyph>& glyphs, std::size_t at) {
    if (CanBreakBetween(glyphs[at - 1].code, glyphs[at].code)) return true;
    return at >= 2 && glyphs[at - 1].code == U'-' && IsAsciiWordPart(glyphs[at - 2].code) &&
           IsAsciiWordPart(glyphs[at].code);
}

bool IsBlank(char32_t code) { return code == U' ' || code == U'\n'; }

/// Counts towards a line's length: neither a break nor the punctuation that trails a word.
bool IsWord(const TextLayout::Glyph& glyph) {
    return !IsBlank(glyph.code) && kNeverFirst.find(glyph.code) == kNeverFirst.npos;
}

/// One past the last glyph of the line that starts at `first`. A line always takes at least one glyph.
std::size_t FindLineEnd(const std::vector<TextLayout::Glyph>& glyphs, std::size_t first, float maxWidth) {
    // A newline belongs to the line it ends.
    float width = 0;
    for (std::size_t i = first; i < glyphs.size(); ++i) {
        if (glyphs[i].code == U'\n') return i + 1;
        width += glyphs[i].advance;
        // Spaces may hang over the edge, since they are not seen and `BreakLines` leaves trailing
        // ones out of the line's width. The first glyph is taken even if it is too wide, or the
        // caller's loop would never advance.
        if (width <= maxWidth + kSlack || i == first || glyphs[i].code == U' ') continue;
        // Walks back from the glyph that overflowed to the latest allowed break. Stopping above
        // `first` keeps the line from being empty and the look at `glyphs[end - 1]` in range.
        for (std::size_t end = i; end > first; --end) {
            if (CanBreakBefore(glyphs, end)) return end;
        }
        // A word longer than the line has no allowed break, so it is cut before the glyph that
        // overflowed.
        return i;
    }
    return glyphs.size();
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, Vec2 box)
    : textBytes_(text.size()), box_(box), fontSize_(style.size) {
    RichText parsed = RichText::Parse(text, style);
    glyphs_ = std::move(parsed.glyphs);
    links_ = std::move(parsed.links);
    missing_ = std::move(parsed.missing);
    BreakLines(style);
    ShrinkToFit(style);
    if (style.ellipsis && Overflows()) Truncate(style);
    Align(style);
}

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    // With shrinking and the ellipsis off, the result is the text's natural size and not one bent
    // to fit.
    TextStyle natural = style;
    natural.minSize = 0;
    natural.ellipsis = false;
    return TextLayout(text, natural, {maxWidth, kUnbounded}).Size();
}

void TextLayout::BreakLines(const TextStyle& style) {
    lines_.clear();
    size_ = {};
    const float maxWidth = style.wrap ? box_.x : kUnbounded;
    std::vector<std::size_t> ends;
    // The exit test comes after the push, so even an empty text gets one line. A final newline
    // opens an empty line after it: "a\n" gives the ends 2 and 2, which leaves the caret somewhere
    // to go.
    for (std::size_t first = 0;;) {
        const std::size_t end = FindLineEnd(glyphs_, first, maxWidth);
        ends.push_back(end);
        const bool broken = end > first && glyphs_[end - 1].code == U'\n';
        if (!broken && end >= glyphs_.size()) break;
        first = end;
    }
    // Must run before the lines are built, as it only moves their ends.
    if (style.wrap) KeepLastLinesFull(ends, maxWidth);
    for (const std::size_t end : ends) {
        Line line{.first = lines_.empty() ? 0 : lines_.back().end, .end = end};
        float x = 0;
        for (std::size_t i = line.first; i < line.end; ++i) {
            Glyph& glyph = glyphs_[i];
            glyph.x = x;
            x += glyph.advance;
            line.size = std::max(line.size, glyph.size);
            // Only a visible glyph extends the width, so trailing blanks neither overflow the box
            // nor shift centred text.
            if (!IsBlank(glyph.code)) line.width = x;
        }
        // A line without glyphs has no size to take, and would otherwise have no height.
        if (line.first == line.end) line.size = fontSize_;
        line.height = line.size * style.lineHeight;
        size_ = {std::max(size_.x, line.width), size_.y + line.height};
        lines_.push_back(line);
    }
}

// Works on neighbouring ends: lowering `ends[i - 1]` shortens one line and lengthens the next.
// With eleven wide characters in a box that holds ten, the ends 10 and 11 become 8 and 11, so the
// last line shows three characters instead of one.
void TextLayout::KeepLastLinesFull(std::vector<std::size_t>& ends, float maxWidth) const {
    for (std::size_t i = 1; i < ends.size(); ++i) {
        const std::size_t first = ends[i - 1];
        const std::size_t previousFirst = i >= 2 ? ends[i - 2] : 0;
        if (glyphs_[first - 1].code == U'\n') continue;  // The line before ends its own paragraph.
        const std::size_t end = ends[i];
        const bool lastOfParagraph = end >= glyphs_.size() || glyphs_[end - 1].code == U'\n';
        if (!lastOfParagraph) continue;
        std::size_t shown = std::count_if(glyphs_.begin() + static_cast<std::ptrdiff_t>(first),
                                          glyphs_.begin() + static_cast<std::ptrdiff_t>(end), IsWord);
        const auto hasBlank = std::any_of(glyphs_.begin() + static_cast<std::ptrdiff_t>(first),
                                          glyphs_.begin() + static_cast<std::ptrdiff_t>(end),
                                          [](const Glyph& g) { return g.code == U' '; });
        // Words of a spaced text break at their gaps: one word alone on its line is how such text reads. A narrow
        // box has no glyphs to spare.
        if (shown >= kShortestLastLine || hasBlank || first - previousFirst < 2 * kShortestLastLine) continue;
        float width = 0;
        for (std::size_t k = first; k < end; ++k) width += glyphs_[k].advance;
        // Takes glyphs off the line above one at a time, leaving it at least two. If the last line
        // grows too wide before a good break turns up, the ends stay as they were.
        for (std::size_t split = first - 1; split > previousFirst + 1; --split) {
            width += glyphs_[split].advance;
            shown += IsWord(glyphs_[split]) ? 1 : 0;
            if (width > maxWidth + kSlack) break;
            if (shown >= kShortestLastLine && CanBreakBefore(glyphs_, split)) {
                ends[i - 1] = split;
                break;
            }
        }
    }
}

bool TextLayout::Overflows() const {
    if (glyphs_.empty()) return false;
    // The leading above the first line and below the last is empty, and may stick out.
    const float leading = (lines_.front().height - lines_.front().size + lines_.back().height - lines_.back().size) / 2;
    return size_.x > box_.x + kSlack || size_.y - leading > box_.y + kSlack;
}

Rect TextLayout::Extent() const {
    // Starts inside out, so that the first line with glyphs sets both corners.
    Rect extent{Vec2(kUnbounded), Vec2(-kUnbounded)};
    for (const Line& line : lines_) {
        if (line.first == line.end) continue;
        const float leading = (line.height - line.size) / 2;
        extent.min = glm::min(extent.min, Vec2(line.left, line.top - line.height + leading));
        extent.max = glm::max(extent.max, Vec2(line.left + line.width, line.top - leading));
    }
    return extent;
}

void TextLayout::ShrinkToFit(const TextStyle& style) {
    while (style.minSize > 0 && fontSize_ > style.minSize && Overflows()) {
        // Each step is strictly smaller, so the loop ends: 36 becomes 34, then 32, and `minSize`
        // is the floor.
        const float smaller = std::max(style.minSize, std::ceil(fontSize_ * 0.96f) - 1);
        for (Glyph& glyph : glyphs_) {
            // Scaling by the ratio keeps the proportions between glyphs of different sizes. Both
            // values must change together, as the advance is already in units of the box.
            glyph.size *= smaller / fontSize_;
            glyph.advance *= smaller / fontSize_;
        }
        fontSize_ = smaller;
        BreakLines(style);
    }
}

// Needs at least one line, which `BreakLines` guarantees, and the glyph positions of the latest
// break.
void TextLayout::Truncate(const TextStyle& style) {
    std::size_t kept = 0;
    // Finds the last line to keep: the first that is too wide, or the last with no room for
    // another below it. The next line counts with its size, not its height, as its lower leading
    // may stick out. At size 36, line height 1.3 and a box height of 90, the second line fits
    // (46.8 + 36) and the third does not (93.6 + 36).
    for (float bottom = lines_[0].height; kept + 1 < lines_.size() && lines_[kept].width <= box_.x + kSlack; ++kept) {
        const Line& next = lines_[kept + 1];
        if (bottom + next.size > box_.y + kSlack) break;
        bottom += next.height;
    }
    const Line last = lines_[kept];
    if (last.first == last.end) {
        glyphs_.resize(last.first > 0 ? last.first - 1 : 0);
    } else {
        // The mark copies the line's last glyph to take on its size, colour, link and text offset.
        // The sprite is cleared because the mark is a character, even after a picture.
        Glyph mark = glyphs_[last.end - 1];
        mark.code = kEllipsis;
        mark.sprite = nullptr;
        mark.advance = mark.size * Font::Advance(kEllipsis, mark.bold).value_or(1);
        glyphs_.resize(last.end);
        // Blanks go too, so that the mark follows a visible glyph, and a newline left before it
        // would push it onto a line of its own. If nothing fits beside the mark, it stands alone.
        const auto inTheWay = [&](const Glyph& g) {
            return IsBlank(g.code) || g.x + g.advance + mark.advance > box_.x;
        };
        while (glyphs_.size() > last.first && inTheWay(glyphs_.back())) glyphs_.pop_back();
        glyphs_.push_back(mark);
    }
    BreakLines(style);
}

void TextLayout::Align(const TextStyle& style) {
    // Both enums count from one edge through the middle to the other.
    const auto start = [](auto align, float room, float used) {
        return std::isfinite(room) ? (room - used) * static_cast<float>(align) / 2 : 0;
    };
    // With y up, lines are stacked downwards from the top. In an unbounded box the text's own
    // height serves, which puts its bottom at zero.
    float top = (std::isfinite(box_.y) ? box_.y : size_.y) - start(style.verticalAlign, box_.y, size_.y);
    for (Line& line : lines_) {
        line.left = start(style.align, box_.x, line.width);
        line.top = top;
        top -= line.height;
    }
}

const TextLink* TextLayout::LinkAt(Vec2 point) const {
    for (const Line& line : lines_) {
        if (point.y > line.top || point.y < line.top - line.height) continue;
        for (std::size_t i = line.first; i < line.end; ++i) {
            const Glyph& glyph = glyphs_[i];
            // The test below includes a glyph's left edge but not its right, so neighbours never
            // both claim a point.
            const float x = point.x - line.left - glyph.x;
            if (glyph.link >= 0 && x >= 0 && x < glyph.advance) return &links_[static_cast<std::size_t>(glyph.link)];
        }
    }
    return nullptr;
}

// Finds the first glyph at or after the offset, so an offset within a tag lands on the next glyph
// shown.
Rect TextLayout::CaretAt(std::size_t byteOffset) const {
    for (const Line& line : lines_) {
        std::size_t i = line.first;
        while (i < line.end && glyphs_[i].offset < byteOffset) ++i;
        // An offset past this line's glyphs belongs to a later line; only the last line takes a
        // caret after its end.
        if (i == line.end && &line != &lines_.back()) continue;
        const float x = i < line.end ? glyphs_[i].x : i > line.first ? glyphs_[i - 1].x + glyphs_[i - 1].advance : 0;
        return {{line.left + x, line.top - line.height}, {line.left + x, line.top}};
    }
    return {};
}

// Points above the text count for the first line and points below it for the last.
std::size_t TextLayout::OffsetAt(Vec2 point) const {
    for (const Line& line : lines_) {
        const bool last = &line == &lines_.back();
        if (point.y < line.top - line.height && !last) continue;
        for (std::size_t i = line.first; i < line.end; ++i) {
            const Glyph& glyph = glyphs_[i];
            // The left half of a glyph means the caret before it, the right half the one before
            // the next glyph. The last glyph of an earlier line gives its own offset even on its
            // right half, because the offset after it would put the caret on the next line.
            if (point.x < line.left + glyph.x + glyph.advance / 2 || (i + 1 == line.end && !last)) return glyph.offset;
        }
    }
    return textBytes_;
}

}  // namespace wk
