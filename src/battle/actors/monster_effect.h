#pragma once

#include <string>

#include "battle/actors/pooled_instance.h"
#include "battle/battle_fwd.h"
#include "engine/assets/asset_path.h"

namespace wk {

/// An effect that is shown on a monster: its aura, or the look of a buff.
class MonsterEffect {
public:
    enum class Place {
        OnBody,    ///< Just in front of its monster, and behind those that are nearer.
        OverHead,  ///< The same, raised to the head.
        InFront,   ///< In front of all monsters.
        Stays,     ///< Where the monster stood when it appeared.
    };

    /// Does nothing when it is shown already, or when the path is empty.
    void Show(const Monster& mons, const std::string& path, float scale);
    void Follow(const Monster& mons);
    void Hide();

    Place place = Place::OnBody;

private:
    Task<> Load(Ref<const Monster> mons, AssetPath path, float scale);
    void OnLoadEffectObj(const Monster& mons, float scale);
    void MoveTo(const Monster& mons);

    PooledInstance _effectObj;
};

}  // namespace wk
