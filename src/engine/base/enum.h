#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

/// Declares, at namespace scope, an `enum class` that knows its names. Values are implicit or integer literals.
#define WK_ENUM(Name, ...)                     \
    enum class Name : int32_t { __VA_ARGS__ }; \
    [[maybe_unused]] constexpr std::string_view EnumDeclaration(Name) { return #__VA_ARGS__; }

namespace wk {

/// The names and values of one enumeration, read from the text of its declaration.
class EnumTable {
public:
    struct Entry {
        std::string_view name;
        int32_t value;
    };

    explicit EnumTable(std::string_view declaration);

    std::string Name(int32_t value) const;
    std::optional<int32_t> Parse(std::string_view text) const;
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

template <class E>
concept NamedEnum = requires(E value) { EnumDeclaration(value); };

template <NamedEnum E>
const EnumTable& EnumTableOf() {
    static const auto* const table = new EnumTable(EnumDeclaration(E{}));
    return *table;
}

/// The first name that has this value, or the number itself when none has.
template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTableOf<E>().Name(static_cast<int32_t>(value));
}

/// Reads a name (case-sensitive) or a decimal number.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    const auto value = EnumTableOf<E>().Parse(text);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& entry : EnumTableOf<E>().Entries()) values.push_back(static_cast<E>(entry.value));
    return values;
}

template <class E>
    requires std::is_enum_v<E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(value);
}

}  // namespace wk

/// Lets fmt print an enumerator by its name.
template <wk::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string> {
    auto format(E value, fmt::format_context& context) const {
        return fmt::formatter<std::string>::format(wk::EnumName(value), context);
    }
};
