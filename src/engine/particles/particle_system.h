#pragma once

#include <memory>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/renderer.h"

namespace wk {

class Sprite;

/// An emitter of sprites in its node's xy plane, and their renderer. Lengths are in the node's units: world units in
/// a battle, design units under a canvas. A `Vec2` here is a range that each particle picks from.
class ParticleSystem final : public Renderer {
public:
    /// Starts from the beginning, or goes on after `Pause` or `Simulate`.
    void Play();
    /// Ends the emission; the particles that are alive finish.
    void Stop();
    void Pause();
    void Clear();
    /// Restarts, runs for `seconds` at once and pauses there.
    void Simulate(float seconds);
    /// Runs one burst, after `startDelay`, from a point of the world as if the node stood there, and leaves the
    /// emission as it is: one system so shows the bursts of many places. Needs `worldSpace`.
    void BurstAt(Vec3 origin);
    /// True until the emission has ended and the last particle is gone.
    bool IsPlaying() const { return !paused_ && (emitting_ || !particles_.empty()); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Draw(DrawList& list) override;
    bool IsBlank() const override { return particles_.empty(); }

    float duration = 1;
    float startDelay = 0;
    bool loop = false;
    bool playOnEnable = true;
    bool unscaledTime = false;
    /// Particles at the start of each run, and each second during it.
    int burst = 0;
    float rate = 0;
    int maxParticles = 200;

    /// They start within `radius` of a point of the box `area`; with `edge`, exactly that far from it.
    float radius = 0;
    Vec2 area{0};
    bool edge = false;
    /// They fly within `spread` degrees around `direction` (90 is up); a negative speed draws them inwards.
    float direction = 90;
    float spread = 360;
    Vec2 speed{0};
    Vec2 lifetime{1};
    /// The width; the height follows from the sprite.
    Vec2 size{1};
    Vec2 angle{0};
    Vec2 spin{0};
    Vec2 gravity{0};
    /// How fast they lose speed, each second.
    float drag = 0;
    /// Points each sprite's x axis along its flight.
    bool alignToVelocity = false;
    /// They stay behind when the node moves.
    bool worldSpace = false;

    /// Each particle picks one, or with `animate` runs through them all. None is a soft dot.
    std::vector<std::shared_ptr<Sprite>> sprites;
    bool animate = false;
    bool additive = false;
    /// Even steps over a particle's life.
    std::vector<Color> colors{Color::kWhite, Color::kWhite.WithAlpha(0)};
    std::vector<float> scales{1};
    /// Each particle picks one, which multiplies `colors`.
    std::vector<Color> tints;
    /// Under a canvas: whether the enclosing lists cut it at their edges ("_IsClip").
    bool isClip = true;

private:
    struct Particle {
        Vec2 position, velocity;
        /// Where the node stood when it was born.
        Vec3 origin;
        float age, lifetime, size, angle, spin;
        /// Chooses its sprite and its tint.
        std::uint32_t pick;
    };

    void Restart();
    void Advance(float seconds);
    void RunEmitter(float seconds);
    void Emit(int count);
    float Pick(Vec2 range) { return random_.Range(range.x, range.y); }
    /// The sprite that a particle shows `life` of the way through its life.
    const Sprite& SpriteOf(const Particle& particle, float life) const;

    std::vector<Particle> particles_;
    Random random_{0};
    float clock_ = 0;
    float owed_ = 0;
    bool burstDue_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace wk
