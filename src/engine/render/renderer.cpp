/*
 * Ranks sorting layers by their place in a fixed list, so that renderers can be compared by
 * number.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <array>

#include "engine/base/error.h"

namespace wk {

namespace {

// The order is the painting order: "Bottom" is 0, "Default" 1, "Top" 9.
constexpr std::array<std::string_view, 10> kLayers{"Bottom", "Default", "Content", "Title", "Popup",
                                                   "Info",   "Guide",   "Tip",     "Sys",   "Top"};

}  // namespace

int SortingLayerRank(std::string_view name) {
    const auto layer = std::ranges::find(kLayers, name);
    if (layer == kLayers.end()) throw Error("There is no sorting layer \"" + std::string(name) + "\"");
    return static_cast<int>(layer - kLayers.begin());
}

std::string_view Renderer::SortingLayer() const { return kLayers[sortingRank_]; }

// An unknown name throws before the assignment, so the former layer stays.
void Renderer::SetSortingLayer(std::string_view name) { sortingRank_ = SortingLayerRank(name); }

}  // namespace wk
