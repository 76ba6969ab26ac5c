#pragma once

#include <limits>
#include <map>
#include <memory>

#include "ui/framework/ui_base.h"

namespace wk {

class DamageableBuilding;
class Image;
class PVPPlayer;
class RectTransform;
struct PointerEvent;

/// A building's health bar, over it on the screen while it is there and hurt.
class ItemEnemyHp {
public:
    void init(Ref<RectTransform> parent, Ref<Node> rect, Ref<DamageableBuilding> building);
    void refreshHealth(bool lerp) const;
    void refreshTransform() const;
    void onUpdate() const;
    void onDestory();

private:
    bool IsLive() const;

    Ref<RectTransform> mParent;
    Ref<Node> mRect;
    Ref<DamageableBuilding> mBuilding;
    Ref<Image> imgHealth;
};

/// The demo's battle window: touch to fire and drag to aim, the crosshair and the gun's heat, the targets left, and
/// the way on once a level is won.
class UIPVPBattleMainView : public UIWindowBase {
public:
    PVPPlayer* mPlayer() const;

private:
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
    void addEnemyHp(const Ref<DamageableBuilding>& building);
    void removeEnemyHp(const Ref<DamageableBuilding>& building);
    void clearEnemyHp();
    void updateEnemyHp();
    void onDamageableBuildingRefresh();
    void refreshQuestPrograss();
    void refreshCrossHair();
    void refreshBoxOverHead();
    void onOverloadEnableChange(bool enable);
    void onOverloadPercentChange(float percent);
    void onOverloadActiveChange(bool active);
    void onOverloadCoolTimeChange(float seconds);
    void onGunFire();
    void updateMissileCool();
    void updateGameTime();
    void onSuccess();
    void showSuccessInfo();
    void ListenRefresh(bool listen);

    std::map<int, std::unique_ptr<ItemEnemyHp>> enemyHpDict;
    bool isSuccess = false;
    float gameTime = 0;
    int lstDestoryCount = std::numeric_limits<int>::max();
    int maxDamageableCount = 0;
    bool listeningRefresh_ = false;
};

}  // namespace wk
