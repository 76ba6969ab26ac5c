/*
 * Reads the text of an enum's declaration into a table of names and values, then searches it in
 * order to turn a value into a name or text into a value.
 */
#include "engine/base/enum.h"

#include <algorithm>
#include <charconv>

#include "engine/base/error.h"

namespace wk {
namespace {

std::string_view TrimSpaces(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

// The whole text must be a number that fits: "-3" is read, while "12x" or anything beyond 32 bits
// gives nothing.
std::optional<int32_t> ReadDecimal(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

}  // namespace

// "A, B = 4, C" gives 0, 4 and 5. The names are views into `declaration`, so its text must outlive
// the table.
EnumTable::EnumTable(std::string_view declaration) {
    while (!declaration.empty()) {
        const std::string_view item = declaration.substr(0, declaration.find(','));
        declaration.remove_prefix(std::min(item.size() + 1, declaration.size()));
        const size_t equals = item.find('=');
        const std::string_view name = TrimSpaces(item.substr(0, equals));
        if (name.empty()) continue;
        if (equals == std::string_view::npos) {
            entries_.push_back({name, entries_.empty() ? 0 : entries_.back().value + 1});
            continue;
        }
        // Names read so far are accepted too, so `B = A` makes an alias.
        const auto value = Parse(TrimSpaces(item.substr(equals + 1)));
        if (!value) throw Error(fmt::format("the value of enumerator {} is not a decimal literal", name));
        entries_.push_back({name, *value});
    }
}

std::string EnumTable::Name(int32_t value) const {
    const auto entry = std::ranges::find(entries_, value, &Entry::value);
    return entry != entries_.end() ? std::string(entry->name) : std::to_string(value);
}

// A number need not belong to an enumerator: "42" gives 42 even if none has that value.
std::optional<int32_t> EnumTable::Parse(std::string_view text) const {
    const auto entry = std::ranges::find(entries_, text, &Entry::name);
    return entry != entries_.end() ? entry->value : ReadDecimal(text);
}

}  // namespace wk
