#pragma once

#include <limits>
#include <map>

#include "ui/framework/ui_base.h"

namespace wk {

class DamageableBuilding;

/// A building's health bar, over it on the screen.
class ItemEnemyHp : public UIResBase {
public:
    void init(const Ref<DamageableBuilding>& building);
    void refreshHealth() const;
    void refreshTransform() const;

private:
    Ref<DamageableBuilding> building_;
};

/// The demo's battle window: touch to fire and drag to aim, the crosshair and the gun's heat, the targets left, and
/// the way on once a level is won.
class UIPVPBattleMainView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void initControl();
    void initOverload();
    void initEnemyHealth();
    void addEnemyHp(int buildingId);
    void removeEnemyHp(int buildingId);
    void refreshQuestPrograss();
    void refreshOverload();
    void onSuccess();
    void showSuccessInfo();
    void onNextLevel();
    void updateGameTime();

    std::map<int, Ref<ItemEnemyHp>> enemyHps_;
    bool isSuccess = false;
    float gameTime = 0;
    int lstDestoryCount = std::numeric_limits<int>::max();
    int maxDamageableCount = 0;
};

}  // namespace wk
