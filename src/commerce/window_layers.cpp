/*
 * Raises parts of a window above its own sorting order while keeping its sorting layer: a canvas
 * at once, effects through a timer of the window.
 */
#include "commerce/window_layers.h"

#include "core/effect/effect_sorting.h"
#include "engine/ui/canvas.h"

namespace wk {
namespace {

/// The effects are ordered once they have started.
constexpr float kEffectOrderDelay = 0.1F;

}  // namespace

void LiftCanvasAboveWindow(UIWindowBase& window, const std::string& path, int above) {
    const Ref<Canvas> canvas = window.Get(path)->GetOrAddComponent<Canvas>();
    // A nested canvas takes its order from its parent unless it overrides sorting, so the order
    // below depends on this.
    canvas->overrideSorting = true;
    canvas->sortingLayer = EnumName(window.sortingLayer);
    canvas->sortingOrder = window.nowSortOrder + above;
}

void LiftEffectsSoon(UIWindowBase& window, std::vector<std::string> effects, int above) {
    // The list moves into the callback, which outlives this call; the window's order is read when
    // the timer fires, not now.
    window.StartTimer(kEffectOrderDelay, [&window, effects = std::move(effects), above] {
        if (window.IsDestroy()) return;
        for (const std::string& effect : effects) {
            Utils::SetEffectOrderBaseOnUIOrder(window.Get(effect), window.nowSortOrder + above,
                                               EnumName(window.sortingLayer));
        }
    });
}

}  // namespace wk
