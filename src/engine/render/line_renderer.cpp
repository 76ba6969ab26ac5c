#include "engine/render/line_renderer.h"

#include <algorithm>
#include <array>

#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace wk {
namespace {

/// Where the band's lengthwise rows lie, from one edge (0) to the other (1).
constexpr std::array<float, 4> kRows{0, 0.2f, 0.8f, 1};
constexpr auto kRowCount = static_cast<std::uint32_t>(kRows.size());
static_assert(kRowCount == 4, "a band's rows are written four at once");
/// How far from the straight way a point of a band may lie and still be left out of its mesh, in the path's units.
constexpr float kStraightEnough = 1e-4f;

/// Whether `point`, `steps` points after `from` along a path, lies where the band drawn straight from `from` to `next`
/// would have it: the band's width and colour change evenly from point to point, so leaving it out changes nothing.
/// A trail of a straight flight so needs a few rows, not one for each of its points.
bool OnTheWay(Vec3 from, Vec3 point, Vec3 next, std::size_t steps) {
    // A 32-bit count becomes a float in one instruction; a path has far fewer points than that.
    const auto count = static_cast<std::uint32_t>(steps);
    const float share = static_cast<float>(count) / static_cast<float>(count + 1);
    // The share lies within [0.5, 1): no need to hold it there.
    const Vec3 gap = LerpUnclamped(from, next, share) - point;
    return glm::dot(gap, gap) <= kStraightEnough * kStraightEnough;
}

}  // namespace

void RibbonRenderer::DrawRibbon(DrawList& list, std::span<const Vec3> path, bool closed) const {
    DrawList::Mesh mesh(list, sprite.get(), additive);
    AddRibbon(list.ViewDirection(), path, closed, mesh);
}

void RibbonRenderer::AddRibbon(Vec3 view, std::span<const Vec3> path, bool closed, DrawList::Mesh& mesh) const {
    const std::size_t count = path.size();
    if (count < 2) return;
    const std::size_t last = closed ? count : count - 1;
    const Pixel clear = mesh.ColorOf(Color::kClear);
    std::size_t kept = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        if (!closed && i > 0 && i < last && OnTheWay(path[kept], path[i], path[i + 1], i - kept)) continue;
        kept = i;
        // The neighbours of a point, the ends of an open path standing in for their own; no division on the way.
        const std::size_t previous = i > 0 ? i - 1 : closed ? count - 1 : 0;
        const std::size_t next = i + 1 < count ? i + 1 : closed ? (i + 1) % count : last;
        const Vec3 point = path[i < count ? i : i - count];
        const float along = static_cast<float>(i) / static_cast<float>(last);
        const Vec3 across =
            Normalized(glm::cross(path[next] - path[previous], view)) * Lerp(startWidth, endWidth, along);
        const Pixel color = mesh.ColorOf(Lerp(startColor, endColor, along));
        std::array<Vec3, kRowCount> positions;
        std::array<Pixel, kRowCount> colors;
        std::array<Vec2, kRowCount> uvs;
        for (std::uint32_t row = 0; row < kRowCount; ++row) {
            const bool faded = !sprite && (row == 0 || row + 1 == kRowCount);
            positions[row] = point + across * (kRows[row] - 0.5f);
            colors[row] = faded ? clear : color;
            uvs[row] = {along, kRows[row]};
        }
        const std::uint32_t first = mesh.AddVertices(positions, colors, uvs);
        if (i == 0) continue;
        for (std::uint32_t here = first + 1; here < first + kRowCount; ++here) {
            const std::uint32_t behind = here - kRowCount;
            mesh.AddTriangle(here, here - 1, behind);
            mesh.AddTriangle(behind, here - 1, behind - 1);
        }
    }
}

void LineRenderer::Draw(DrawList& list) {
    if (useWorldSpace) list.SetTransform(Mat4(1));
    DrawRibbon(list, positions, loop);
}

void TrailRenderer::LateUpdate() {
    while (count_ > 0 && Time::Now() - PointAt(count_ - 1).bornAt > time) --count_;
    const Vec3 here = GetNode()->Position();
    if (emitting && (count_ == 0 || glm::distance(here, PointAt(0).position) >= minDistance)) {
        AddNewest({here, Time::Now()});
    }
}

void TrailRenderer::AddNewest(const Point& point) {
    if (count_ == points_.size()) {
        // Full: lay the ring out again from the newest, with room for as many more.
        std::vector<Point> larger;
        larger.reserve(std::max<std::size_t>(8, 2 * count_));
        for (std::size_t age = 0; age < count_; ++age) larger.push_back(PointAt(age));
        larger.resize(larger.capacity());
        points_ = std::move(larger);
        newest_ = 0;
    }
    newest_ = (newest_ + points_.size() - 1) % points_.size();
    points_[newest_] = point;
    ++count_;
}

void TrailRenderer::TracePath(std::vector<Vec3>& path) const {
    path.clear();
    if (emitting) path.push_back(GetNode()->Position());
    // Round the ring from the newest, without a division for each point.
    for (std::size_t age = 0, at = newest_; age < count_; ++age, at = at + 1 == points_.size() ? 0 : at + 1) {
        const Vec3& position = points_[at].position;
        if (path.empty() || position != path.back()) path.push_back(position);
    }
}

void TrailRenderer::Draw(DrawList& list) {
    static std::vector<Vec3> path;
    TracePath(path);
    list.SetTransform(Mat4(1));
    DrawRibbon(list, path, false);
}

bool TrailRenderer::DrawBatch(DrawList& list, std::span<Renderer* const> members) {
    static std::vector<Vec3> path;
    const Vec3 view = list.ViewDirection();
    for (std::size_t first = 0; first < members.size();) {
        const auto& lead = static_cast<const TrailRenderer&>(*members[first]);
        DrawList::Mesh mesh(list, lead.sprite.get(), lead.additive);
        std::size_t end = first;
        for (; end < members.size(); ++end) {
            const auto& trail = static_cast<const TrailRenderer&>(*members[end]);
            if (trail.sprite != lead.sprite || trail.additive != lead.additive) break;
            trail.TracePath(path);
            trail.AddRibbon(view, path, false, mesh);
        }
        first = end;
    }
    return true;
}

}  // namespace wk
