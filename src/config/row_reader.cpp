/*
 * Reads one row line as a JSON array, from left to right. `rest_` is the shared cursor: each
 * successful read cuts what it took off the front, and a mismatch throws through `Fail`. A caller
 * opens the array, then alternates between reading a value and `NextElement`, and hands the last
 * answer to `FinishRow`.
 */
#include "config/row_reader.h"

#include <fmt/format.h>
#include <utf8proc.h>

#include <charconv>
#include <cmath>

#include "engine/base/error.h"

namespace wk::Configs {
namespace {

// Parallel to the string below: the letter at an index stands for the character at that index, so
// `n` at 5 gives the line feed at 5. Change both together.
constexpr std::string_view kEscapeLetters = "\"\\/bfnrt";
constexpr std::string_view kEscapedCharacters = "\"\\/\b\f\n\r\t";
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogateCount = 0x400;

bool IsSurrogate(char32_t unit, char32_t first) { return unit >= first && unit < first + kSurrogateCount; }

}  // namespace

// False for an empty array, whose closing bracket is then already consumed.
bool RowReader::OpenArray() {
    if (!Accept('[')) Fail("an array");
    return !Accept(']');
}

bool RowReader::NextElement() {
    if (Accept(',')) return true;
    if (!Accept(']')) Fail("',' or ']'");
    return false;
}

// Returns the value's raw text as a view into the line, so it lasts no longer than that text. From
// `[1,[2]],5]` it returns `[1,[2]]`: the depth is back at 0 when the next comma ends the value.
std::string_view RowReader::SkipValue() {
    const std::string_view start = rest_;
    for (int depth = 0; !rest_.empty();) {
        const char next = rest_.front();
        if (depth == 0 && (next == ',' || next == ']')) break;
        // Reading the string whole keeps commas and brackets inside quotes from counting as
        // structure.
        if (next == '"') {
            std::string skipped;
            Read(skipped);
            continue;
        }
        if (next == '[' || next == '{') ++depth;
        if ((next == ']' || next == '}') && depth > 0) --depth;
        rest_.remove_prefix(1);
    }
    return start.substr(0, start.size() - rest_.size());
}

// `from_chars` skips no blanks itself, and stops at the first character that does not fit: `1.5`
// read as an integer gives 1, and `NextElement` then refuses the `.5`.
template <class T>
void RowReader::ReadNumber(T& value, std::string_view expected) {
    SkipBlanks();
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    // For a float, `from_chars` also accepts `inf` and `nan`, which the finite check turns away.
    if (error != std::errc() || !std::isfinite(value)) Fail(expected);
    rest_.remove_prefix(end - rest_.data());
}

void RowReader::Read(int32_t& value) { ReadNumber(value, "a 32-bit integer"); }
void RowReader::Read(int64_t& value) { ReadNumber(value, "a 64-bit integer"); }
void RowReader::Read(float& value) { ReadNumber(value, "a number"); }

// Appends to `text` without clearing it, and `null` leaves it untouched.
void RowReader::Read(std::string& text) {
    if (!Accept('"')) {
        if (!Accept("null")) Fail("a string");
        return;
    }
    while (true) {
        std::size_t plain = 0;
        while (plain < rest_.size() && rest_[plain] != '"' && rest_[plain] != '\\') ++plain;
        if (plain == rest_.size()) Fail("a closing quote");
        const bool closed = rest_[plain] == '"';
        text.append(rest_.data(), plain);
        rest_.remove_prefix(plain + 1);
        if (closed) return;
        ReadEscape(text);
    }
}

void RowReader::ReadEscape(std::string& text) {
    if (const auto letter = rest_.empty() ? rest_.npos : kEscapeLetters.find(rest_.front()); letter != rest_.npos) {
        text += kEscapedCharacters[letter];
        rest_.remove_prefix(1);
        return;
    }
    char32_t code = ReadCodeUnit();
    if (IsSurrogate(code, kLowSurrogates)) Fail("a whole surrogate pair");
    if (IsSurrogate(code, kHighSurrogates)) {
        // `Accept` alone would skip blanks between the halves, so the backslash must come first.
        // The 0 is no low surrogate and fails the next check.
        const char32_t low = rest_.starts_with('\\') && Accept('\\') ? ReadCodeUnit() : 0;
        if (!IsSurrogate(low, kLowSurrogates)) Fail("a whole surrogate pair");
        code = 0x10000 + (code - kHighSurrogates) * kSurrogateCount + (low - kLowSurrogates);
    }
    utf8proc_uint8_t bytes[4];
    text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), bytes));
}

// The caller has already consumed the backslash. Comparing the end pointer demands that all four
// characters are hexadecimal digits.
char32_t RowReader::ReadCodeUnit() {
    constexpr std::size_t kLength = std::string_view("uXXXX").size();
    if (rest_.size() < kLength || rest_.front() != 'u') Fail("an escape");
    uint16_t unit = 0;
    const char* end = rest_.data() + kLength;
    if (std::from_chars(rest_.data() + 1, end, unit, 16).ptr != end) Fail("four hexadecimal digits");
    rest_.remove_prefix(kLength);
    return unit;
}

// `moreValues` is the last answer of `OpenArray` or `NextElement`; true means that values remain
// after the last column.
void RowReader::FinishRow(bool moreValues) {
    if (moreValues) Fail("no more values than columns");
    SkipBlanks();
    if (!rest_.empty()) Fail("the end of the line");
}

void RowReader::SkipBlanks() {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
}

bool RowReader::Accept(char token) {
    SkipBlanks();
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(1);
    return true;
}

bool RowReader::Accept(std::string_view token) {
    SkipBlanks();
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
}

void RowReader::Fail(std::string_view expected) const {
    throw Error(fmt::format("expected {} at '{}'", expected, rest_));
}

}  // namespace wk::Configs
