#pragma once

#include <tsl/ordered_map.h>

namespace wk {

/// A hash map that iterates in insertion order. Adding keeps references to its values valid; erasing does not.
/// Iteration gives const pairs: change a value through `at`, `[]`, `FindValue` or `iterator.value()`.
template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value>;

/// The value under `key` in any kind of map, or null.
template <class Map, class Key>
auto* FindValue(Map& map, const Key& key) {
    auto found = map.find(key);
    if constexpr (requires { found.value(); }) {
        return found == map.end() ? nullptr : &found.value();
    } else {
        return found == map.end() ? nullptr : &found->second;
    }
}

/// A copy of the value under `key`, or `fallback`.
template <class Map, class Key>
typename Map::mapped_type ValueOr(const Map& map, const Key& key, typename Map::mapped_type fallback = {}) {
    const auto* value = FindValue(map, key);
    return value ? *value : fallback;
}

}  // namespace wk
