#include "core/effect/effect_helper.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "core/res/res_helper.h"
#include "engine/base/immortal.h"
#include "engine/particles/particle_system.h"

namespace wk {
namespace {

/// Room for the bursts of all the places that share an instance.
constexpr int kSharedParticles = 100000;

struct TimedEffects : std::vector<std::shared_ptr<EffectItemBase>> {};

TimedEffects& timeEffectList() { return Immortal<TimedEffects>(); }

/// The standing instance of a template of bursts, which shows them wherever they are asked for.
struct SharedBurst {
    Ref<Node> instance;
    /// Its particle systems, each with where it stands from the instance's root.
    std::vector<std::pair<Ref<ParticleSystem>, Vec3>> systems;
    /// Places asked for while it loads.
    std::vector<Vec3> waiting;
    int lifeTime = 0;
    bool loading = false;
    /// False once the template has shown more than bursts: each is then played as an effect of its own.
    bool shareable = true;
};

struct SharedBursts : std::unordered_map<std::string, SharedBurst> {};

/// Takes the systems of a new instance, or gives false if it holds anything else.
bool Adopt(SharedBurst& shared, const Ref<Node>& instance) {
    bool bursts = true;
    const Vec3 root = instance->Position();
    instance->Visit([&](const Node& node) {
        for (const auto& component : node.ComponentList()) {
            auto* system = dynamic_cast<ParticleSystem*>(component.get());
            bursts = bursts && system && !system->loop && system->rate == 0;
            if (system) shared.systems.emplace_back(system, node.Position() - root);
        }
    });
    if (!bursts) return false;
    for (const auto& [system, offset] : shared.systems) {
        system->Stop();
        system->Clear();
        system->worldSpace = true;
        system->maxParticles = kSharedParticles;
    }
    shared.instance = instance;
    return true;
}

void Burst(const SharedBurst& shared, Vec3 position) {
    for (const auto& [system, offset] : shared.systems) {
        if (system) system->BurstAt(position + offset);
    }
}

void PlayAlone(const std::string& path, Vec3 position, int lifeTime) {
    EffectHelper::PlayEffectByFull(path, {.position = position, .lifeTime = lifeTime});
}

Task<> LoadSharedBurst(std::string path) {
    const Ref<Node> instance = co_await ResHelper::LoadGameObjectAsync(path, {}, {}, false);
    SharedBurst& shared = Immortal<SharedBursts>()[path];
    shared.loading = false;
    shared.systems.clear();
    const std::vector<Vec3> waiting = std::exchange(shared.waiting, {});
    if (!instance) co_return;
    shared.shareable = Adopt(shared, instance);
    if (!shared.shareable) {
        shared.systems.clear();
        instance->Destroy();
    }
    for (const Vec3& position : waiting) {
        shared.shareable ? Burst(shared, position) : PlayAlone(path, position, shared.lifeTime);
    }
}

}  // namespace

// The placement, life time, sound and layer come as one `EffectParams`, so that a caller names only what it sets.
std::shared_ptr<EffectItemBase> EffectHelper::PlayEffectByFull(const std::string& path, const EffectParams& params,
                                                               Callback<EffectItemBase> callback) {
    EffectParams untimed = params;
    untimed.lifeTime = 0;
    const auto effect = PlayEffectAsync(path, untimed, std::move(callback));
    addTimeEffect(effect, params.lifeTime);
    return effect;
}

void EffectHelper::PlayBurst(AssetPath assetPath, Vec3 position, int lifeTime) {
    const std::string& path = assetPath.Text();
    if (path.empty()) return;
    SharedBurst& shared = Immortal<SharedBursts>()[path];
    if (!shared.shareable) return PlayAlone(path, position, lifeTime);
    shared.lifeTime = lifeTime;
    if (shared.instance && !shared.instance->IsBeingDestroyed()) return Burst(shared, position);
    shared.waiting.push_back(position);
    // The instance went with the scene that held it, or was never made.
    if (!std::exchange(shared.loading, true)) LoadSharedBurst(path);
}

void EffectHelper::RecyleEffect(const std::shared_ptr<EffectItemBase>& effect) {
    if (effect && !effect->HasClear()) effect->OnClear();
}

void EffectHelper::addTimeEffect(std::shared_ptr<EffectItemBase> effect, int lifeTime) {
    if (!effect || lifeTime <= 0) return;
    effect->mRemainTime = static_cast<float>(lifeTime);
    timeEffectList().push_back(std::move(effect));
}

void EffectHelper::OnUpdate(float deltaTime) {
    auto& effects = timeEffectList();
    // By index: clearing an effect runs component hooks, which may start others.
    for (size_t i = effects.size(); i-- > 0;) {
        EffectItemBase& effect = *effects[i];
        effect.mRemainTime -= deltaTime * 1000;
        // Waits for the load to end, not for an instance: one that brought none would otherwise stay listed for good.
        if (effect.mRemainTime <= 0 && !effect.isLoading_ && !effect.HasClear()) effect.OnClear();
    }
    std::erase_if(effects, [](const auto& effect) { return effect->HasClear(); });
}

}  // namespace wk
