#include "demo/ui_pvp_battle_main_view.h"

#include <fmt/format.h>

#include "core/format.h"
#include "core/scene/camera_mgr.h"
#include "core/scene/logic_scene_manager.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "demo/battle_pvp_main.h"
#include "demo/demo_world.h"
#include "demo/pvp_player.h"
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
/// The missile button's cool-down cover and its seconds.
constexpr const char* imgMissleTime = "boxFuncBtns/btnMissle/imgTime";
constexpr const char* labMissleTime = "boxFuncBtns/btnMissle/labTime";

/// Rounded to a tenth, halves to even, written as plainly as it can be.
std::string OneDecimal(float value) { return fmt::format("{}", RoundToInt(value * 10.0) / 10.0); }

}  // namespace

void ItemEnemyHp::init(Ref<RectTransform> parent, Ref<Node> rect, Ref<DamageableBuilding> building) {
    mParent = std::move(parent);
    mRect = std::move(rect);
    mBuilding = std::move(building);
    imgHealth = mRect->Get<Image>("imgHealth");
    refreshHealth(false);
}

bool ItemEnemyHp::IsLive() const { return mBuilding && mRect && mRect->ActiveInHierarchy(); }

/// Nothing shows at full health.
void ItemEnemyHp::refreshHealth(bool) const {
    if (!IsLive()) return;  // a bar whose building or node has gone, or is hidden with its level, draws nothing
    const float health = mBuilding->GetHealthPercent();
    mRect->SetLocalScale(health >= 1 ? 0.0f : 1.0f);
    if (health < 1 && imgHealth->FillAmount() != health) imgHealth->SetFillAmount(health);
}

/// Over the building's head, wherever that is on the screen.
void ItemEnemyHp::refreshTransform() const {
    // Without the demo's camera there is no screen to place the bar on; it keeps its place.
    if (!IsLive() || !CameraMgr::PVPCamera) return;
    const Vec3 screen =
        CameraMgr::PVPCamera->WorldToScreenPoint(mBuilding->GetNode()->Position() + mBuilding->HeadOffset);
    // A point behind the eye projects mirrored, which would put the bar over some other part of the map.
    if (screen.z <= 0) {
        mRect->SetLocalScale(0.0f);
        return;
    }
    mRect->Get<RectTransform>()->SetAnchoredPosition(mParent->ScreenToLocal({screen.x, screen.y}));
}

void ItemEnemyHp::onUpdate() const {
    refreshHealth(true);
    refreshTransform();
}

void ItemEnemyHp::onDestory() {
    if (mRect) mRect->Destroy();
    mRect = {};
    mBuilding = {};
    imgHealth = {};
}

// Null outside a run: the window may open before the gunner has come, or outlive the stop by a frame. Every step below
// that needs the gunner tests for it.
PVPPlayer* UIPVPBattleMainView::mPlayer() const { return PVPPlayerMgr::CurPlayer(); }

void UIPVPBattleMainView::OnLoadComplete() {
    initTopTitle();
    initControl();
    initFuncBtns();
    initOverload();
    initEnemyHealth();
    initCrossHair();
    initSuccessInfo();
    ListenRefresh(true);
}

// A handler added twice would be called twice: the next level stops and starts the refresh, and the destroy may come
// with it stopped or started, so the flag keeps one subscription at most.
void UIPVPBattleMainView::ListenRefresh(bool listen) {
    const Event<>::Handler handler{this, &UIPVPBattleMainView::onDamageableBuildingRefresh};
    if (listen && !listeningRefresh_) EventDispatcher::Add(kDamageableBuildingRefresh, handler);
    if (!listen && listeningRefresh_) EventDispatcher::Remove(kDamageableBuildingRefresh, handler);
    listeningRefresh_ = listen;
}

void UIPVPBattleMainView::initTopTitle() {
    const Ref<RectTransform> title = Get<RectTransform>("boxTitle");
    title->SetAnchoredPosition({0, title->AnchoredPosition().y + PlatformManager::GetSafeAreaTop()});
    BindClick("boxTitle/btnQuit", [this] { on_btnQuit(); });  // its _btnQuit
    SetActive("boxTitle/btnQuit", false);
    refreshQuestPrograss();
}

void UIPVPBattleMainView::initControl() {
    const Ref<UIEventListener> touch = UIEventListener::Get(Get("boxController/imgTouch"));
    touch->onDown.Add({this, [this] { on_imgTouch_down(); }});
    touch->onUp.Add({this, [this] { on_imgTouch_up(); }});
    touch->onDrag.Add({this, [this](const PointerEvent& event) { on_imgTouch_drag(event); }});
    SetActive("boxController/labTip", true);
}

void UIPVPBattleMainView::initFuncBtns() {
    const Ref<UIEventListener> missile = UIEventListener::Get(Get("boxFuncBtns/btnMissle"));
    missile->onDown.Add({this, [this] { on_btnMissle_down(); }});
    missile->onUp.Add({this, [this] { on_btnMissle_up(); }});
    missile->onDrag.Add({this, [this](const PointerEvent& event) { on_imgTouch_drag(event); }});
    SetActive(imgMissleTime, false);
    SetActive(labMissleTime, false);
}

void UIPVPBattleMainView::on_imgTouch_down() { PVPPlayerMgr::InputData().MsgTouchDown.Send(); }
void UIPVPBattleMainView::on_imgTouch_up() { PVPPlayerMgr::InputData().MsgTouchUp.Send(); }

void UIPVPBattleMainView::on_imgTouch_drag(const PointerEvent& event) {
    PVPPlayerMgr::InputData().MsgTouchDrag.Send(event);
    SetActive("boxController/labTip", false);
}

void UIPVPBattleMainView::on_btnMissle_down() { PVPPlayerMgr::InputData().MsgMissleDown.Send(); }
void UIPVPBattleMainView::on_btnMissle_up() { PVPPlayerMgr::InputData().MsgMissleUp.Send(); }

void UIPVPBattleMainView::on_btnQuit() {
    ViewHelper::showComfirmView("确认要退出战斗吗？",
                                [] { LogicSceneManager::Instance().ChangeScene(SceneType::Lobby); });
}

void UIPVPBattleMainView::on_btnContinue() { LogicSceneManager::Instance().ChangeScene(SceneType::Lobby); }

void UIPVPBattleMainView::initCrossHair() {
    if (PVPPlayer* player = mPlayer()) {
        player->MsgGunFire.AddListener({this, &UIPVPBattleMainView::onGunFire});
        player->InMissileAim.AddChangeListener({this, &UIPVPBattleMainView::refreshCrossHair});
    }
    refreshCrossHair();
}

void UIPVPBattleMainView::onGunFire() {
    Tween::PunchScale(Get("boxCrossHair"), Vec3(0.2f), 0.1f, 10, 1).SetTarget(Get("boxCrossHair").Get());
}

void UIPVPBattleMainView::refreshCrossHair() {
    const PVPPlayer* player = mPlayer();
    if (!player) return;
    refreshBoxOverHead();
    const bool aim = player->InMissileAim.Get();
    SetActive("boxCrossHair/imgWeapon", !aim);
    SetActive("boxCrossHair/imgMissile", aim);
    const Ref<Node> cross = Get("boxCrossHair");
    Tween::KillAll(cross.Get());
    cross->SetLocalScale(0.0f);
    Tween::Scale(cross, 1, kCrossHairGrowSeconds).SetTarget(cross.Get());
}

/// Aiming a salvo, the gun's gauge makes way for the missile sight.
void UIPVPBattleMainView::refreshBoxOverHead() {
    if (const PVPPlayer* player = mPlayer()) SetActive("boxOverload", !player->InMissileAim.Get());
}

void UIPVPBattleMainView::initOverload() {
    SetActive("boxOverload", false);
    SetActive("boxOverload/textOverloadTime", false);
    SetActive("boxOverload/textOverloadTip", false);
    if (PVPPlayer* player = mPlayer()) {
        player->EnableOverLoad.AddChangeListener({this, &UIPVPBattleMainView::onOverloadEnableChange});
        player->OverloadPercent.AddChangeListener({this, &UIPVPBattleMainView::onOverloadPercentChange});
        player->OverloadActive.AddChangeListener({this, &UIPVPBattleMainView::onOverloadActiveChange});
        player->OverloadCoolTime.AddChangeListener({this, &UIPVPBattleMainView::onOverloadCoolTimeChange});
        onOverloadEnableChange(player->EnableOverLoad.Get());
    }
    refreshBoxOverHead();
}

void UIPVPBattleMainView::onOverloadEnableChange(bool enable) {
    const PVPPlayer* player = mPlayer();
    if (!player) return;
    SetActive("boxOverload", enable);
    onOverloadPercentChange(player->OverloadPercent.Get());
}

void UIPVPBattleMainView::onOverloadPercentChange(float percent) {
    Get<Image>("boxOverload/imgOverloadPg")->SetFillAmount(percent);
}

void UIPVPBattleMainView::onOverloadActiveChange(bool active) {
    const PVPPlayer* player = mPlayer();
    if (!player) return;
    SetActive("boxOverload/textOverloadTime", active);
    SetActive("boxOverload/textOverloadTip", active);
    onOverloadCoolTimeChange(player->OverloadCoolTime.Get());
    const Ref<Text> tip = Get<Text>("boxOverload/textOverloadTip");
    Tween::KillAll(tip.Get());
    if (!active) return;
    tip->color.a = 0;
    FadeTo(tip, 1, kOverloadTipFadeSeconds).SetLoops(Tween::kEndless).SetTarget(tip.Get());
}

void UIPVPBattleMainView::onOverloadCoolTimeChange(float seconds) {
    const PVPPlayer* player = mPlayer();
    if (player && player->OverloadActive.Get()) SetText("boxOverload/textOverloadTime", OneDecimal(seconds) + "s");
}

void UIPVPBattleMainView::updateMissileCool() {
    const float cooling = mPlayer()->MissileCoolRemainTime.Get();
    SetActive(imgMissleTime, cooling > 0);
    SetActive(labMissleTime, cooling > 0);
    if (cooling > 0) SetText(labMissleTime, OneDecimal(cooling));
}

void UIPVPBattleMainView::updateGameTime() {
    if (isSuccess) return;
    gameTime += Time::DeltaTime();
    SetText("boxTitle/textTime", TimeUtils::FormatSecondToMMSS(static_cast<int>(gameTime)));
}

void UIPVPBattleMainView::initEnemyHealth() {
    SetActive("boxEnemyHps/itemEnemyHp", false);
    for (const auto& [id, building] : BuildingMgr::GetAllBuildings()) addEnemyHp(building);
    BuildingMgr::MsgBuildRegister.AddListener({this, &UIPVPBattleMainView::addEnemyHp});
    BuildingMgr::MsgBuildUnRegister.AddListener({this, &UIPVPBattleMainView::removeEnemyHp});
}

// A building gone before its message is heard has no bar to make or remove.
void UIPVPBattleMainView::addEnemyHp(const Ref<DamageableBuilding>& building) {
    if (!building || enemyHpDict.contains(building->BuildingID)) return;
    const Ref<Node> bar = Instantiate("boxEnemyHps/itemEnemyHp", Get("boxEnemyHps"));
    bar->SetActive(true);
    auto item = std::make_unique<ItemEnemyHp>();
    item->init(Get<RectTransform>("boxEnemyHps"), bar, building);
    enemyHpDict[building->BuildingID] = std::move(item);
}

void UIPVPBattleMainView::removeEnemyHp(const Ref<DamageableBuilding>& building) {
    const auto found = building ? enemyHpDict.find(building->BuildingID) : enemyHpDict.end();
    if (found == enemyHpDict.end()) return;
    found->second->onDestory();
    enemyHpDict.erase(found);
}

void UIPVPBattleMainView::updateEnemyHp() {
    for (const auto& [id, bar] : enemyHpDict) bar->onUpdate();
}

void UIPVPBattleMainView::clearEnemyHp() {
    for (const auto& [id, bar] : enemyHpDict) bar->onDestory();
    enemyHpDict.clear();
    BuildingMgr::MsgBuildRegister.RemoveListener({this, &UIPVPBattleMainView::addEnemyHp});
    BuildingMgr::MsgBuildUnRegister.RemoveListener({this, &UIPVPBattleMainView::removeEnemyHp});
}

void UIPVPBattleMainView::onDamageableBuildingRefresh() { refreshQuestPrograss(); }

void UIPVPBattleMainView::refreshQuestPrograss() {
    if (!FindComponent<Text>("boxTitle/rectQuestItem/textPrograss")) return;  // a title without the quest line
    int remaining = 0;
    // An entry whose building has already gone (the level clears such entries only at its end) stands for no target
    // left: it counts as destroyed, never as one still standing.
    for (const auto& [id, building] : BuildingMgr::GetAllBuildings()) remaining += building && building->IsMainTarget;
    maxDamageableCount = std::max(maxDamageableCount, remaining);
    const int destroyed = maxDamageableCount - remaining;
    if (destroyed == lstDestoryCount) return;
    lstDestoryCount = destroyed;
    SetText("boxTitle/rectQuestItem/textPrograss", Format("({0}/{1})", destroyed, maxDamageableCount));
    const Ref<Node> quest = Get("boxTitle/rectQuestItem");
    Tween::KillAll(quest.Get());
    quest->SetLocalScale(1.0f);
    // Randomness 90, fading out: the engine's shake always fades, each swing turned up to 90 degrees off a reversal.
    Tween::ShakeScale(quest, 0.5f, Vec3(0.7f), 10).SetTarget(quest.Get());
    if (destroyed == maxDamageableCount) onSuccess();
}

void UIPVPBattleMainView::initSuccessInfo() {
    SetActive("boxSuccess", false);
    BindClick("boxSuccess/btnContinue", [this] { on_btnContinue(); });
    BindClick("boxSuccess/btnNextLevel", [this] { on_btnNextLevel(); });
}

void UIPVPBattleMainView::onSuccess() {
    isSuccess = true;
    SetText("boxSuccess/boxSuccessContent/textSuccessTime", "总耗时:" + Get<Text>("boxTitle/textTime")->GetText());
    TimeUtils::SetTimeScale(kSlowMotion);
    // The window's own timers end with it: a stop in the slow motion would else leave the lobby at half speed.
    StartTimer(
        kSlowMotionSeconds,
        [this] {
            TimeUtils::SetTimeScale(kAfterSlowMotion);
            showSuccessInfo();
        },
        false, 0, true);
}

void UIPVPBattleMainView::showSuccessInfo() {
    // A level is won without a drag when the gun stays on its first mark: the aiming hint has no place under the box.
    SetActive("boxController/labTip", false);
    SetActive("boxSuccess", true);
    SetActive("boxSuccess/boxSuccessContent", false);
    SetActive("boxSuccess/btnNextLevel", false);
    SetActive("boxSuccess/btnContinue", false);
    SetActive("boxSuccess/boxSuccessContent", true);
    SoundManager::Instance().PlaySound(kSuccessSound);
    StartTimer(kButtonsDelay, [this] {
        const bool more = BattlePVPMain::CheckHasResetLevel();
        SetActive("boxSuccess/btnNextLevel", more);
        SetActive("boxSuccess/btnContinue", !more);
    });
}

void UIPVPBattleMainView::on_btnNextLevel() {
    isSuccess = false;
    gameTime = 0;
    lstDestoryCount = std::numeric_limits<int>::max();
    maxDamageableCount = 0;
    ListenRefresh(false);
    SetActive("boxSuccess", false);
    SetActive("boxSuccess/boxSuccessContent", false);
    BuildingMgr::ClearAllBuildings();
    BattlePVPMain::ChangeToNextLevel();
    refreshQuestPrograss();
    TimeUtils::SetTimeScale(1);
    ListenRefresh(true);
}

void UIPVPBattleMainView::OnUpdate() {
    if (!mPlayer()) return;
    updateEnemyHp();
    updateMissileCool();
    updateGameTime();
}

void UIPVPBattleMainView::OnDestroy() {
    clearEnemyHp();
    ListenRefresh(false);
}

}  // namespace wk
