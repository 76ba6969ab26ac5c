#pragma once

// The protocol's maps keep insertion order, which protobuf's own map type does not. So a map field is declared as a
// repeated `...Entry { key = 1; value = 2; }`, which is the same on the wire, and these functions treat it as a map.
// Pass `message.field()` to read and `message.mutable_field()` to change; iterate over the field itself.

#include <google/protobuf/repeated_ptr_field.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/error.h"

namespace wk {

template <class Entry>
using ProtoMap = google::protobuf::RepeatedPtrField<Entry>;
template <class Entry>
using MapKey = std::remove_cvref_t<decltype(std::declval<const Entry&>().key())>;
template <class Entry>
using MapValue = std::remove_cvref_t<decltype(std::declval<const Entry&>().value())>;

/// The entry of `key`, or null.
template <class Entry>
const Entry* MapFind(const ProtoMap<Entry>& map, const MapKey<Entry>& key) {
    for (const Entry& entry : map) {
        if (entry.key() == key) return &entry;
    }
    return nullptr;
}

template <class Entry>
Entry* MapFind(ProtoMap<Entry>* map, const MapKey<Entry>& key) {
    return const_cast<Entry*>(MapFind(*map, key));
}

template <class Entry>
bool MapContains(const ProtoMap<Entry>& map, const MapKey<Entry>& key) {
    return MapFind(map, key) != nullptr;
}

/// The value of `key`, or the zero value (0, "", an empty message) when there is none.
template <class Entry>
decltype(auto) MapGet(const ProtoMap<Entry>& map, const MapKey<Entry>& key) {
    const Entry* entry = MapFind(map, key);
    return (entry ? *entry : Entry::default_instance()).value();
}

/// The value of `key`; throws when there is none.
template <class Entry>
decltype(auto) MapAt(const ProtoMap<Entry>& map, const MapKey<Entry>& key) {
    if (const Entry* entry = MapFind(map, key)) return entry->value();
    const std::string missing = "a map of " + Entry::default_instance().GetTypeName() + " has no key ";
    if constexpr (std::is_integral_v<MapKey<Entry>>) {
        throw Error(missing + std::to_string(key));
    } else {
        throw Error(missing + key);
    }
}

/// The entry of `key`, appended with the zero value when the key is new.
template <class Entry>
Entry& MapEntry(ProtoMap<Entry>* map, const MapKey<Entry>& key) {
    if (Entry* entry = MapFind(map, key)) return *entry;
    Entry& added = *map->Add();
    added.set_key(key);
    return added;
}

/// Sets the value of `key`. A known key keeps its position; a new one goes last.
template <class Entry>
void MapPut(ProtoMap<Entry>* map, const MapKey<Entry>& key, MapValue<Entry> value) {
    Entry& entry = MapEntry(map, key);
    if constexpr (std::is_class_v<MapValue<Entry>>) {
        *entry.mutable_value() = std::move(value);
    } else {
        entry.set_value(value);
    }
}

/// Removes `key` and keeps the order of the rest. False when there was none.
template <class Entry>
bool MapErase(ProtoMap<Entry>* map, const MapKey<Entry>& key) {
    const auto found = std::find_if(map->begin(), map->end(), [&](const Entry& entry) { return entry.key() == key; });
    if (found == map->end()) return false;
    map->erase(found);
    return true;
}

}  // namespace wk
