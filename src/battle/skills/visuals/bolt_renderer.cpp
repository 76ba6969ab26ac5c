/*
 * Draws a bolt as ribbons stacked over one world-space path, which is rebuilt at every draw.
 * OnEnable restarts the clock and picks a new seed; Draw derives the shape from these and the
 * public fields. Before each ribbon it overwrites the inherited width, colour and blend fields, so
 * values set there from outside do not last.
 */
#include "battle/skills/visuals/bolt_renderer.h"

#include "battle/query/scratch_list.h"
#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

constexpr float kFlickersPerSecond = 22;
constexpr float kKinksPerUnit = 2.2f;
constexpr int kMinKinks = 4;

/// The bands of a bolt, from the outside in: a halo, a dark rim that holds on pale ground, the body and the core.
struct Band {
    float width, alpha;
    Color tint;
    float tintShare;
    bool additive;
};
constexpr Band kBands[] = {{2.6f, 0.25f, Color::kWhite, 0, true},
                           {1.35f, 0.7f, Color::Rgb(0x30104A), 0.55f, false},
                           {1, 1, Color::kWhite, 0, false},
                           {0.45f, 1, Color::kWhite, 0.95f, false}};

}  // namespace

WK_TEMPLATE_COMPONENT(BoltRenderer, [](BoltRenderer& bolt, const Attributes& in) {
    bolt.sortingOrder = in.Get("sortingOrder", 6);
    in.Read("from", bolt.from);
    in.Read("to", bolt.to);
    in.Read("color", bolt.color);
    in.Read("width", bolt.width);
    in.Read("jag", bolt.jag);
    in.Read("delay", bolt.delay);
    in.Read("lifetime", bolt.lifetime);
});

void BoltRenderer::OnEnable() {
    enabledAt_ = Time::Now();
    seed_ = Random::Cosmetic().Next();
}

void BoltRenderer::Draw(DrawList& list) {
    const float age = static_cast<float>(Time::Now() - enabledAt_) - delay;
    if (age < 0 || (lifetime > 0 && age >= lifetime)) return;
    const float spent = lifetime > 0 ? age / lifetime : 0;
    // The seed moves on 22 times a second, and frames within one step repeat the same shape: age
    // 0.1 gives step 2.
    Random random(seed_ + static_cast<uint64_t>(age * kFlickersPerSecond));

    const Node& node = *GetNode();
    const Vec3 start = node.TransformPoint(Vec3(from, 0));
    const Vec3 way = node.TransformPoint(Vec3(to, 0)) - start;
    const Vec3 across = Normalized(Vec3(-way.y, way.x, 0));
    // A way of 6 units gets 13 segments; one of 1 unit would get 2 and is raised to 4. Without jag
    // one segment joins the ends.
    const int kinks = jag > 0 ? std::max(kMinKinks, Truncate(glm::length(way) * kKinksPerUnit)) : 1;
    ScratchList<Vec3> path;
    for (int i = 0; i <= kinks; ++i) {
        const float stray = i == 0 || i == kinks ? 0 : random.Range(-jag, jag);
        path.push_back(start + way * (static_cast<float>(i) / static_cast<float>(kinks)) + across * stray);
    }

    // The points are in world space already, so a node transform here would apply twice.
    list.SetTransform(Mat4(1));
    // Halfway through its lifetime the bolt keeps 75% of its width.
    const float fullWidth = width * node.LossyScale().x * (1 - spent * spent) * random.Range(0.8f, 1.1f);
    for (const Band& band : kBands) {
        startWidth = endWidth = fullWidth * band.width;
        startColor = endColor = Lerp(color, band.tint, band.tintShare).WithAlpha(color.a * band.alpha);
        additive = band.additive;
        DrawRibbon(list, path, false);
    }
}

}  // namespace wk
