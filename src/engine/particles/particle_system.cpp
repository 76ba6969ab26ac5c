/*
 * Emits, moves and draws the particles of one node. LateUpdate passes the frame time to Advance,
 * which ages the living particles and then lets RunEmitter add new ones through Emit; Draw only
 * reads the result. The emitter keeps its place in `clock_`, the fraction of a particle still due
 * in `owed_`, and a pending burst in `burstDue_`. Stopping the emitter leaves the particles
 * already out in place; Clear removes them.
 */
#include "engine/particles/particle_system.h"

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"

namespace wk {
namespace {

constexpr float kSimulationStep = 0.02f;
constexpr float kMaxSimulatedSeconds = 60;
constexpr float kMinDuration = 0.01f;

/// Evenly spaced steps over a particle's life, read for every particle of a system: what they share is worked out
/// once.
template <class T>
class LifeSteps {
public:
    // Keeps a pointer into `steps`, so the vector must outlive this object and stay unchanged
    // meanwhile.
    LifeSteps(const std::vector<T>& steps, T none)
        : steps_(steps.data()),
          gaps_(steps.size() < 2 ? 0 : static_cast<int>(steps.size() - 1)),
          only_(steps.empty() ? none : steps.front()) {}

    /// The value `share` (0 to 1) of the way through.
    T At(float share) const {
        if (gaps_ == 0) return only_;
        const float place = share * static_cast<float>(gaps_);
        // With three steps there are two gaps: a share of 0.75 gives place 1.5, halfway between
        // the second and third. A share of 1 is held to the last gap, where the blend reaches the
        // final step without reading past it.
        const int before = std::min(static_cast<int>(place), gaps_ - 1);
        return Lerp(steps_[before], steps_[before + 1], place - static_cast<float>(before));
    }

private:
    const T* steps_;
    int gaps_;
    T only_;
};

const Sprite& SoftDot() {
    static const std::shared_ptr<Sprite> dot = Sprite::FromShape({.kind = ShapeKind::Glow, .size = {64, 64}});
    return *dot;
}

}  // namespace

void ParticleSystem::Restart() {
    random_ = Random(Random::Cosmetic().Next());
    // A negative clock counts the start delay down to zero. Particles from an earlier run are
    // kept.
    clock_ = -startDelay;
    owed_ = 0;
    burstDue_ = emitting_ = true;
    paused_ = false;
}

void ParticleSystem::Play() {
    // The pause is lifted before IsPlaying is asked. A paused system with something left to play
    // goes on from where it was, one that is emitting is left alone, and otherwise a new run
    // starts.
    const bool resumes = std::exchange(paused_, false) && IsPlaying();
    if (!resumes && !emitting_) Restart();
}

void ParticleSystem::Stop() { emitting_ = paused_ = false; }

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Simulate(float seconds) {
    Clear();
    Restart();
    // Fixed steps with a shorter last one: 0.05 s runs as 0.02, 0.02 and 0.01. The cap bounds the
    // work for a huge argument.
    for (float left = std::min(seconds, kMaxSimulatedSeconds); left > 0; left -= kSimulationStep) {
        Advance(std::min(left, kSimulationStep));
    }
    Pause();
}

void ParticleSystem::BurstAt(Vec3 origin) {
    if (!worldSpace) throw Error("Only a particle system in world space bursts at a point of its own choosing");
    // Emit appends, so the new particles are those from this index on; there are none when the
    // system is full.
    const std::size_t first = particles_.size();
    Emit(burst);
    for (std::size_t i = first; i < particles_.size(); ++i) {
        particles_[i].origin = origin;
        // This burst bypasses the emitter's clock, so the start delay is put into each particle's
        // age instead.
        particles_[i].age = -startDelay;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::LateUpdate() {
    if (IsPlaying()) Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Advance(float seconds) {
    // Exponential decay makes the drag independent of the frame rate: two steps of 0.01 s slow a
    // particle as much as one of 0.02 s.
    const float keep = std::exp(-drag * seconds);
    // One pass ages and moves the particles and closes the ranks over those whose life is over, in their order.
    auto alive = particles_.begin();
    for (Particle& particle : particles_) {
        particle.age += seconds;
        if (particle.age >= particle.lifetime) continue;
        if (!(particle.age < 0)) {  // Born.
            particle.velocity = particle.velocity * keep + gravity * seconds;
            particle.position += particle.velocity * seconds;
            particle.angle += particle.spin * seconds;
        }
        *alive++ = particle;
    }
    particles_.erase(alive, particles_.end());
    // Runs after the ageing, so new particles start at age 0 and are not moved in the step that
    // emits them.
    if (emitting_) RunEmitter(seconds);
}

void ParticleSystem::RunEmitter(float seconds) {
    const float run = std::max(duration, kMinDuration);
    const float from = std::max(clock_, 0.0f);
    clock_ += seconds;
    // Still in the start delay; the burst stays due.
    if (clock_ < 0) return;
    if (std::exchange(burstDue_, false)) Emit(burst);
    // Without looping, only time inside the run counts: with a run of 1 s, a step from 0.99 to
    // 1.01 adds 0.01 s of emission. A loop counts the overshoot too, as the clock carries it into
    // the next round.
    owed_ += rate * ((loop ? clock_ : std::min(clock_, run)) - from);
    Emit(Saturate(owed_));
    // The fraction carries over: at a rate of 30, steps of 0.02 s add 0.6 each, so after two steps
    // 1.2 is due and 0.2 remains.
    owed_ -= std::floor(owed_);
    if (clock_ < run) return;
    clock_ = std::fmod(clock_, run);
    burstDue_ = emitting_ = loop;
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the room left are skipped, not made up for later.
    for (int left = std::min(count, maxParticles - ParticleCount()); left > 0; --left) {
        const Vec2 heading = Rotate({1, 0}, direction + Pick({-spread / 2, spread / 2}));
        const Vec2 spot{Pick({-area.x / 2, area.x / 2}), Pick({-area.y / 2, area.y / 2})};
        particles_.push_back({
            .position = spot + heading * radius * (edge ? 1 : std::sqrt(random_.Value())),
            .velocity = heading * Pick(speed),
            .origin = GetNode()->Position(),
            .age = 0,
            .lifetime = std::max(Pick(lifetime), kMinDuration),
            .size = Pick(size),
            .angle = Pick(angle),
            .spin = Pick(spin),
            .pick = static_cast<std::uint32_t>(random_.Next()),
        });
    }
}

const Sprite& ParticleSystem::SpriteOf(const Particle& particle, float life) const {
    // Animated, a life of 0.6 over four sprites gives 2.4 and so frame 2; otherwise `pick` holds
    // one sprite for the whole life.
    const std::size_t frame = animate ? static_cast<std::size_t>(life * sprites.size()) : particle.pick;
    const Sprite* chosen = sprites.empty() ? nullptr : sprites[frame % sprites.size()].get();
    return chosen ? *chosen : SoftDot();
}

void ParticleSystem::Draw(DrawList& list) {
    const Vec3 home = list.Transform()[3];
    if (!isClip) list.PushNoClip();
    Vec3 placed = home;
    DrawList::Crowd crowd(list, additive);
    // Nearly every system shows one sprite, which spares each particle the division that picks among them.
    const Sprite* only = sprites.empty() ? &SoftDot() : sprites.size() == 1 ? sprites.front().get() : nullptr;
    const LifeSteps<Color> shades(colors, Color::kWhite);
    const LifeSteps<float> growth(scales, 1.0f);
    const auto tintCount = static_cast<std::uint32_t>(tints.size());
    for (const Particle& particle : particles_) {
        if (particle.age < 0) continue;
        const float life = particle.age / particle.lifetime;
        // `only` is also null when the single entry is empty; SpriteOf then falls back to the soft
        // dot.
        const Sprite& sprite = only ? *only : SpriteOf(particle, life);
        // Taking the upper bits keeps the tint from following the sprite: with two of each, bit 0
        // picks the sprite and bit 16 the tint.
        const Color tint = tintCount == 0 ? Color::kWhite : tints[(particle.pick >> 16) % tintCount];
        const float flight = alignToVelocity ? std::atan2(particle.velocity.y, particle.velocity.x) * kRadToDeg : 0;
        const float half = particle.size * growth.At(life) / 2;
        // Those of one burst stand together and share their origin.
        if (worldSpace && particle.origin != placed) list.MoveOrigin(placed = particle.origin);
        // The particle's size is its width, and the height follows the sprite's shape: size 10
        // with a 64 by 32 sprite gives half extents of 5 and 2.5.
        crowd.Add(sprite, particle.position, particle.angle + flight, {half, half * sprite.Size().y / sprite.Size().x},
                  shades.At(life) * tint, 2 * half / sprite.Size().x);
    }
    // Puts the origin back for whatever is drawn next into the same list.
    if (placed != home) list.MoveOrigin(home);
    if (!isClip) list.PopClip();
}

}  // namespace wk
