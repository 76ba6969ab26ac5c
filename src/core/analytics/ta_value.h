#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/ordered_map.h"

namespace wk {

/// The value of an analytics property: a number, flag, text, list or map, kept as its JSON text.
class TAValue {
public:
    TAValue() = default;
    template <class T>
        requires std::integral<T> || std::is_enum_v<T>
    TAValue(T value) : json_(std::to_string(static_cast<int64_t>(value))) {}
    TAValue(bool value) : json_(value ? "true" : "false") {}
    TAValue(double value);
    TAValue(const std::string& text);
    TAValue(const char* text) : TAValue(std::string(text)) {}
    template <class T>
    TAValue(const std::vector<T>& list) : json_("[") {
        for (const T& element : list) Append(TAValue(element).json_);
        json_ += ']';
    }
    template <class Key, class T>
    TAValue(const std::map<Key, T>& map) : json_("{") {
        AppendMembers(map);
    }
    template <class Key, class T>
    TAValue(const OrderedMap<Key, T>& map) : json_("{") {
        AppendMembers(map);
    }

    const std::string& Json() const { return json_; }

private:
    static std::string Quoted(const std::string& key) { return key.starts_with('"') ? key : '"' + key + '"'; }
    void Append(const std::string& member) { json_ += json_.size() > 1 ? ',' + member : member; }
    template <class Map>
    void AppendMembers(const Map& map) {
        for (const auto& [key, element] : map) Append(Quoted(TAValue(key).json_) + ':' + TAValue(element).json_);
        json_ += '}';
    }

    std::string json_ = "null";
};

/// Sent in the order in which they were added.
using TAProperties = OrderedMap<std::string, TAValue>;

}  // namespace wk
