#include "core/text/text_utils.h"

#include <utf8proc.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "core/format.h"
#include "engine/base/error.h"

namespace wk {
namespace {

/// The four classes of the `_emojiPatten`: a surrogate (any character past the first plane), private use, unassigned,
/// and the dingbats.
bool IsEmoji(int32_t code) {
    if (code > 0xFFFF || (code >= 0x2702 && code <= 0x27B0)) return true;
    const utf8proc_category_t category = utf8proc_category(code);
    return category == UTF8PROC_CATEGORY_CO || category == UTF8PROC_CATEGORY_CN;
}

/// Takes `count` hexadecimal digits off the front of `rest`.
int32_t TakeHex(std::string_view& rest, size_t count) {
    const std::string_view digits = rest.substr(0, count);
    uint32_t code = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), code, 16).ptr - digits.data() !=
        std::ptrdiff_t(count)) {
        throw Error(Format("An escape needs {0} hexadecimal digits, not \"{1}\"", count, digits));
    }
    rest.remove_prefix(count);
    return static_cast<int32_t>(code);
}

bool IsSurrogate(int32_t code, int32_t half) { return (code & 0xFC00) == half; }

/// Takes the four digits after "\u", and with them the second half of a surrogate pair. A lone half is no character.
int32_t TakeUnicode(std::string_view& rest) {
    constexpr int32_t kHigh = 0xD800, kLow = 0xDC00;
    const int32_t code = TakeHex(rest, 4);
    if (!IsSurrogate(code, kHigh) && !IsSurrogate(code, kLow)) return code;
    if (IsSurrogate(code, kHigh) && rest.starts_with("\\u")) {
        std::string_view after = rest.substr(2);
        const int32_t low = TakeHex(after, 4);
        if (IsSurrogate(low, kLow)) {
            rest = after;
            return 0x10000 + ((code & 0x3FF) << 10) + (low & 0x3FF);
        }
    }
    char digits[4];
    std::to_chars(std::begin(digits), std::end(digits), code, 16);
    throw Error("An escape names half of a character: \\u" + std::string(digits, 4));
}

/// Takes what follows a backslash off the front of `rest`, and gives the text it stands for.
std::string TakeEscape(std::string_view& rest) {
    constexpr std::string_view kLetters = "abefnrtv";
    constexpr std::string_view kControls = "\a\b\x1b\f\n\r\t\v";
    if (rest.empty()) throw Error("A text ends in a backslash");
    const char kind = rest[0];
    rest.remove_prefix(1);
    if (kind == 'u' || kind == 'x') {
        utf8proc_uint8_t bytes[4];
        const auto size = utf8proc_encode_char(kind == 'u' ? TakeUnicode(rest) : TakeHex(rest, 2), bytes);
        return {bytes, bytes + size};
    }
    if (const size_t index = kLetters.find(kind); index != std::string_view::npos) return {kControls[index]};
    if (std::isalpha(static_cast<unsigned char>(kind))) throw Error(std::string("Unknown escape \\") + kind);
    return {kind};
}

std::string Placeholder(size_t index) { return "{" + std::to_string(index) + "}"; }

/// The index of the placeholder that starts at `at`, written as `Placeholder` writes it.
std::optional<size_t> PlaceholderAt(std::string_view text, size_t at) {
    if (text[at] != '{') return std::nullopt;
    const size_t close = text.find('}', at);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view digits = text.substr(at + 1, close - at - 1);
    size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || Placeholder(index).size() != digits.size() + 2)
        return std::nullopt;
    return index;
}

}  // namespace

std::string Utils::FilterEmoji(std::string_view text) {
    std::string kept;
    while (!text.empty()) {
        int32_t code = 0;
        const auto size =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &code);
        if (size > 0 && !IsEmoji(code)) kept += text.substr(0, size);
        text.remove_prefix(size > 0 ? size : 1);
    }
    return kept;
}

std::string Utils::ChangeStrCode(std::string_view text) {
    std::string plain;
    for (size_t at; (at = text.find('\\')) != std::string_view::npos;) {
        plain += text.substr(0, at);
        text.remove_prefix(at + 1);
        plain += TakeEscape(text);
    }
    return plain.append(text);
}

// The values go in as they are, in one pass over the text. Filling one placeholder after another in the text filled so
// far would read each value as a template for the later ones: a player named "{1}" would show the next value.
std::string MyUtils::formatString(std::string text, const std::vector<std::string>& values) {
    if (values.empty()) return text;
    size_t filled = 0;  // the placeholders from {0} up to the first that the text lacks
    while (text.find(Placeholder(filled)) != std::string::npos) ++filled;
    std::string result;
    for (size_t at = 0; at < text.size();) {
        const std::optional<size_t> index = PlaceholderAt(text, at);
        if (!index || *index >= filled) {
            result += text[at++];
            continue;
        }
        result += *index < values.size() ? values[*index] : "";
        at += Placeholder(*index).size();
    }
    return result;
}

std::string MyUtils::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> MyUtils::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> fields;
    for (size_t at; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
        fields.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    fields.emplace_back(text);
    return fields;
}

bool MyUtils::PathIsRemoteUrl(std::string_view path) {
    return path.starts_with("https://") || path.starts_with("http://");
}

std::string MyUtils::GetLastFolderName(std::string path) {
    std::ranges::replace(path, '\\', '/');
    if (path.ends_with('/')) path.pop_back();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return path;
    path.resize(slash);
    return path.substr(path.rfind('/') + 1);
}

}  // namespace wk
