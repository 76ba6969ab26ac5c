#pragma once

#include <string>

#include "battle/actors/battle_prop.h"
#include "battle/actors/pooled_instance.h"
#include "battle/battle_fwd.h"
#include "engine/assets/asset_path.h"

namespace wk {

/// What a ranged monster throws at the wall. It only shows the flight: the monster deals the damage.
class MonsterBullet final : public BattleProp {
public:
    static Task<> Launch(AssetPath effectPath, float duration, Vec3 startPos, Ref<MapObj> map);

    void Update() override;

    /// Starts the flight; the visual follows when its load ends.
    Task<> OnInit(AssetPath effectPath, float duration, Vec3 startPos, Ref<MapObj> map);
    /// At the end of the flight, and from the base's OnOverGame when the battle ends first.
    void OnRecycle() override;
    /// In the arena the opponent's bullets draw under the player's side.
    void FixSortLayer(const Ref<Node>& visual) const;

private:
    /// Starts a bullet that has arrived, or gives it back when it came too late.
    static void MonsterBulletCallBack(const Ref<Node>& bullet, AssetPath effectPath, float duration, Vec3 startPos,
                                      Ref<MapObj> map);

    Ref<MapObj> mapObj;
    /// The visual, of the path that the bullet was started with; it needs no `_effectPath` kept beside it, and its
    /// load generation is the `_id` that sends a late visual back to its pool.
    PooledInstance _effectObj;
    float _duration = 0;
    Vec3 _startPos{}, _endPos{};
    float _time = 0;
    float _timer = 0;
};

}  // namespace wk
