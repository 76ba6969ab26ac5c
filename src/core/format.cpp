/*
 * Turns numbers into text by pattern, fills placeholders and parses numbers back. A number becomes
 * a `Decimal` and a pattern a `Picture`; `Draw` rounds the one to fit the other, so integers and
 * reals share one layout. `FormatList` scans a text and hands the inside of a brace pair to
 * `Fill`, which asks the matching `FormatArg` for its text. The parsers share one template, which
 * also reads the placeholder indexes, pattern sizes and exponents used here.
 */
#include "core/format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace wk {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// The smallest `point` still written without an exponent: 0.0001 is 0.1 times ten to the -3 and
// stays plain, while 0.00001 becomes 1E-05.
constexpr int kSmallestPlainPoint = -3;

/// A number as decimal digits: 0.`digits` times ten to the power `point`. Zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    // Rounds halves away from zero and leaves no trailing zero, which `Draw` needs to count
    // decimals. For 9.96 and one decimal, `kept` is 2 and the next digit 6 rounds up; both 9s go,
    // the empty rest becomes "0" with `point` 2, and the increment gives "1", that is 10.
    void RoundTo(int decimals) {
        const int kept = point + decimals;
        if (kept >= std::ssize(digits)) return;
        const bool up = DigitAt(kept) >= '5';
        digits.resize(std::max(kept, 0));
        digits.erase(digits.find_last_not_of(up ? '9' : '0') + 1);
        if (!up) return;
        if (digits.empty()) {
            digits = "0";
            ++point;
        }
        ++digits.back();
    }
};

/// How a number is laid out.
struct Picture {
    std::string_view prefix;
    std::string_view suffix;
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

// The sign is cut from the text rather than negated away, so the lowest int64 works too. 1200
// becomes "12" with point 4.
Decimal ToDecimal(int64_t value) {
    const std::string digits = std::to_string(value).substr(value < 0 ? 1 : 0);
    return {value < 0, digits.substr(0, digits.find_last_not_of('0') + 1), static_cast<int>(digits.size())};
}

// Rounding to `precision` significant digits drops the binary tail before a pattern rounds again:
// 2.675 is stored slightly low, yet becomes "2675" with point 1 and prints 2.68 under "F2".
// `value` must be finite, or the text has no exponent to find.
Decimal ToDecimal(double value, int precision) {
    char buffer[32];
    const auto written =
        std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific, precision - 1);
    const std::string_view text(buffer, written.ptr);
    const size_t exponent = text.find('e');
    std::string digits(text.substr(0, exponent));
    std::erase(digits, '.');
    digits.erase(digits.find_last_not_of('0') + 1);
    return {value < 0, digits, ParseInt(text.substr(exponent + 1)).value_or(0) + 1};
}

// `pattern` must not be empty. A letter alone takes its default size; a size that is unreadable,
// negative or longer than two characters gives null, and `ReadPicture` then tries the pattern as a
// picture.
std::optional<Picture> ReadNamedPicture(std::string_view pattern) {
    const std::optional<int> size = pattern.size() <= 3 ? ParseInt(pattern.substr(1)) : std::nullopt;
    if (pattern.size() > 1 && size.value_or(-1) < 0) return std::nullopt;
    const int decimals = size.value_or(2);
    switch (std::toupper(static_cast<unsigned char>(pattern[0]))) {
        case 'D': return Picture{"", "", size.value_or(1), 0, 0, false};
        case 'F': return Picture{"", "", 1, decimals, decimals, false};
        case 'N': return Picture{"", "", 1, decimals, decimals, true};
        case 'P': return Picture{"", "%", 1, decimals, decimals, true};
        default: return std::nullopt;
    }
}

// Prefix and suffix are views into `pattern`, so the result must not outlive it. In "0.0#" the
// last 0 of the fraction requires one decimal and the fraction's length allows two.
std::optional<Picture> ReadPicture(std::string_view pattern) {
    if (pattern.empty()) return std::nullopt;
    if (auto named = ReadNamedPicture(pattern)) return named;
    const size_t first = pattern.find_first_of("0#.");
    if (first == std::string_view::npos) return std::nullopt;
    const size_t end = pattern.find_last_of("0#.") + 1;
    const std::string_view body = pattern.substr(first, end - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
    return Picture{pattern.substr(0, first),
                   pattern.substr(end),
                   static_cast<int>(std::ranges::count(whole, '0')),
                   static_cast<int>(fraction.rfind('0') + 1),
                   static_cast<int>(fraction.size()),
                   whole.find(',') != std::string_view::npos};
}

std::string Draw(Decimal number, const Picture& picture) {
    // Scaling comes before rounding, so 0.125 with "0.#%" keeps its 5 and prints 12.5%.
    if (picture.suffix.starts_with('%')) number.point += 2;
    number.RoundTo(picture.maxDecimals);
    // A value rounded away loses its sign too: -0.04 with "0.0" prints 0.0.
    if (number.digits.empty()) number = {};

    std::string text = number.negative ? "-" : "";
    text += picture.prefix;
    // Places ahead of the first digit have a negative index and read as 0, which pads 5 to 05 for
    // "00".
    for (int left = std::max(number.point, picture.minWhole); left > 0; --left) {
        text += number.DigitAt(number.point - left);
        if (picture.grouped && left > 1 && left % 3 == 1) text += ',';
    }
    const int decimals = std::max(picture.minDecimals, static_cast<int>(number.digits.size()) - number.point);
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += number.DigitAt(number.point + i);
    return text.append(picture.suffix);
}

std::string RealText(double value, int precision, std::string_view pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Decimal number = ToDecimal(value, precision);
    if (const auto picture = ReadPicture(pattern)) return Draw(number, *picture);

    const Picture general{"", "", 1, 0, precision - kSmallestPlainPoint, false};
    if (number.point >= kSmallestPlainPoint && number.point <= precision) return Draw(number, general);
    const int exponent = number.point - 1;
    // One whole digit remains, so a float of 12345678 prints as 1.234568E+07.
    number.point = 1;
    return Draw(number, general) + (exponent < 0 ? "E-" : "E+") + ToText(std::abs(exponent), "00");
}

/// The text for "index" or "index:pattern", if there is such a value.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArg> args) {
    const size_t colon = placeholder.find(':');
    const int index = ParseInt(placeholder.substr(0, colon)).value_or(-1);
    if (index < 0 || index >= std::ssize(args)) return std::nullopt;
    return args[index].Text(colon == std::string_view::npos ? "" : placeholder.substr(colon + 1));
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    // `from_chars` takes no plus sign, so one is dropped, but not before a minus, or "+-5" would
    // read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, a number outside the type's range, and the words inf and nan all give
    // no value.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatArg::Text(std::string_view pattern) const {
    if (const auto* text = std::get_if<std::string_view>(&value_)) return std::string(*text);
    if (const auto* real = std::get_if<float>(&value_)) return RealText(*real, kFloatDigits, pattern);
    if (const auto* real = std::get_if<double>(&value_)) return RealText(*real, kDoubleDigits, pattern);
    const int64_t whole = std::get<int64_t>(value_);
    const auto picture = ReadPicture(pattern);
    // Without a picture an integer keeps all its digits, with no limit of 15 as for a double.
    return picture ? Draw(ToDecimal(whole), *picture) : std::to_string(whole);
}

std::string FormatList(std::string_view text, std::span<const FormatArg> args) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            result += text[i++];
            continue;
        }
        const size_t close = rest[0] == '{' ? rest.find('}') : std::string_view::npos;
        if (const auto filled =
                close == std::string_view::npos ? std::nullopt : Fill(rest.substr(1, close - 1), args)) {
            result += *filled;
            i += close;
        } else {
            // Only the brace is copied and the scan goes on behind it, so with 5 the text "{a
            // {0}}" becomes "{a 5}".
            result += text[i];
        }
    }
    return result;
}

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<int64_t> ParseLong(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

}  // namespace wk
