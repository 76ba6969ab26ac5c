#pragma once

#include <limits>
#include <map>

#include "ui/framework/ui_base.h"

namespace wk {

class DamageableBuilding;
struct PointerEvent;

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

    void initTopTitle();
    void initControl();
    void initFuncBtns();
    void initOverload();
    void initEnemyHealth();
    void initCrossHair();
    void initSuccessInfo();
    void on_imgTouch_down();
    void on_imgTouch_up();
    void on_imgTouch_drag(const PointerEvent& event);
    void on_btnMissle_down();
    void on_btnMissle_up();
    void on_btnQuit();
    void on_btnContinue();
    void on_btnNextLevel();
    void addEnemyHp(int buildingId);
    void removeEnemyHp(int buildingId);
    void clearEnemyHp();
    void updateEnemyHp();
    void onDamageableBuildingRefresh();
    void refreshQuestPrograss();
    void refreshCrossHair();
    void refreshBoxOverHead();
    void refreshOverload();
    void onOverloadActiveChange(bool active);
    void onOverloadCoolTimeChange(float seconds);
    void updateMissileCool();
    void onSuccess();
    void showSuccessInfo();
    void updateGameTime();

    std::map<int, Ref<ItemEnemyHp>> enemyHps_;
    bool isSuccess = false;
    float gameTime = 0;
    int lstDestoryCount = std::numeric_limits<int>::max();
    int maxDamageableCount = 0;
    bool missileAim_ = false;
    bool overloadActive_ = false;
};

}  // namespace wk
