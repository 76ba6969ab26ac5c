#include "standin/player_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "standin/refusal.h"

namespace wk::standin {
namespace {

/// Unicode files it as a symbol, but it draws as nothing.
constexpr utf8proc_int32_t kBrailleBlank = 0x2800;

const utf8proc_uint8_t* BytesOf(std::string_view text) {
    return reinterpret_cast<const utf8proc_uint8_t*>(text.data());
}

/// The characters of a text, or nothing when it is not UTF-8 (a stray byte, a cut sequence, an overlong form, a
/// surrogate, past U+10FFFF).
std::optional<std::u32string> Decoded(std::string_view text) {
    std::u32string characters;
    for (std::size_t at = 0; at < text.size();) {
        utf8proc_int32_t code = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(BytesOf(text) + at, static_cast<utf8proc_ssize_t>(text.size() - at), &code);
        if (length <= 0) return std::nullopt;
        characters.push_back(static_cast<char32_t>(code));
        at += static_cast<std::size_t>(length);
    }
    return characters;
}

/// Controls, format characters and line or paragraph separators: they steer the layout around them, or hide.
bool IsSteering(char32_t code) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(code))) {
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP: return true;
        default: return false;
    }
}

/// A letter, number, punctuation mark or symbol that draws something; a mark alone or a space does not.
bool IsVisible(char32_t character) {
    const auto code = static_cast<utf8proc_int32_t>(character);
    if (code == kBrailleBlank || utf8proc_get_property(code)->ignorable) return false;
    const utf8proc_category_t category = utf8proc_category(code);
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) ||
           (category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_SO);
}

}  // namespace

void RequireText(std::string_view text, const std::string& refusal, int status) {
    Require(Decoded(text).has_value(), refusal, status);
}

void RequireName(std::string_view name, const std::string& refusal, int status) {
    RequireMessage(name, refusal, status, Lines::One);
}

void RequireMessage(std::string_view text, const std::string& refusal, int status, Lines lines) {
    const auto characters = Decoded(text);
    const auto steers = [lines](char32_t code) { return IsSteering(code) && !(lines == Lines::Many && code == '\n'); };
    Require(characters && std::ranges::none_of(*characters, steers) && std::ranges::any_of(*characters, IsVisible),
            refusal, status);
}

std::string NameKey(std::string_view name) {
    if (name.empty()) return {};
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length = utf8proc_map(
        BytesOf(name), static_cast<utf8proc_ssize_t>(name.size()), &mapped,
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT | UTF8PROC_IGNORE));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    if (length < 0) return std::string(name);
    // Compatibility composition has turned the wide, narrow and fixed spaces into plain ones.
    std::string key;
    for (const char byte : std::string_view(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length))) {
        if (byte != ' ' || (!key.empty() && key.back() != ' ')) key += byte;
    }
    if (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

}  // namespace wk::standin
