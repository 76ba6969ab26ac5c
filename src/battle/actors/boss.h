#pragma once

#include "battle/actors/monster.h"

namespace wk {

class SpriteRenderer;
class TextRenderer;

/// An elite or a boss: a monster with an HP bar and its name, whose death leaves an award. One that appears above its
/// stand line walks in to it first, fading in, where the whole of it is seen below the top of the battle window.
class Boss final : public Monster {
public:
    void OnUpdate() override;
    void OnDestroy() override;
    /// Its death's reaction, heard on its `onDeathAct`: the world boss comes back, elsewhere an award drops.
    void OnDeath(Monster& mons);
    /// The HP bar above it; null until it has loaded.
    const Ref<Node>& Hud() const { return _hudObj.Get(); }
    /// What the bar and the name over it cover of the field, in world units, or will once it has come in; empty until
    /// they have loaded.
    Rect HudArea() const;
    /// How fast its bar comes down the field: at the pace of its entrance while it walks in, else at its walk's.
    float HudDescent() const;
    void RandomXPosMove() override;

private:
    void OnSpawned() override;
    void OnBodyLoaded() override;
    void AfterDeathListeners() override;
    /// One frame of the entrance, which ends on the stand line.
    void StepIn();
    Task<> LoadHud();
    void RefreshHud();

    /// The bar (the `hud`) is the boss's own, not a `BossHUD` part beside it: it has no life of its own to keep apart,
    /// `LoadHud` is its OnInit, its `_path` is `kHudPath`, and it needs no `_boss`, `_offset` (`kHudOffset`) or
    /// `_hpMat` (the bar's width is its fill); the load generation `_id` is the pooled instance's own.
    PooledInstance _hudObj;
    Ref<SpriteRenderer> hpBar_;
    Ref<TextRenderer> name_;
    bool isListening_ = false;
    /// From the spawn point down to the stand line.
    float entranceLength_ = 0;
};

}  // namespace wk
