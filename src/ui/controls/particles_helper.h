#pragma once

#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/component.h"

namespace wk {

class ParticleSystem;

/// Drives the particle systems below its node as one effect, which can hide or destroy itself when it is over.
class ParticlesHelper : public Component {
public:
    /// Collects the systems of this node and of its active descendants, once; it also runs when the component is made.
    void Init();
    /// From `simulateTime` into the effect, if that is not negative. It ends with its longest system.
    void Play(float simulateTime = -1);
    void Play(float simulateTime, float autoTime);
    /// Lets the live particles finish. With `actAuto` the effect also hides or destroys itself, as it is set to.
    void Stop(bool actAuto = true);
    void Pause();
    void Hide();
    /// Whether the enclosing lists cut the particles at their edges. A flag on each system, since these particles have
    /// no material of their own to carry an "_IsClip" number.
    void SetClipState(bool clip);
    /// Each of these gives the other flag the opposite value.
    void SetAutoHide(bool hide);
    void SetAutoDestory(bool destroy) { SetAutoHide(!destroy); }

    void OnCreate() override { Init(); }
    void Update() override;

    /// How long the longest system of the effect runs.
    float MaxDuration() const { return maxDuration; }
    void SetUnscaledTime(bool unscaled) { unscaledTime = unscaled; }

    bool autoHide = false;
    bool autoDestory = false;
    bool unscaledTime = false;
    Action OnHide;
    Action OnAutoDestroy;

private:
    /// The collected systems that still stand.
    std::vector<Ref<ParticleSystem>> Systems() const;
    void RefreshMaxDuration();
    void DoOnHide();
    void DoOnDestroy();

    bool inited = false;
    std::vector<Ref<ParticleSystem>> allParticles;
    /// Only grows, so that a later play of the effect lasts at least as long as an earlier one.
    float maxDuration = 0;
    /// Time left until the automatic end.
    float timeData = 0;
};

}  // namespace wk
