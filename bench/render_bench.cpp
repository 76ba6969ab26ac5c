/*
 * Times the rendering of 2000 sprites, with and without an offscreen window, and the measuring of
 * a long paragraph with colour tags. DrawSprites hangs a camera and its sprites under one root
 * node, renders them once untimed and then repeatedly, and destroys the root so that the next
 * benchmark starts without them.
 */
#include <benchmark/benchmark.h>

#include "engine/base/random.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"
#include "engine/text/text_layout.h"

namespace wk {
namespace {

constexpr int kSprites = 2000;

/// Sorts and batches a crowd of different sprites. With `onDevice` it also draws them and reads the picture back.
void DrawSprites(benchmark::State& state, bool onDevice) {
    // Declared before the root, so that the window outlives this function's hold on the scene.
    const auto window = onDevice ? std::make_unique<Window>(WindowOptions{.offscreen = true}) : nullptr;
    const auto root = Node::Create("Crowd");
    root->AddComponent<Camera>()->orthographicSize = 11.7f;
    const std::string addresses[] = {"emoji:🧟", "emoji:💎", "fx/flame", "fx/star"};
    // The fixed seed gives both variants the same crowd, so their times can be compared.
    Random random(1);
    for (int i = 0; i < kSprites; ++i) {
        const auto node = Node::Create("Sprite", root);
        node->SetLocalPosition({random.Range(-5.0f, 5.0f), random.Range(-11.0f, 11.0f), random.Value()});
        // Neighbours in creation order get different sprites, the four addresses taking turns.
        node->AddComponent<SpriteRenderer>()->sprite = Sprite::Find(addresses[i % std::size(addresses)]);
    }
    // Work that only a first frame needs is done here, outside the timed loop.
    Graphics::Render();
    for (auto _ : state) onDevice ? void(Graphics::Capture()) : Graphics::Render();
    state.counters["drawCalls"] = Graphics::Stats().drawCalls;
    state.counters["triangles"] = Graphics::Stats().triangles;
    root->DestroyNow();
}
BENCHMARK_CAPTURE(DrawSprites, null, false)->Unit(benchmark::kMillisecond);
// Waiting for the device uses no processor time of this thread, so this variant goes by the wall
// clock.
BENCHMARK_CAPTURE(DrawSprites, gles, true)->Unit(benchmark::kMillisecond)->UseRealTime();

void LayOutParagraph(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "守住城墙，击退<color=#ffcc33>一波又一波</color>的怪物，伤害+150%。";
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Measure(text, {}, 900));
}
BENCHMARK(LayOutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wk
