#pragma once

#include "battle/actors/monster.h"

namespace wk {

class SpriteRenderer;

/// An elite or a boss: a monster with an HP bar, whose death leaves an award.
class Boss final : public Monster {
public:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnBodyLoaded() override;
    void AfterDeathListeners() override;
    void OnDeath(Monster& mons);
    Task<> LoadHud();
    void RefreshHud();

    /// The bar is the boss's own, not a `BossHUD` part beside it: it has no life of its own to keep apart, and
    /// `LoadHud` is its OnInit.
    PooledInstance _hudObj;
    Ref<SpriteRenderer> hpBar_;
    bool isListening_ = false;
};

}  // namespace wk
