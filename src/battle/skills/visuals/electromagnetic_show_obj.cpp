/*
 * Draws a short wave as a filled sector that grows and fades, with staggered arcs running out over
 * it. SetAngle supplies the shape and OnEnable restarts the clock; Draw works out the rest from
 * the age, so no state is carried between frames. The sector's rim and the arcs come from the same
 * Arc helper, which keeps their angles in step.
 */
#include "battle/skills/visuals/electromagnetic_show_obj.h"

#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

constexpr int kArcs = 5;
constexpr int kArcPoints = 40;
// In seconds: between two arcs, and for one to cross the sector.
constexpr float kArcGap = 0.1f;
constexpr float kTravelTime = 0.45f;
// The last arc starts at 0.4 s and needs 0.45 s to cross, so the wave ends at 0.85 s.
constexpr float kLifetime = kArcGap * (kArcs - 1) + kTravelTime;

/// Fast at first, then slowing.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

WK_TEMPLATE_COMPONENT(ElectromagneticShowObj, [](ElectromagneticShowObj& wave, const Attributes& in) {
    in.Read("color", wave.color);
    in.Read("sortingOrder", wave.sortingOrder);
});

void ElectromagneticShowObj::SetAngle(float angle, float range) {
    angle_ = angle;
    range_ = range;
}

void ElectromagneticShowObj::OnEnable() { enabledAt_ = Time::Now(); }

void ElectromagneticShowObj::Draw(DrawList& list) {
    const auto age = static_cast<float>(Time::Now() - enabledAt_);
    if (age >= kLifetime) return;
    // The fill reaches full range with the first arc, at 0.45 s, but goes on fading until the last
    // arc is done.
    DrawSector(list, range_ * EaseOut(Clamp01(age / kTravelTime)), 0.35f * (1 - age / kLifetime));
    for (int i = 0; i < kArcs; ++i) {
        // The arc with i = 2 runs from 0.2 s to 0.65 s; outside its own span it is skipped.
        const float t = (age - kArcGap * static_cast<float>(i)) / kTravelTime;
        if (t <= 0 || t >= 1) continue;
        const std::vector<Vec3> arc = Arc(range_ * EaseOut(t), 0.09f * t, age * 40);
        const auto stroke = [&](float width, Color tint) {
            // The stroke widens from half to one and a half times its width, while the cubic fade
            // holds it near full strength until late: at t = 0.5 alpha is still 0.875.
            startWidth = endWidth = width * (0.5f + t);
            startColor = endColor = tint.WithAlpha(1 - t * t * t);
            DrawRibbon(list, arc, false);
        };
        stroke(0.4f, color);
        stroke(0.13f, Color::kWhite);
    }
}

std::vector<Vec3> ElectromagneticShowObj::Arc(float radius, float ripple, float phase) const {
    std::vector<Vec3> points;
    for (int i = 0; i <= kArcPoints; ++i) {
        const auto step = static_cast<float>(i);
        const float reach = radius + ripple * std::sin(step * 1.6f + phase);
        points.emplace_back(Rotate({0, reach}, Lerp(-angle_, angle_, step / kArcPoints)), 0);
    }
    return points;
}

void ElectromagneticShowObj::DrawSector(DrawList& list, float radius, float alpha) const {
    std::vector<MeshVertex> vertices{{Vec3(0), color.WithAlpha(alpha * 0.3f)}};
    std::vector<std::uint32_t> indices;
    for (const Vec3& point : Arc(radius, 0, 0)) {
        const auto index = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({point, color.WithAlpha(alpha)});
        // Vertex 0 is the centre. The first rim point has no neighbour yet; the second closes
        // triangle 0, 1, 2, and 41 points give 40 triangles.
        if (index > 1) indices.insert(indices.end(), {0, index - 1, index});
    }
    list.DrawTriangles(vertices, indices, nullptr);
}

}  // namespace wk
