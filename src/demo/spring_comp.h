#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wk {

class Attributes;

// The two settings below are plain structs copied by value, so they need no `CloneableObject` base to be cloned.

/// A one-off push into a spring component: a gun's recoil, a gunship's kick.
struct ForceModule {
    bool Enabled = true;
    Vec3 PosForce{0};
    Vec3 RotForce{0};

    /// From "px py pz rx ry rz" under `name`; the rotation may be left out.
    static void Read(const Attributes& in, const std::string& name, ForceModule& module);
};

/// The wandering push of a spring component, in thousandths of a unit and tenths of a degree a step.
struct NoiseModule {
    bool Enabled = true;
    float MaxJitter = 0;
    float PosNoiseSpeed = 1;
    float RotNoiseSpeed = 1;
    Vec3 PosNoiseAmplitude{0};
    Vec3 RotNoiseAmplitude{0};
};

/// Smooth 2D noise in about [0, 1]; the same point always gives the same value.
float PerlinNoise(float x, float y);

/// A damped spring on one node's local position or angles, stepped at a fixed rate and shown smoothed.
class Spring {
public:
    enum class Type {
        DontUpdate = 0,
        OverrideLocalPosition = 1,
        AddToLocalPosition = 2,
        OverrideLocalRotation = 3,
        AddToLocalRotation = 4
    };

    struct Data {
        Vec3 Stiffness{0.1f};
        Vec3 Damping{0.25f};

        std::string ToString() const;
    };

    Spring(Type type, Ref<Node> transform, Vec3 restPosition, float lerpSpeed);

    void Adjust(const Data& data);
    void AddForce(Vec3 force);
    /// The pull toward rest and the damping of one fixed step.
    void UpdateSpring();
    /// Moves the state by its velocity.
    void UpdatePosition();
    /// Moves the shown offset toward the state, and puts it on the node.
    void UpdateRender(float deltaTime);
    void Reset();

    Vec3 Position() const { return m_Position; }
    Vec3 Velocity() const { return m_Velocity; }
    Vec3 LerpedPosition() const { return m_LerpedPosition; }

    float Scale = 1;
    float LerpSpeed = 25;

private:
    Vec3 m_Stiffness{0.1f};
    Vec3 m_Damping{0.25f};
    Type m_Type;
    Ref<Node> m_Transform;
    Vec3 m_Position{0};
    Vec3 m_LerpedPosition{0};
    Vec3 m_RestPosition{0};
    Vec3 m_Velocity{0};
};

/// Sways a node by noise and kicks: a position and an angle spring, stepped every fixed step of scaled time.
class SpringComp : public Component {
public:
    static constexpr float kFixedStep = 0.02f;
    /// Steps a frame at most, so that a stalled frame does not run away.
    static constexpr int kMaxStepsPerFrame = 5;
    static constexpr float kLerpSpeed = 25;

    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

    void AddSpringForceBase(const ForceModule& force);
    void ResetSprings();
    /// One fixed step: the noise's push, then both springs' pull and damping.
    void FixedStep();

    const Spring* PositionSpring() const { return m_PositionSpring ? &*m_PositionSpring : nullptr; }
    const Spring* RotationSpring() const { return m_RotationSpring ? &*m_RotationSpring : nullptr; }

    Ref<Node> SpringNode;
    // Both settings are plain values, copied as a whole (no CloneableObject base is needed).
    Spring::Data DefaultSpringData;
    NoiseModule NoiseData;
    bool enableSpring = false;

private:
    void AddNoise();

    std::optional<Spring> m_PositionSpring;
    std::optional<Spring> m_RotationSpring;
    Vec3 m_StatePosition{0};
    Vec3 m_StateRotation{0};
    float accumulator_ = 0;
};

}  // namespace wk
