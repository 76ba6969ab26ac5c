#include "config/table.h"

#include <fmt/format.h>

#include "engine/base/error.h"

namespace wk::Configs {

void ThrowMissingElement(std::ptrdiff_t index, std::size_t size) {
    throw Error(fmt::format("a table array of {} elements has no element {}", size, index));
}

// A key of another type than int or string ("invalid index type") is refused when the table is compiled, by the
// `KeyColumn` concept, so no row look-up can meet one.
void ThrowMissingRow(std::string_view table, int32_t key) { ThrowMissingRow(table, std::to_string(key)); }

void ThrowMissingRow(std::string_view table, const std::string& key) {
    throw Error(fmt::format("table {} has no row {}", table, key));
}

}  // namespace wk::Configs
