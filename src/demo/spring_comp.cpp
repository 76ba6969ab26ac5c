/*
 * Shakes a node with two damped springs, one for its local position and one for its local angles,
 * pushed by smooth noise and by outside kicks. Update turns frame time into fixed steps that move
 * the spring state; LateUpdate then eases a shown copy toward that state and writes it to the
 * node. Springs exist only if OnCreate found a node, and enableSpring guards the code that uses
 * them without a check of its own. The noise comes from a gradient lattice built on first use.
 */
#include "demo/spring_comp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

/// The gradient lattice's shuffle, fixed so that the noise is the same in every run.
const std::array<uint8_t, 512>& Permutation() {
    static const std::array<uint8_t, 512> table = [] {
        std::array<uint8_t, 256> base{};
        std::iota(base.begin(), base.end(), 0);
        uint32_t state = 0x2545F491u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // Swaps each entry with one at or below it, so the table stays a permutation of 0 to
            // 255. The shift drops the low bits, which repeat after short cycles in a generator of
            // this kind.
            std::swap(base[i], base[(state >> 8) % static_cast<uint32_t>(i + 1)]);
        }
        std::array<uint8_t, 512> doubled{};
        // Stored twice so that PerlinNoise need not wrap its sums: its highest index is 255 + 255
        // + 1 = 511.
        for (int i = 0; i < 512; ++i) doubled[i] = base[i & 255];
        return doubled;
    }();
    return table;
}

// Eases 0 to 1 with no slope at either end, so neighbouring cells join without a crease; 0.5 stays
// 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Gradient(uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return x - y;
        case 2: return -x + y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

// Centres the noise on zero, so an amplitude of 10 pushes between -5 and 5. The offsets of 1 and 2
// read other lattice columns, which keeps the axes from moving alike.
Vec3 Noise3(float r, float t, Vec3 amplitude) {
    return {(PerlinNoise(r, t) - 0.5f) * amplitude.x, (PerlinNoise(r + 1, t) - 0.5f) * amplitude.y,
            (PerlinNoise(r + 2, t) - 0.5f) * amplitude.z};
}

// Works axis by axis, so one bad axis falls back to 0 and the others keep their values.
Vec3 NotNaN(Vec3 v) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::isnan(v[axis])) v[axis] = 0;
    }
    return v;
}

void ReadSpring(SpringComp& spring, const Attributes& in) {
    in.Read("SpringNode", spring.SpringNode);
    in.Read("Stiffness", spring.DefaultSpringData.Stiffness);
    in.Read("Damping", spring.DefaultSpringData.Damping);
    NoiseModule& noise = spring.NoiseData;
    in.Read("NoiseEnabled", noise.Enabled);
    in.Read("MaxJitter", noise.MaxJitter);
    in.Read("PosNoiseSpeed", noise.PosNoiseSpeed);
    in.Read("RotNoiseSpeed", noise.RotNoiseSpeed);
    in.Read("PosNoiseAmplitude", noise.PosNoiseAmplitude);
    in.Read("RotNoiseAmplitude", noise.RotNoiseAmplitude);
}

}  // namespace

WK_TEMPLATE_COMPONENT(SpringComp, ReadSpring);

void ForceModule::Read(const Attributes& in, const std::string& name, ForceModule& module) {
    // The name serves as a prefix too: for "Kick" the six numbers come from "Kick" and the switch
    // from "KickEnabled".
    in.ReadWords(name, module.PosForce.x, module.PosForce.y, module.PosForce.z, module.RotForce.x, module.RotForce.y,
                 module.RotForce.z);
    in.Read(name + "Enabled", module.Enabled);
}

float PerlinNoise(float x, float y) {
    const auto& p = Permutation();
    const float fx = std::floor(x), fy = std::floor(y);
    // The mask repeats the pattern every 256 units and also serves negative input: -0.25 has floor
    // -1, which becomes cell 255 with dx 0.75. At whole coordinates the offsets are 0 and the
    // result is 0.5.
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    const uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float bottom = LerpUnclamped(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u);
    const float top = LerpUnclamped(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u);
    // The lattice gradients reach about +-1; shifted to about [0, 1].
    return std::clamp((LerpUnclamped(bottom, top, v) + 1) / 2, 0.0f, 1.0f);
}

// "Stiffness: {0} | Damping: {1}", each vector as "(x, y, z)".
std::string Spring::Data::ToString() const {
    return fmt::format("Stiffness: ({}, {}, {}) | Damping: ({}, {}, {})", Stiffness.x, Stiffness.y, Stiffness.z,
                       Damping.x, Damping.y, Damping.z);
}

Spring::Spring(Type type, Ref<Node> transform, Vec3 restPosition, float lerpSpeed)
    : LerpSpeed(lerpSpeed), m_Type(type), m_Transform(std::move(transform)), m_RestPosition(restPosition) {}

void Spring::Adjust(const Data& data) {
    m_Stiffness = data.Stiffness;
    m_Damping = data.Damping;
}

void Spring::AddForce(Vec3 force) {
    // A force is added to the velocity whole, not scaled by time, and moves the state at once
    // instead of waiting for the next step.
    m_Velocity += force;
    UpdatePosition();
}

void Spring::UpdateSpring() {
    // With the default stiffness 0.1 and damping 0.25, rest at 0 and both position and velocity at
    // 1, the velocity becomes (1 - 0.1) * 0.75 = 0.675.
    m_Velocity += (m_RestPosition - m_Position) * m_Stiffness;
    m_Velocity *= Vec3(1) - m_Damping;
}

// Scale multiplies the whole new position, not just the movement, so a value other than 1 acts
// again on each call.
void Spring::UpdatePosition() { m_Position = NotNaN((m_Position + m_Velocity) * Scale); }

void Spring::UpdateRender(float deltaTime) {
    // At speed 25 a frame of 0.016 covers 0.4 of the gap, and one of 0.04 or longer closes it. A
    // speed of 0 or less turns the smoothing off.
    m_LerpedPosition = LerpSpeed > 0
                           ? LerpUnclamped(m_LerpedPosition, m_Position, std::clamp(deltaTime * LerpSpeed, 0.0f, 1.0f))
                           : m_Position;
    // A spring made without a node (or whose node has gone with its scene) keeps its state but moves nothing.
    if (!m_Transform) return;
    switch (m_Type) {
        case Type::OverrideLocalPosition: m_Transform->SetLocalPosition(m_LerpedPosition); break;
        // The two Add types start from the node's current value, so their offsets pile up unless
        // something sets the pose anew between calls.
        case Type::AddToLocalPosition:
            m_Transform->SetLocalPosition(m_Transform->LocalPosition() + m_LerpedPosition);
            break;
        case Type::OverrideLocalRotation: m_Transform->SetLocalEulerAngles(m_LerpedPosition); break;
        case Type::AddToLocalRotation:
            m_Transform->SetLocalEulerAngles(m_Transform->LocalEulerAngles() + m_LerpedPosition);
            break;
        default: break;
    }
}

void Spring::Reset() { m_Position = m_Velocity = m_LerpedPosition = Vec3(0); }

void SpringComp::OnCreate() {
    if (!SpringNode) return;
    // Must be true only when both springs exist, since the steps below dereference them on its
    // word alone.
    enableSpring = true;
    m_PositionSpring.emplace(Spring::Type::OverrideLocalPosition, SpringNode, Vec3(0), kLerpSpeed);
    m_RotationSpring.emplace(Spring::Type::OverrideLocalRotation, SpringNode, Vec3(0), kLerpSpeed);
    // The settings are copied in here, so later changes to DefaultSpringData do not reach the
    // springs.
    m_PositionSpring->Adjust(DefaultSpringData);
    m_RotationSpring->Adjust(DefaultSpringData);
}

void SpringComp::Update() {
    if (!enableSpring) return;
    // A frame of 0.05 runs two steps and carries about 0.01 over; time beyond five steps is
    // dropped.
    accumulator_ = std::min(accumulator_ + Time::DeltaTime(), kFixedStep * kMaxStepsPerFrame);
    for (; accumulator_ >= kFixedStep; accumulator_ -= kFixedStep) FixedStep();
}

void SpringComp::FixedStep() {
    if (!enableSpring) return;
    m_StatePosition = m_StateRotation = Vec3(0);
    AddNoise();
    // AddForce moves the state too, so each spring moves twice a step, even when the noise is off
    // and the push is zero.
    m_PositionSpring->AddForce(m_StatePosition);
    m_RotationSpring->AddForce(m_StateRotation);
    for (Spring* spring : {&*m_PositionSpring, &*m_RotationSpring}) {
        spring->UpdateSpring();
        spring->UpdatePosition();
    }
}

void SpringComp::AddNoise() {
    if (!NoiseData.Enabled) return;
    const float r = Random::Cosmetic().Range(0.0f, NoiseData.MaxJitter);
    const auto now = static_cast<float>(Time::Now());
    // With amplitude 10, a noise value of 0.75 gives 2.5, which adds 0.0025 to the position push;
    // the same figures add 0.25 to the rotation push.
    m_StatePosition += Noise3(r, now * NoiseData.PosNoiseSpeed, NoiseData.PosNoiseAmplitude) / 1000.0f;
    m_StateRotation += Noise3(r, now * NoiseData.RotNoiseSpeed, NoiseData.RotNoiseAmplitude) / 10.0f;
}

void SpringComp::LateUpdate() {
    if (!enableSpring) return;
    m_PositionSpring->UpdateRender(Time::DeltaTime());
    m_RotationSpring->UpdateRender(Time::DeltaTime());
}

void SpringComp::AddSpringForceBase(const ForceModule& force) {
    if (!force.Enabled || !enableSpring) return;
    m_PositionSpring->AddForce(force.PosForce);
    m_RotationSpring->AddForce(force.RotForce);
}

void SpringComp::ResetSprings() {
    // Tests the springs themselves, so a call before OnCreate or without a node does nothing. The
    // node keeps its pose until the next LateUpdate.
    if (m_PositionSpring) m_PositionSpring->Reset();
    if (m_RotationSpring) m_RotationSpring->Reset();
}

}  // namespace wk
