/*
 * Converts points between world, camera and screen space and keeps the list of enabled cameras.
 * `HalfExtent` underlies both the point conversions and the projection, with `ViewSize` giving its
 * proportions, so picking agrees with drawing. Enabling appends to the shared list; disabling or
 * destruction removes from it.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/immortal.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"

namespace wk {
namespace {

std::vector<Camera*>& RunningCameras() { return Immortal<std::vector<Camera*>>(); }

}  // namespace

const std::vector<Camera*>& Camera::Running() { return RunningCameras(); }

Camera::~Camera() { std::erase(RunningCameras(), this); }

void Camera::OnEnable() { RunningCameras().push_back(this); }

void Camera::OnDisable() { std::erase(RunningCameras(), this); }

Vec2 Camera::ViewSize() const {
    return targetTexture ? Vec2(targetTexture->width, targetTexture->height) : Screen::Size();
}

Vec2 Camera::HalfExtent(float distance) const {
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * kDegToRad / 2);
    return {halfHeight * ViewSize().x / ViewSize().y, halfHeight};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 local = glm::conjugate(GetNode()->Rotation()) * (world - GetNode()->Position());
    // A perspective view has no width at distance zero, so the division below would have no
    // answer.
    if (!orthographic && local.z == 0) return Vec3(0);
    // Offsets from -1 to 1 become 0 to the view's size: a point on the axis of an 800 by 600 view
    // lands at (400, 300).
    return {(Vec2(local) / HalfExtent(local.z) + 1.0f) * 0.5f * ViewSize(), local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 across = (Vec2(screen) / ViewSize() * 2.0f - 1.0f) * HalfExtent(screen.z);
    return GetNode()->Position() + GetNode()->Rotation() * Vec3(across, screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Worked out in the camera's own space: far from the origin, two nearby world points are too coarse to subtract.
    const Vec2 slope = orthographic ? Vec2(0) : (screen / ViewSize() * 2.0f - 1.0f) * HalfExtent(1);
    return {ScreenToWorldPoint({screen, nearClip}), GetNode()->Rotation() * glm::normalize(Vec3(slope, 1))};
}

Mat4 Camera::WorldToClip() const {
    // Perspective uses just the ratio of the two, which is the same at any distance.
    const Vec2 half = HalfExtent(nearClip);
    const Mat4 projection = orthographic
                                ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                                : glm::perspectiveLH_NO(fieldOfView * kDegToRad, half.x / half.y, nearClip, farClip);
    // The conjugate of a unit rotation is its inverse: points are moved by minus the camera's
    // position first, then turned back.
    return projection * glm::translate(glm::mat4_cast(glm::conjugate(GetNode()->Rotation())), -GetNode()->Position());
}

}  // namespace wk
