#pragma once

#include <vector>

#include "demo/pvp_player.h"

namespace wk {

/// Turns the gun by the player's drags, smoothed and within limits, and keeps the world camera on the gun's eye.
class PlayerCompCamera : public PlayerCompBase {
public:
    static constexpr int kMaxSmoothSteps = 20;

    void OnPlayerCreate() override;
    void OnPlayerUpdate() override;

    /// The drag of this frame averaged with the last ones, newer ones weighing more.
    Vec2 SmoothInput(Vec2 input, float deltaTime);
    /// Into (-360, 360), then into [limits.x, limits.y].
    static float ClampAngle(float angle, Vec2 limits);

    Ref<Node> CameraNode() const { return cameraNode; }
    Vec2 LookAngle() const { return mLookAngle; }

    float TouchRotateSensitivity = 1;
    /// Sideways, then up and down: (min, max) degrees.
    Vec2 LookLimits{-60, 90};
    Vec2 LookLimits2{-60, 90};
    float RotationLerpSpeed = 1;
    int m_SmoothSteps = 10;
    float m_SmoothWeight = 0.4f;

private:
    Ref<Node> worldCameraNode;
    Ref<Node> cameraNode;
    Vec2 mLookAngle{0};
    Vec2 mFianlAngle{0};
    Vec2 m_SmoothMove{0};
    std::vector<Vec2> m_SmoothBuffer;
};

}  // namespace wk
