#include "ui/controls/particles_helper.h"

#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"

namespace wk {

std::vector<Ref<ParticleSystem>> ParticlesHelper::Systems() const {
    return GetNode()->GetComponentsInChildren<ParticleSystem>();
}

void ParticlesHelper::Play(float simulateTime) {
    float longest = 0;
    for (const auto& system : Systems()) longest = std::max(longest, system->duration + system->startDelay);
    Play(simulateTime, longest);
}

void ParticlesHelper::Play(float simulateTime, float autoTime) {
    GetNode()->SetActive(true);
    for (const auto& system : Systems()) {
        if (simulateTime >= 0) system->Simulate(simulateTime);
        system->Play();
    }
    timeLeft_ = autoTime;
}

void ParticlesHelper::Stop(bool actAuto) {
    for (const auto& system : Systems()) system->Stop();
    if (!actAuto || (!autoHide && !autoDestory)) return;
    Hide();
    if (autoHide) OnHide();
    if (!autoDestory) return;
    OnAutoDestroy();
    GetNode()->Destroy();
}

void ParticlesHelper::Pause() {
    for (const auto& system : Systems()) system->Pause();
}

void ParticlesHelper::Hide() { GetNode()->SetActive(false); }

void ParticlesHelper::SetClipState(bool clip) {
    for (const auto& system : Systems()) system->isClip = clip;
}

void ParticlesHelper::SetAutoHide(bool hide) {
    autoHide = hide;
    autoDestory = !hide;
}

void ParticlesHelper::Update() {
    if ((!autoHide && !autoDestory) || timeLeft_ <= 0) return;
    timeLeft_ -= unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (timeLeft_ <= 0) Stop();
}

}  // namespace wk
