/*
 * Adds the frame's look input, smoothed, to a pair of look angles held within limits, and eases
 * the gun's base and head nodes toward them. It then puts the world camera node at the gun's eye
 * point, after the turn, so an eye point that hangs under those nodes is read in its new pose. The
 * input arrives through the player's TouchDelta, which is zeroed once read so that one drag is not
 * applied twice.
 */
#include "demo/player_comp_camera.h"

#include <algorithm>

#include "demo/weapon_gatling.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/template/registry.h"

namespace wk {

WK_TEMPLATE_COMPONENT(PlayerCompCamera, [](PlayerCompCamera& camera, const Attributes& in) {
    in.Read("TouchRotateSensitivity", camera.TouchRotateSensitivity);
    in.Read("LookLimits", camera.LookLimits);
    in.Read("LookLimits2", camera.LookLimits2);
    in.Read("RotationLerpSpeed", camera.RotationLerpSpeed);
    in.Read("SmoothSteps", camera.m_SmoothSteps);
    in.Read("SmoothWeight", camera.m_SmoothWeight);
});

void PlayerCompCamera::OnPlayerCreate() {
    RegisterSelf(EPlayerCompType::Camera);
    worldCameraNode = GetNode()->Find("WorldCameraNode");
    cameraNode = GetNode()->Find("WorldCameraNode/WorldCamera");
}

// Takes off one turn at most: 400 becomes 40, which limits of (-60, 90) leave alone, while 800
// becomes 440 and is cut to 90.
float PlayerCompCamera::ClampAngle(float angle, Vec2 limits) {
    if (angle > 360) angle -= 360;
    if (angle < -360) angle += 360;
    return std::clamp(angle, limits.x, limits.y);
}

void PlayerCompCamera::OnPlayerUpdate() {
    const Vec2 input = mPlayer->TouchDelta.Get();
    if (glm::dot(input, input) >= 1e-10f) {
        mLookAngle += SmoothInput(input, Time::DeltaTime()) * TouchRotateSensitivity;
        mLookAngle = {ClampAngle(mLookAngle.x, LookLimits2), ClampAngle(mLookAngle.y, LookLimits)};
    }
    // Clamped on still frames too, so limits that leave out the starting angle of 0 hold before
    // any drag: with (10, 40) the gun aims at 10.
    mFianlAngle = {ClampAngle(mLookAngle.x, LookLimits2), ClampAngle(mLookAngle.y, LookLimits)};
    const WeaponGatling* weapon = mPlayer->Weapon();
    // A weapon template may leave out its base or head node; the other still turns, and the eye still follows.
    if (weapon) {
        // Capped because glm::lerp on quaternions needs a factor from 0 to 1; a long frame then
        // lands on the target.
        const float t = std::min(Time::DeltaTime() * RotationLerpSpeed, 1.0f);
        if (weapon->WeaponBaseNode) {
            const Ref<Node>& base = weapon->WeaponBaseNode;
            base->SetLocalRotation(
                glm::normalize(glm::lerp(base->LocalRotation(), FromEuler({0, 0, mFianlAngle.y}), t)));
        }
        if (weapon->WeaponHeadNode) {
            const Ref<Node>& head = weapon->WeaponHeadNode;
            head->SetLocalRotation(
                glm::normalize(glm::lerp(head->LocalRotation(), FromEuler({mFianlAngle.x, 0, 0}), t)));
        }
    }
    mPlayer->TouchDelta.Set(Vec2(0));
    // Without an eye point, or a camera node to move, the eye stays where it is.
    if (weapon && weapon->ViewNode && worldCameraNode) {
        worldCameraNode->SetPosition(weapon->ViewNode->Position());
        worldCameraNode->SetRotation(weapon->ViewNode->Rotation());
    }
}

/// The oldest entry only makes room: it is never counted, so the first input of all gives nothing.
Vec2 PlayerCompCamera::SmoothInput(Vec2 input, float deltaTime) {
    // The weights below divide by deltaTime, so a frame of no length passes its input through
    // unsmoothed and unrecorded.
    if (deltaTime == 0) return input;
    m_SmoothMove = input;
    m_SmoothSteps = std::clamp(m_SmoothSteps, 1, kMaxSmoothSteps);
    m_SmoothWeight = std::clamp(m_SmoothWeight, 0.0f, 1.0f);
    while (std::ssize(m_SmoothBuffer) > m_SmoothSteps) m_SmoothBuffer.erase(m_SmoothBuffer.begin());
    m_SmoothBuffer.push_back(input);
    Vec2 sum{0};
    float total = 0;
    float weight = 1;
    // Newest first, at weight 1. At 60 frames a second with m_SmoothWeight 0.4, a buffer of 5, 1,
    // 2 gives (2 + 0.4 * 1) / 1.4, about 1.71.
    for (auto i = std::ssize(m_SmoothBuffer) - 1; i > 0; --i) {
        sum += weight * m_SmoothBuffer[i];
        total += weight;
        weight *= m_SmoothWeight / (deltaTime * 60);
    }
    return sum / std::max(total, 1.0f);
}

}  // namespace wk
