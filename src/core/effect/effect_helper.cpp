#include "core/effect/effect_helper.h"

#include <vector>

#include "engine/base/immortal.h"

namespace wk {
namespace {

struct TimedEffects : std::vector<std::shared_ptr<EffectItemBase>> {};

}  // namespace

std::shared_ptr<EffectItemBase> EffectHelper::PlayEffectByFull(const std::string& path, const EffectParams& params,
                                                               Callback<EffectItemBase> callback) {
    EffectParams untimed = params;
    untimed.lifeTime = 0;
    const auto effect = PlayEffectAsync(path, untimed, std::move(callback));
    addTimeEffect(effect, params.lifeTime);
    return effect;
}

void EffectHelper::RecyleEffect(const std::shared_ptr<EffectItemBase>& effect) {
    if (effect && !effect->HasClear()) effect->OnClear();
}

void EffectHelper::addTimeEffect(std::shared_ptr<EffectItemBase> effect, int lifeTime) {
    if (!effect || lifeTime <= 0) return;
    effect->remainTime_ = static_cast<float>(lifeTime);
    Immortal<TimedEffects>().push_back(std::move(effect));
}

void EffectHelper::OnUpdate(float deltaTime) {
    auto& effects = Immortal<TimedEffects>();
    // By index: clearing an effect runs component hooks, which may start others.
    for (size_t i = effects.size(); i-- > 0;) {
        EffectItemBase& effect = *effects[i];
        effect.remainTime_ -= deltaTime * 1000;
        if (effect.remainTime_ <= 0 && !effect.isLoading_) effect.OnClear();
    }
    std::erase_if(effects, [](const auto& effect) { return effect->HasClear(); });
}

}  // namespace wk
