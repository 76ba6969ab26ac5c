#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace wk {

/// One value for a placeholder. It only views a text, so it must not outlive the call it is made for.
class FormatArg {
public:
    template <class T>
        requires std::integral<T> || std::is_enum_v<T>
    FormatArg(T value) : value_(static_cast<int64_t>(value)) {}
    FormatArg(bool value) : value_(std::string_view(value ? "True" : "False")) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string_view(value)) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}

    std::string Text(std::string_view pattern = {}) const;

private:
    std::variant<int64_t, float, double, std::string_view> value_;
};

/// `Format` for a number of values known only at run time.
std::string FormatList(std::string_view text, std::span<const FormatArg> args);

/// Fills "{0}", "{1:00}" and the like; "{{" and "}}" are braces. It never throws, since most texts come from tables:
/// a placeholder that is malformed or has no value stays as written.
template <class... A>
std::string Format(std::string_view text, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatList(text, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(text, list);
    }
}

/// A value as text. Patterns: pictures such as "00", "0.0", "0.##", "#,0" and "0.#%", or "F2", "N0", "D3" and "P1";
/// ties round away from zero. Without one, a float shows up to 7 digits and a double up to 15.
inline std::string ToText(FormatArg value, std::string_view pattern = {}) { return value.Text(pattern); }

/// The number that the whole text spells, blanks around it aside.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace wk
