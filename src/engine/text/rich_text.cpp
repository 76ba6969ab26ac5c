/*
 * Reads marked-up text in one pass into a flat list of glyphs. At each step Run either lets
 * ApplyTag change the current state or hands one character to AddCharacter. Add copies that state
 * into the new glyph, so a later tag does not touch earlier glyphs. A tag that is unknown or has a
 * bad value is refused and stays visible as ordinary text.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <charconv>

#include "engine/sprite/sprite.h"
#include "engine/template/theme.h"
#include "engine/text/font.h"

namespace wk {
namespace {

// Counts both brackets, and keeps the search for '>' short in a text full of '<'.
constexpr std::size_t kMaxTagLength = 256;
/// Chat lets players write tags, so a size must not be able to ask for an enormous glyph.
constexpr float kMaxFontSize = 400;
constexpr float kInlineHeight = 1.1f;
constexpr float kTabEms = 2;
constexpr char32_t kObjectMark = 0xFFFC;
/// Where `<sprite=name>` looks in the sprite manifest.
constexpr std::string_view kInlineSprites = "Text/";

// Covers control characters, zero-width and direction marks, variation selectors and the byte
// order mark. Dropping the joiner U+200D means that a joined emoji comes out as its separate
// pictures.
bool IsInvisible(char32_t code) {
    return code < U' ' || (code >= 0x200B && code <= 0x200F) || (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF;
}

/// A colour's name is the palette's, as in templates: the plain red, green and blue of "<color=red>" are hard to read
/// on the interface's dark plates.
std::optional<Color> MarkupColor(std::string_view value) {
    if (const auto named = Theme::Get().FindColor(value)) return named;
    return Color::Parse(value);
}

std::string_view Unquoted(std::string_view value) {
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

/// Walks a text once, keeping a stack for each kind of tag.
class Parser {
public:
    explicit Parser(const TextStyle& style) : style_(style) {}

    RichText Run(std::string_view text) {
        result_.glyphs.reserve(text.size() / 2);
        for (std::size_t next = 0; next < text.size();) {
            offset_ = next;
            if (style_.richText && text[next] == '<') {
                const std::size_t length = text.substr(next, kMaxTagLength).find('>');
                // `length` is the position of '>', so "<b>" gives 2, the tag "b" and a step of 3.
                // After a refusal only the '<' is taken as text: in "<<b>" the second bracket
                // still starts a tag.
                if (length != std::string_view::npos && ApplyTag(text.substr(next + 1, length - 1))) {
                    next += length + 1;
                    continue;
                }
            }
            AddCharacter(NextCodePoint(text, next));
        }
        return std::move(result_);
    }

private:
    bool ApplyTag(std::string_view tag) {
        if (tag.starts_with('/')) return Close(tag.substr(1));
        // Splits at the first '=', so a link's value may contain more of them.
        if (const std::size_t equals = tag.find('='); equals != std::string_view::npos) {
            return Open(tag.substr(0, equals), Unquoted(tag.substr(equals + 1)));
        }
        if (tag == "br") return AddCharacter(U'\n'), true;
        int* depth = Depth(tag);
        // Counting instead of setting a flag keeps the text bold after the inner close of
        // "<b><b></b>".
        if (depth) ++*depth;
        return depth != nullptr;
    }

    int* Depth(std::string_view tag) {
        return tag == "b" ? &bold_ : tag == "i" ? &italic_ : tag == "s" ? &strike_ : tag == "u" ? &underline_ : nullptr;
    }

    bool Open(std::string_view name, std::string_view value) {
        if (name == "color") return Push(colors_, MarkupColor(value));
        if (name == "size") return Push(sizes_, ParseSize(value));
        if (name == "sprite") return AddSprite(std::string(kInlineSprites).append(value));
        if (name != "link") return false;
        // The index the new link is about to get. Links do not nest: opening one replaces the
        // current one, and closing leaves none.
        link_ = static_cast<int>(result_.links.size());
        result_.links.push_back({std::string(value), {}});
        return true;
    }

    bool Close(std::string_view name) {
        if (name == "color") return Pop(colors_);
        if (name == "size") return Pop(sizes_);
        if (name == "link") return link_ = -1, true;
        int* depth = Depth(name);
        // A close without an open tag is swallowed but must not take the count below zero, or the
        // next open tag would have no effect.
        if (depth && *depth > 0) --*depth;
        return depth != nullptr;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    /// "40", "+4", "-4" or "120%".
    std::optional<float> ParseSize(std::string_view value) const {
        const bool relative = value.starts_with('+') || value.starts_with('-');
        // from_chars reads a minus but not a plus.
        if (value.starts_with('+')) value.remove_prefix(1);
        float number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        const std::string_view unit(end, value.data() + value.size());
        if (error != std::errc() || (!unit.empty() && unit != "%")) return std::nullopt;
        // Based on the style's size, not the enclosing tag's: at 40, "+4" gives 44, "-4" gives 36
        // and "120%" gives 48.
        const float size = relative ? style_.size + number : unit.empty() ? number : style_.size * number / 100;
        return size > 0 ? std::optional(std::min(size, kMaxFontSize)) : std::nullopt;
    }

    TextLayout::Glyph& Add(char32_t code) {
        // An open link is the last in the list, since opening adds it at the end. The reference
        // returned below holds only until the next glyph is added.
        if (link_ >= 0) result_.links.back().text += ToUtf8(code);
        return result_.glyphs.emplace_back(TextLayout::Glyph{
            .code = code,
            .offset = static_cast<std::uint32_t>(offset_),
            .size = sizes_.empty() ? style_.size : sizes_.back(),
            .color = colors_.empty() ? std::nullopt : std::optional(colors_.back()),
            .sprite = nullptr,
            .link = link_,
            .bold = style_.bold || bold_ > 0,
            .italic = style_.italic || italic_ > 0,
            .strike = strike_ > 0,
            .underline = underline_ > 0,
        });
    }

    bool AddSprite(const std::string& address, char32_t code = kObjectMark) {
        // Checked before Add, so that a refused sprite leaves no glyph behind.
        if (!Sprite::Exists(address)) return false;
        TextLayout::Glyph& glyph = Add(code);
        glyph.sprite = Sprite::Find(address);
        // Keeps the picture's proportions: at size 40 a sprite of 64 by 32 is 44 high and 88 wide.
        glyph.advance = glyph.size * kInlineHeight * glyph.sprite->Size().x / glyph.sprite->Size().y;
        return true;
    }

    void AddCharacter(char32_t code) {
        if (IsInvisible(code) && code != U'\n' && code != U'\t') return;
        // A newline stays in the list as a glyph of no width, and a tab becomes a wide space.
        const std::optional<float> ems = code == U'\n'   ? 0
                                         : code == U'\t' ? kTabEms
                                                         : Font::Advance(code, style_.bold || bold_ > 0);
        // The text font comes first and the emoji picture second. A character with neither is
        // noted in `missing` and still takes one em. The emoji keeps its own code, so
        // StripRichText can write it back.
        if (!ems && Font::HasEmoji(code) && AddSprite("emoji:" + ToUtf8(code), code)) return;
        if (!ems) result_.missing += ToUtf8(code);
        TextLayout::Glyph& glyph = Add(code == U'\t' ? U' ' : code);
        glyph.advance = glyph.size * ems.value_or(1);
    }

    const TextStyle& style_;
    RichText result_;
    std::size_t offset_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int bold_ = 0, italic_ = 0, strike_ = 0, underline_ = 0;
    int link_ = -1;
};

}  // namespace

RichText RichText::Parse(std::string_view text, const TextStyle& style) { return Parser(style).Run(text); }

std::string StripRichText(std::string_view text) {
    std::string plain;
    // Binding to the member keeps the whole temporary RichText alive for the loop.
    for (const TextLayout::Glyph& glyph : RichText::Parse(text, {}).glyphs) {
        plain += glyph.code == kObjectMark ? glyph.sprite->Name() : ToUtf8(glyph.code);
    }
    return plain;
}

}  // namespace wk
