#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "core/effect/effect_item.h"
#include "engine/assets/asset_path.h"

namespace wk {

/// Starts effects, and ends those that have a life time. With a warm pool the callback runs before the call returns.
class EffectHelper {
public:
    /// It may take no arguments instead of (path, effect).
    template <class T>
    using Callback = Delegate<const std::string&, std::shared_ptr<T>>;

    /// `PlayEffectByFull(path, {.parent = node, .lifeTime = 500})`. The life time runs from the call.
    /// Null for an empty path.
    static std::shared_ptr<EffectItemBase> PlayEffectByFull(const std::string& path, const EffectParams& params,
                                                            Callback<EffectItemBase> callback = {});

    /// The same for any kind of effect, with a life time that runs from the instance's arrival.
    template <class T = EffectItemBase>
    static std::shared_ptr<T> PlayEffectAsync(const std::string& path, const EffectParams& params,
                                              std::type_identity_t<Callback<T>> callback = {}) {
        if (path.empty()) return nullptr;
        const auto effect = std::make_shared<T>(path, params);
        effect->LoadEffectAsync([effect, callback, lifeTime = params.lifeTime] {
            addTimeEffect(effect, lifeTime);
            callback(effect->EffectPath(), effect);
        });
        return effect;
    }

    /// Shows an effect that is made of bursts alone at a point of the world. Every place shares one standing instance
    /// of the template, so that a crowd of them costs no nodes; an effect of any other kind plays as
    /// `PlayEffectByFull` does, for `lifeTime` scaled milliseconds.
    static void PlayBurst(AssetPath path, Vec3 position, int lifeTime);

    /// Clears an effect, unless it is null or already cleared.
    static void RecyleEffect(const std::shared_ptr<EffectItemBase>& effect);
    /// Clears the effect after so many scaled milliseconds, if that is more than 0.
    static void addTimeEffect(std::shared_ptr<EffectItemBase> effect, int lifeTime);
    static void OnUpdate(float deltaTime);
};

}  // namespace wk
