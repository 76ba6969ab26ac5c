/*
 * Rewrites the sorting order and sorting layer of the particle systems and sprites below a node.
 * The layer calls share one template, which differs only in the renderer type it collects.
 */
#include "core/effect/effect_sorting.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace wk {
namespace {

template <class T>
void SetSortingLayerOf(const Ref<Node>& node, const std::string& layerName) {
    if (!node) return;
    for (const Ref<T>& renderer : node->GetComponentsInChildren<T>()) renderer->SetSortingLayer(layerName);
}

}  // namespace

void Utils::SetEffectOrderBaseOnUIOrder(const Ref<Node>& node, int uiOrder, const std::string& layerName) {
    if (!node) return;
    auto particles = node->GetComponentsInChildren<ParticleSystem>();
    // Sorted by their present order, with ties left as collected, so that renumbering keeps who
    // draws over whom.
    std::ranges::stable_sort(particles, {}, [](const Ref<ParticleSystem>& system) { return system->sortingOrder; });
    // Counts up before assigning: with `uiOrder` 10, systems at 5, 0 and 5 become 12, 11 and 13.
    for (const Ref<ParticleSystem>& system : particles) system->sortingOrder = ++uiOrder;
    if (!layerName.empty()) SetEffectSortingLayerForView(node, layerName);
}

// An empty name is not filtered here but handed to each renderer; the check is the caller's.
void Utils::SetEffectSortingLayerForView(const Ref<Node>& node, const std::string& layerName) {
    SetSortingLayerOf<ParticleSystem>(node, layerName);
}

void Utils::SetOrderLayer(const Ref<Node>& node, const std::string& layerName) {
    SetSortingLayerOf<SpriteRenderer>(node, layerName);
}

void Utils::SetBattleEffectOrderLayer(const Ref<Node>& node, const std::string& layerName) {
    SetOrderLayer(node, layerName);
    SetEffectSortingLayerForView(node, layerName);
}

}  // namespace wk
