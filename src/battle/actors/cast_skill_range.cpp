#include "battle/actors/cast_skill_range.h"

#include "engine/render/line_renderer.h"
#include "engine/template/registry.h"

namespace wk {

WK_TEMPLATE_COMPONENT(CastSkillRangeCircle, [](CastSkillRangeCircle& circle, const Attributes& in) {
    in.Read("width", circle.width);
    in.Read("size", circle.size);
});
WK_TEMPLATE_COMPONENT(CastSkillRangeRect,
                      [](CastSkillRangeRect& rect, const Attributes& in) { in.Read("width", rect.width); });

/// The points are made afresh at each draw; no `_posList`, `_lstPos` or `_lineRenderer` is kept between draws.
void CastSkillRange::OnDraw() {
    LineRenderer& line = *GetNode()->GetOrAddComponent<LineRenderer>();
    line.startWidth = width.x;
    line.endWidth = width.y;
    line.positions = Points();
    for (Vec3& point : line.positions) point += GetNode()->Position();
}

std::vector<Vec3> CastSkillRangeCircle::Points() const {
    // A marker of one point has no step to turn by, and none to divide by.
    const float step = 180 / static_cast<float>(std::max(size - 1, 1));
    std::vector<Vec3> points;
    for (int i = 0; i < size; ++i) points.emplace_back(Rotate({radius, 0}, step * static_cast<float>(i)), 0);
    return points;
}

std::vector<Vec3> CastSkillRangeRect::Points() const {
    constexpr float kHalfLength = 10;
    return {{-kHalfLength, height, 0}, {kHalfLength, height, 0}};
}

}  // namespace wk
