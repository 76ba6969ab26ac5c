#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace wk {

class Sprite;

/// Base of the bands that follow a path, changing width and colour along it. They always face the viewer.
class RibbonRenderer : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    /// Stretched along the band, left to right; null for plain colour with soft edges.
    std::shared_ptr<Sprite> sprite;
    bool additive = false;

protected:
    void DrawRibbon(DrawList& list, std::span<const Vec3> path, bool closed) const;
    /// Adds the band along `path` to a mesh that faces `view`.
    void AddRibbon(Vec3 view, std::span<const Vec3> path, bool closed, DrawList::Mesh& mesh) const;
};

/// A line through points.
class LineRenderer final : public RibbonRenderer {
public:
    void Draw(DrawList& list) override;

    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    /// Joins the last point to the first.
    bool loop = false;
};

/// The streak that a moving node leaves behind; its start is at the node.
class TrailRenderer final : public RibbonRenderer {
public:
    void Clear() {
        newest_ = 0;
        count_ = 0;
    }

    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    void Draw(DrawList& list) override;
    /// The trails of a batch as one strip for each sprite that they use.
    bool DrawBatch(DrawList& list, std::span<Renderer* const> members) override;

    /// How long a point lasts, in scaled seconds.
    float time = 0.3f;
    float minDistance = 0.1f;
    bool emitting = true;

private:
    struct Point {
        Vec3 position;
        double bornAt;
    };

    /// The points that its band follows, from its node back.
    void TracePath(std::vector<Vec3>& path) const;
    /// The point that is `age` steps older than the newest.
    const Point& PointAt(std::size_t age) const { return points_[(newest_ + age) % points_.size()]; }
    void AddNewest(const Point& point);

    /// A ring that keeps the room that the longest trail needed, so that a trail allocates nothing once it is as long.
    std::vector<Point> points_;
    std::size_t newest_ = 0;
    std::size_t count_ = 0;
};

}  // namespace wk
