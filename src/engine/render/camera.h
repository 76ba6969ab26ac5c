#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wk {

class RenderTexture;

/// A view along its node's z axis, drawn while it is enabled and its node is active.
/// Screen points are in `Screen`'s units (or the target texture's pixels), with z the distance in front of the camera.
class Camera final : public Component {
public:
    /// In the order they were enabled.
    static const std::vector<Camera*>& Running();

    ~Camera() override;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// From the near plane through a point of the screen.
    Ray ScreenPointToRay(Vec2 screen) const;
    /// The size of what it draws into.
    Vec2 ViewSize() const;
    Mat4 WorldToClip() const;

    void OnEnable() override;
    void OnDisable() override;

    bool orthographic = true;
    /// Half the height of an orthographic view.
    float orthographicSize = 5;
    /// The height of a perspective view, in degrees.
    float fieldOfView = 60;
    /// These cut meshes only: the z of flat things is just a sort key.
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Bit n lets it see the nodes of layer n.
    int cullingMask = -1;
    /// Cameras draw in this order, each over the last.
    float depth = 0;
    /// Fills the view first. Without one, it draws over the screen, or into a cleared target.
    std::optional<Color> background;
    std::shared_ptr<RenderTexture> targetTexture;

private:
    /// Half the width and height of the view at a distance.
    Vec2 HalfExtent(float distance) const;
};

}  // namespace wk
