/*
 * Gathers the particle systems under a node once, then forwards play, pause and stop to those that
 * still stand. Playing switches the node on and starts a countdown, which the frame update runs
 * down; at zero it stops the systems, and the two flags decide whether the node is then hidden or
 * destroyed. With neither flag set the countdown stands still.
 */
#include "ui/controls/particles_helper.h"

#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"

namespace wk {

namespace {

// An inactive child cuts off its whole branch, while the starting node is searched whatever its
// own state.
void CollectActive(const Node& node, std::vector<Ref<ParticleSystem>>& found) {
    for (const auto& component : node.ComponentList()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) found.emplace_back(system);
    }
    for (const auto& child : node.Children()) {
        if (child->ActiveSelf()) CollectActive(*child, found);
    }
}

}  // namespace

void ParticlesHelper::Init() {
    if (std::exchange(inited, true)) return;
    CollectActive(*GetNode(), allParticles);
}

std::vector<Ref<ParticleSystem>> ParticlesHelper::Systems() const {
    std::vector<Ref<ParticleSystem>> standing;
    // A system whose node was destroyed on its own is skipped.
    for (const auto& system : allParticles) {
        if (system) standing.push_back(system);
    }
    return standing;
}

void ParticlesHelper::Play(float simulateTime) {
    Init();
    RefreshMaxDuration();
    Play(simulateTime, maxDuration);
}

void ParticlesHelper::RefreshMaxDuration() {
    // A start delay counts too: a delay of 0.5 with a duration of 2 gives 2.5, and a system of 3
    // beside it raises the result to 3.
    for (const auto& system : Systems()) maxDuration = std::max(maxDuration, system->duration + system->startDelay);
}

void ParticlesHelper::Play(float simulateTime, float autoTime) {
    GetNode()->SetActive(true);
    for (const auto& system : Systems()) {
        if (simulateTime >= 0) system->Simulate(simulateTime);
        system->Play();
    }
    timeData = autoTime;
}

void ParticlesHelper::Stop(bool actAuto) {
    for (const auto& system : Systems()) system->Stop();
    if (!actAuto) return;
    if (autoHide) DoOnHide();
    if (autoDestory) DoOnDestroy();
}

void ParticlesHelper::DoOnHide() {
    Hide();
    OnHide();
}

void ParticlesHelper::DoOnDestroy() {
    Hide();
    // Called before the node is destroyed, so listeners still find it.
    OnAutoDestroy();
    GetNode()->Destroy();
}

void ParticlesHelper::Pause() {
    for (const auto& system : Systems()) system->Pause();
}

void ParticlesHelper::Hide() { GetNode()->SetActive(false); }

void ParticlesHelper::SetClipState(bool clip) {
    // Inactive systems too, so that they are cut once they are switched on.
    for (const auto& system : GetNode()->GetComponentsInChildren<ParticleSystem>()) system->isClip = clip;
}

void ParticlesHelper::SetAutoHide(bool hide) {
    autoHide = hide;
    autoDestory = !hide;
}

void ParticlesHelper::Update() {
    if ((!autoHide && !autoDestory) || timeData <= 0) return;
    timeData -= unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // With 0.01 left, a frame of 0.02 ends the effect; the test above then keeps later frames from
    // stopping it again.
    if (timeData <= 0) Stop();
}

}  // namespace wk
