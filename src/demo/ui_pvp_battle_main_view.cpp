#include "demo/ui_pvp_battle_main_view.h"

#include <fmt/format.h>

#include "core/format.h"
#include "core/scene/camera_mgr.h"
#include "core/scene/logic_scene_manager.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "demo/battle_pvp_main.h"
#include "demo/demo_world.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "net/platform/platform_manager.h"
#include "ui/controls/ui_event_listener.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr float kSlowMotion = 0.2f;
constexpr float kAfterSlowMotion = 0.5f;
constexpr float kSlowMotionSeconds = 3;
constexpr float kButtonsDelay = 0.5f;
constexpr int kSuccessSound = 20006;
constexpr float kCrossHairGrowSeconds = 0.3f;
constexpr float kOverloadTipFadeSeconds = 1;

}  // namespace

void ItemEnemyHp::init(const Ref<DamageableBuilding>& building) {
    building_ = building;
    refreshHealth();
}

void ItemEnemyHp::refreshHealth() const {
    if (!building_ || !GetNode()->ActiveInHierarchy()) return;
    const float health = building_->GetHealthPercent();
    // Invisible at full health.
    GetNode()->SetLocalScale(Vec3(health >= 1 ? 0.0f : 1.0f));
    Get<Image>("imgHealth")->SetFillAmount(health);
}

void ItemEnemyHp::refreshTransform() const {
    if (!building_ || !GetNode()->ActiveInHierarchy() || !CameraMgr::PVPCamera) return;
    const Vec3 screen = CameraMgr::PVPCamera->WorldToScreenPoint(building_->HeadPosition());
    // Behind the eye there is nothing to show.
    if (screen.z <= 0) GetNode()->SetLocalScale(Vec3(0));
    const Ref<RectTransform> rect = GetNode()->Get<RectTransform>();
    rect->SetAnchoredPosition(RectTransform::Of(*GetNode()->Parent()).ScreenToLocal(Vec2(screen)));
}

void UIPVPBattleMainView::OnLoadComplete() {
    initTopTitle();
    initControl();
    initFuncBtns();
    initOverload();
    initEnemyHealth();
    initCrossHair();
    initSuccessInfo();
    Listen(kDamageableBuildingRefresh, [this] { onDamageableBuildingRefresh(); });
}

void UIPVPBattleMainView::initTopTitle() {
    const Ref<RectTransform> title = Get<RectTransform>("boxTitle");
    title->SetAnchoredPosition({0, title->AnchoredPosition().y + PlatformManager::GetSafeAreaTop()});
    BindClick("boxTitle/btnQuit", [this] { on_btnQuit(); });
    SetActive("boxTitle/btnQuit", false);
    refreshQuestPrograss();
}

void UIPVPBattleMainView::initControl() {
    const Ref<UIEventListener> touch = UIEventListener::Get(Get("imgTouch"));
    touch->onDown.Add({this, [this] { on_imgTouch_down(); }});
    touch->onUp.Add({this, [this] { on_imgTouch_up(); }});
    touch->onDrag.Add({this, [this](const PointerEvent& event) { on_imgTouch_drag(event); }});
}

void UIPVPBattleMainView::initFuncBtns() {
    const Ref<UIEventListener> missile = UIEventListener::Get(Get("btnMissle"));
    missile->onDown.Add({this, [this] { on_btnMissle_down(); }});
    missile->onUp.Add({this, [this] { on_btnMissle_up(); }});
    missile->onDrag.Add({this, [this](const PointerEvent& event) { on_imgTouch_drag(event); }});
    updateMissileCool();
}

void UIPVPBattleMainView::on_imgTouch_down() {
    BattlePVPMain::InputData().MsgTouchDown();
    // Once the player fires, the hint has been taken.
    SetActive("labTip", false);
}

void UIPVPBattleMainView::on_imgTouch_up() { BattlePVPMain::InputData().MsgTouchUp(); }

void UIPVPBattleMainView::on_imgTouch_drag(const PointerEvent& event) {
    BattlePVPMain::InputData().MsgTouchDrag(event);
    SetActive("labTip", false);
}

void UIPVPBattleMainView::on_btnMissle_down() { BattlePVPMain::InputData().MsgMissleDown(); }

void UIPVPBattleMainView::on_btnMissle_up() { BattlePVPMain::InputData().MsgMissleUp(); }

void UIPVPBattleMainView::on_btnQuit() {
    ViewHelper::showComfirmView("确认要退出战斗吗？",
                                [] { LogicSceneManager::Instance().ChangeScene(SceneType::Lobby); });
}

void UIPVPBattleMainView::on_btnContinue() { LogicSceneManager::Instance().ChangeScene(SceneType::Lobby); }

void UIPVPBattleMainView::initCrossHair() {
    BattlePVPMain::InputData().MsgGunFire.Add({this, [this] {
                                                   const Ref<Node> cross = Get("crossHair");
                                                   Tween::KillAll(cross.Get());
                                                   cross->SetLocalScale(Vec3(1));
                                                   Tween::PunchScale(cross, Vec3(0.2f), 0.1f).SetTarget(cross.Get());
                                               }});
    refreshCrossHair();
}

void UIPVPBattleMainView::initSuccessInfo() {
    SetActive("boxSuccess", false);
    BindClick("boxSuccess/content/btnContinue", [this] { on_btnContinue(); });
    BindClick("boxSuccess/content/btnNextLevel", [this] { on_btnNextLevel(); });
}

void UIPVPBattleMainView::initOverload() {
    SetActive("boxOverload/textOverloadTime", false);
    SetActive("boxOverload/textOverloadTip", false);
    refreshBoxOverHead();
}

void UIPVPBattleMainView::refreshCrossHair() {
    PVPPlayer* player = BattlePVPMain::CurPlayer();
    if (!player) return;
    missileAim_ = player->InMissileAim();
    refreshBoxOverHead();
    SetActive("crossHair/imgWeapon", !missileAim_);
    SetActive("crossHair/imgMissile", missileAim_);
    const Ref<Node> cross = Get("crossHair");
    Tween::KillAll(cross.Get());
    cross->SetLocalScale(Vec3(0));
    Tween::Scale(cross, Vec3(1), kCrossHairGrowSeconds).SetTarget(cross.Get());
}

/// Aiming a salvo, the gun's gauge makes way for the missile sight.
void UIPVPBattleMainView::refreshBoxOverHead() {
    if (const PVPPlayer* player = BattlePVPMain::CurPlayer()) SetActive("boxOverload", !player->InMissileAim());
}

void UIPVPBattleMainView::onOverloadActiveChange(bool active) {
    overloadActive_ = active;
    SetActive("boxOverload/textOverloadTime", active);
    SetActive("boxOverload/textOverloadTip", active);
    const Ref<Text> tip = Get<Text>("boxOverload/textOverloadTip");
    Tween::KillAll(tip.Get());
    if (active) {
        tip->color.a = 0;
        FadeTo(tip, 1, kOverloadTipFadeSeconds).SetLoops(-1).SetTarget(tip.Get());
    }
}

void UIPVPBattleMainView::onOverloadCoolTimeChange(float seconds) {
    if (overloadActive_) SetText("boxOverload/textOverloadTime", fmt::format("{:.1f}s", seconds));
}

/// The gun has no change events of its own, so its gauge and the aim are compared with what was shown each frame.
void UIPVPBattleMainView::refreshOverload() {
    PVPPlayer* player = BattlePVPMain::CurPlayer();
    if (!player) return;
    if (player->InMissileAim() != missileAim_) refreshCrossHair();
    const WeaponGatling& gun = player->Weapon();
    Get<Image>("boxOverload/imgOverload")->SetFillAmount(gun.OverloadPercent());
    if (gun.OverloadActive() != overloadActive_) onOverloadActiveChange(gun.OverloadActive());
    onOverloadCoolTimeChange(gun.OverloadCoolTime());
}

void UIPVPBattleMainView::updateMissileCool() {
    const PVPPlayer* player = BattlePVPMain::CurPlayer();
    const float cooling = player ? player->MissileCoolRemainTime() : 0;
    SetActive("btnMissle/imgMissleTime", cooling > 0);
    SetActive("btnMissle/labMissleTime", cooling > 0);
    if (cooling > 0) SetText("btnMissle/labMissleTime", fmt::format("{:.1f}", cooling));
}

void UIPVPBattleMainView::initEnemyHealth() {
    SetActive("boxEnemyHps/ItemEnemyHp", false);
    for (const Ref<DamageableBuilding>& building : BuildingMgr::GetAllBuildings()) addEnemyHp(building->BuildingID());
    Listen(kMsgBuildRegister, [this](int id) { addEnemyHp(id); });
    Listen(kMsgBuildUnRegister, [this](int id) { removeEnemyHp(id); });
}

void UIPVPBattleMainView::addEnemyHp(int buildingId) {
    const Ref<DamageableBuilding> building = BuildingMgr::Find(buildingId);
    if (!building || enemyHps_.contains(buildingId)) return;
    const Ref<Node> bar = Instantiate("boxEnemyHps/ItemEnemyHp", Get("boxEnemyHps"));
    const Ref<ItemEnemyHp> item = GetWidget<ItemEnemyHp>(bar);
    item->init(building);
    enemyHps_[buildingId] = item;
}

void UIPVPBattleMainView::removeEnemyHp(int buildingId) {
    const auto found = enemyHps_.find(buildingId);
    if (found == enemyHps_.end()) return;
    if (found->second) found->second->GetNode()->Destroy();
    enemyHps_.erase(found);
}

void UIPVPBattleMainView::refreshQuestPrograss() {
    int remaining = 0;
    for (const Ref<DamageableBuilding>& building : BuildingMgr::GetAllBuildings()) {
        remaining += building->IsMainTarget() && !building->IsDead();
    }
    maxDamageableCount = std::max(maxDamageableCount, remaining);
    const int destroyed = maxDamageableCount - remaining;
    if (destroyed == lstDestoryCount) return;
    lstDestoryCount = destroyed;
    SetText("boxTitle/rectQuestItem/textQuest", Format("摧毁全部要塞({0}/{1})", destroyed, maxDamageableCount));
    const Ref<Node> quest = Get("boxTitle/rectQuestItem");
    Tween::KillAll(quest.Get());
    quest->SetLocalScale(Vec3(1));
    Tween::ShakeScale(quest, 0.5f, Vec3(0.7f)).SetTarget(quest.Get());
    if (maxDamageableCount > 0 && destroyed == maxDamageableCount) onSuccess();
}

void UIPVPBattleMainView::onSuccess() {
    isSuccess = true;
    SetText("boxSuccess/content/textSuccessTime", "总耗时:" + Get("boxTitle/textTime")->Get<Text>()->GetText());
    TimeUtils::SetTimeScale(kSlowMotion);
    // The window's own timers, which end with it if the demo stops first.
    StartTimer(
        kSlowMotionSeconds,
        [this] {
            TimeUtils::SetTimeScale(kAfterSlowMotion);
            showSuccessInfo();
        },
        false, 0, true);
}

void UIPVPBattleMainView::showSuccessInfo() {
    SetActive("boxSuccess", true);
    SetActive("boxSuccess/content/btnNextLevel", false);
    SetActive("boxSuccess/content/btnContinue", false);
    SoundManager::Instance().PlaySound(kSuccessSound);
    StartTimer(kButtonsDelay, [this] {
        const bool more = BattlePVPMain::CheckHasResetLevel();
        SetActive("boxSuccess/content/btnNextLevel", more);
        SetActive("boxSuccess/content/btnContinue", !more);
    });
}

void UIPVPBattleMainView::on_btnNextLevel() {
    isSuccess = false;
    gameTime = 0;
    lstDestoryCount = std::numeric_limits<int>::max();
    maxDamageableCount = 0;
    SetActive("boxSuccess", false);
    BuildingMgr::ClearAllBuildings();
    BattlePVPMain::ChangeToNextLevel();
    if (BattlePVPMain::CurCarrier()) BattlePVPMain::CurCarrier()->OnBttleStart(BattlePVPMain::GetNowLevelGameobj());
    PhysicsHelper::RefreshPhysicsCollider();
    refreshQuestPrograss();
    TimeUtils::SetTimeScale(1);
}

void UIPVPBattleMainView::updateGameTime() {
    if (isSuccess) return;
    gameTime += Time::DeltaTime();
    SetText("boxTitle/textTime", TimeUtils::FormatSecondToMMSS(static_cast<int>(gameTime)));
}

void UIPVPBattleMainView::OnUpdate() {
    if (!BattlePVPMain::CurPlayer()) return;
    refreshOverload();
    updateEnemyHp();
    updateMissileCool();
    updateGameTime();
}

void UIPVPBattleMainView::updateEnemyHp() {
    for (const auto& [id, bar] : enemyHps_) {
        if (!bar) continue;
        bar->refreshHealth();
        bar->refreshTransform();
    }
}

void UIPVPBattleMainView::onDamageableBuildingRefresh() { refreshQuestPrograss(); }

void UIPVPBattleMainView::clearEnemyHp() {
    for (const auto& [id, bar] : enemyHps_) {
        if (bar) bar->GetNode()->Destroy();
    }
    enemyHps_.clear();
}

void UIPVPBattleMainView::OnDestroy() {
    clearEnemyHp();
    TimeUtils::SetTimeScale(1);
}

}  // namespace wk
