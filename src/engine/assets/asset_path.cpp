/*
 * Keeps one copy of each distinct path text, so that an AssetPath is a single pointer and equality
 * compares pointers.
 */
#include "engine/assets/asset_path.h"

#include <functional>
#include <unordered_set>

#include "engine/base/immortal.h"

namespace wk {
namespace {

struct TextHash {
    using is_transparent = void;
    // Together with is_transparent, this lets find take a string_view without building a string
    // first.
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

using Paths = std::unordered_set<std::string, TextHash, std::equal_to<>>;

/// Node-based, so a kept path never moves.
const std::string& Kept(std::string_view text) {
    Paths& paths = Immortal<Paths>();
    const auto found = paths.find(text);
    return found != paths.end() ? *found : *paths.emplace(text).first;
}

}  // namespace

AssetPath::AssetPath() : AssetPath(std::string_view()) {}

AssetPath::AssetPath(std::string_view text) : text_(&Kept(text)) {}

}  // namespace wk
