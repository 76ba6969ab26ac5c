#include "battle/actors/character_display.h"

#include "battle/actors/monster.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/data/battle_character_data.h"
#include "battle/skills/battle_skill_cfg.h"
#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/new_weapon.h"
#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "core/scene/camera_mgr.h"
#include "core/scene/node_utils.h"
#include "core/sound/sound_manager.h"
#include "core/util/math_util.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/template/registry.h"
#include "engine/tween/tween.h"

namespace wk {
namespace {

using DisplayType = PlayerCharacterDisplayType;

constexpr float kAimSeconds = 0.1f;
constexpr float kAimBackwardsSeconds = 0.07f;
/// This one has animations of its own.
constexpr int kSelfAnimatedMercenary = 90500101;
constexpr char kShooterController[] = "Assets/Art/Mercenary/MercenaryShooter.controller";
constexpr char kCasterController[] = "Assets/Art/Mercenary/MercenaryCaster.controller";

/// Marks a body that can hold a gun, and where. The figure holds the gun itself: `Arm` is this holder's OnInit, and
/// its Destroy is the gun's release in `ReleaseParts`.
class HeroSoliderShow final : public Component {
public:
    void Relink(const CloneMap& clones) override { clones.Apply(weaponDummy); }

    Ref<Node> weaponDummy;
};

/// The point that `to` shows on the same pixel and at the same depth.
Vec3 Reproject(Vec3 point, const Ref<Camera>& from, const Ref<Camera>& to) {
    return to->ScreenToWorldPoint(from->WorldToScreenPoint(point));
}

Vec3 OnMap(const Ref<Node>& node) { return Reproject(node->Position(), CameraMgr::HeroCamera, CameraMgr::MainCamera); }

Vec3 PointOr(const Configs::Array<float>& values, Vec3 fallback) {
    return values.Count() > 2 ? MyUtils::ArrayToVector3(values) : fallback;
}

/// Null when the table has no row for that hero or guard at that many stars. The battle reads the star tables itself
/// rather than through the lobby's keyed copies (`LobbyRoleManager::heroLevelKeyDic`, `starLevelCfgKeyDic`).
template <class Table>
auto* FindStarRow(const Table& table, int id, int stars) {
    return table.FindIf([=](const auto& row) { return row.HeroID == id && row.Stars == stars; });
}

}  // namespace

WK_TEMPLATE_COMPONENT(HeroSoliderShow,
                      [](HeroSoliderShow& show, const Attributes& in) { in.Read("weaponDummy", show.weaponDummy); });

Vec3 PlayerCharacterDisplay::castSkillPoint() const { return OnMap(castSkillTrans); }

Quat PlayerCharacterDisplay::avatarRot() const {
    if (!castSkillRotTrans) return AngleAxis(-rotTrans->LocalEulerAngles().y, kForward);
    return AngleAxis(SignedAngle(kUp, OnMap(castSkillTrans) - OnMap(castSkillRotTrans)), kForward);
}

void PlayerCharacterDisplay::StandAt(Vec3 mapPos) const {
    trans->SetPosition(Reproject(mapPos, CameraMgr::MainCamera, CameraMgr::HeroCamera));
}

void PlayerCharacterDisplay::PlayFire() const {
    if (animator) animator->Play("Fire");
}

void PlayerCharacterDisplay::Aim(const Ref<Node>& node, const Monster& mons) {
    Ray ray = CameraMgr::HeroCamera->ScreenPointToRay(CameraMgr::MainCamera->WorldToScreenPoint(mons.planePos));
    const Vec3 origin = node->Position();
    // A figure of the arena's upper map stands behind the camera. The hero camera is orthographic, so the point met
    // behind it lies under the target too: the figure faces it, where turning half round would face away.
    const bool isBehind = !ray.HitPlane(node->Up(), origin);
    if (isBehind) ray.direction = -ray.direction;
    const std::optional<float> distance = ray.HitPlane(node->Up(), origin);
    if (!distance) return;

    const Vec3 way = ray.At(*distance) - origin;
    const Vec3 angles{node->LocalEulerAngles().x, std::atan2(way.x, way.z) * kRadToDeg, 0};
    Tween::KillAll(node);
    Tween::LocalRotate(node, angles, isBehind ? kAimBackwardsSeconds : kAimSeconds);
}

Task<bool> PlayerCharacterDisplay::Attach(PooledInstance* part, std::string path, Ref<Node> parent) {
    const bool isLoaded = !_isDestroy && co_await part->Load(path, parent);
    if (_isDestroy) co_return false;
    if (!isLoaded) throw Error("cannot load " + path);
    MyUtils::ResetTransform(part->Get());
    part->Get()->SetLayerRecursively(trans->Layer());
    co_return true;
}

Task<bool> PlayerCharacterDisplay::Arm(int weaponId) {
    const Ref<HeroSoliderShow> show = _insObj->GetComponentInChildren<HeroSoliderShow>();
    const Ref<Node> holder = show->GetNode();
    const Ref<Node> hands = show->weaponDummy;
    // The hands took the figure's layer with the body, so the gun that `Attach` puts on that layer is on theirs.
    if (!co_await Attach(&weaponObj, Configs::NewWeapon().At(weaponId).WeaponRes, hands)) co_return false;
    if (!holder || !holder->ActiveSelf()) {
        // A holder hidden during the load gives the gun back. Shots then start from its hands, which stay.
        weaponObj.Release();
        castSkillTrans = hands;
        co_return true;
    }
    castSkillTrans = weaponObj->Get("Muzzle");
    co_return true;
}

void PlayerCharacterDisplay::ReleaseParts() {
    _isDestroy = true;
    if (rotTrans) {
        Tween::KillAll(rotTrans);
        rotTrans->SetLocalEulerAngles(Vec3(0));
    }
    // A mercenary turns its body itself: the turn stops before the body goes back to its pool.
    Tween::KillAll(_insObj.Get());
    _fxInsObj.Release();
    weaponObj.Release();
    _insObj.Release();
}

// The hero's figures

// A figure is set up once, by its owner, and reads nothing of the `Player` but its record, which it takes in its place.
// With no second set-up to overtake a load, no `_id` load generation is kept: `_isDestroy` tells a load that came late.
Task<> HeroCharacterDisplay::OnInit(Ref<Node> avatarObj, DisplayType type, CharacterDataPtr record) {
    heroCharacterType = type;
    if (type == DisplayType::Gatling) {
        trans = avatarObj->Get("Display/Gatling");
        rotTrans = trans->Get("Gun");
        castSkillRotTrans = rotTrans->Get("CastSkillRotPoint");
        castSkillTrans = rotTrans->Get("CastSkillPoint");
    } else {
        const bool isSolider = type == DisplayType::Solider;
        trans = avatarObj->Get(isSolider ? "Display/Solider" : "Display/Guard");
        displayRoot = trans->Get("DisplayRoot");
        fxRoot = trans->Get("FxRoot");
        rotTrans = isSolider ? displayRoot : trans;
        co_await (isSolider ? LoadSolider(record) : LoadGuard(record));
    }
    if (_isDestroy) co_return;

    CollectOwnedSkills();
    trans->SetActive(type == DisplayType::Guard ||
                     std::ranges::any_of(record->initialSkills, [this](SkillID skill) { return Owns(skill); }));
    animator = trans->GetComponentInChildren<Animator>();
    if (animator) animator->speed = 1;
}

Task<> HeroCharacterDisplay::LoadSolider(CharacterDataPtr record) {
    if (!co_await Attach(&_insObj, Configs::HeroConfig().At(record->characterId).PrefabResPath, displayRoot)) co_return;
    if (!co_await Arm(record->weaponId)) co_return;
    const auto* star = FindStarRow(Configs::HeroLevelconfig(), record->characterId, record->characterStar);
    if (star && !star->HeroFx.empty()) co_await Attach(&_fxInsObj, star->HeroFx, fxRoot);
}

Task<> HeroCharacterDisplay::LoadGuard(CharacterDataPtr record) {
    const Configs::GuardConfigItem* guard = &Configs::GuardConfig().At(record->guardId);
    int stars = record->guardStarLv;
    if (guard->IsRide == 1 && BattleMain::curBattleMode == BattleMode::Arena && record->uid != PlayerMgr::MainUid()) {
        guard = &Configs::GuardConfig().At(ports::DefaultGuard());  // The `LobbyGuardManager::defaultGuard`.
        stars = 1;
    }

    if (!co_await Attach(&_insObj, guard->PrefabResPath, displayRoot)) co_return;
    _insObj->SetLocalPosition(MyUtils::ArrayToVector3(guard->Offset));
    _insObj->SetLocalScale(guard->InBattleScale);
    castSkillTrans = trans->Get("CastSkillPoint");
    castSkillTrans->SetLocalPosition(PointOr(guard->SkillStartPos, castSkillTrans->LocalPosition()));
    if (guard->IsRide == 1) FindSeat(*guard);
    if (guard->EntranceSound > 0) SoundManager::Instance().PlaySound(guard->EntranceSound);

    const auto* star = FindStarRow(Configs::GuardLevelConfig(), guard->ID, stars);
    if (!star || star->GuardStarFx.empty()) co_return;
    if (!co_await Attach(&_fxInsObj, star->GuardStarFx, _insObj->Get(guard->FxStarHook))) co_return;
    _fxInsObj->SetLocalScale(guard->FxStarScale);
    _fxInsObj->SetLocalPosition(PointOr(guard->FxStarOffset, Vec3(0)));
}

void HeroCharacterDisplay::FindSeat(const Configs::GuardConfigItem& guard) {
    _beRiddenPos = PointOr(guard.RidePos, Vec3(0));
    _beRiddenRoot = _insObj->Find(guard.RidePosPath);
    if (!_beRiddenRoot) Log::LogError("{0}找不到骑乘点", guard.NameKey);
}

void HeroCharacterDisplay::CollectOwnedSkills() {
    const int role = static_cast<int>(heroCharacterType);
    for (const SkillBaseCfg& skill : BattleSkillCfg::SkillBaseCfgs) {
        if (skill.SkillRole == role) ownerSkills.insert(static_cast<SkillID>(skill.ID));
    }
    for (const CombatSkillCfg& skill : BattleSkillCfg::CombatSkillCfgs) {
        if (skill.SkillRole == role) ownerSkills.insert(static_cast<SkillID>(skill.BattleSkillID));
    }
}

void HeroCharacterDisplay::SetBeRidden(HeroCharacterDisplay& solider) {
    if (!_beRiddenRoot) return;
    const auto seat = [this](const Ref<Node>& node, const Ref<Node>& parent) {
        node->SetParent(parent, true);
        node->SetLocalPosition(_beRiddenPos);
    };
    seat(solider.displayRoot, _beRiddenRoot);
    if (solider._fxInsObj) seat(solider._fxInsObj.Get(), fxRoot);
    solider._rideLinkDisplay = this;
    if (!solider.animator) return;
    solider.animator->SetLayerWeight("Base Layer", 0);
    solider.animator->SetLayerWeight("RideLayer", 1);
}

void HeroCharacterDisplay::AimAt(const Monster& mons) const {
    if (heroCharacterType != DisplayType::Guard) Aim(_rideLinkDisplay ? _rideLinkDisplay->displayRoot : rotTrans, mons);
}

void HeroCharacterDisplay::OnDestroy() {
    // Both bodies go back to their pools as they came.
    ClearRide();
    // A rider turns its mount's root, which is not the mount's own turning node.
    if (displayRoot && _insObj) {
        Tween::KillAll(displayRoot);
        displayRoot->SetLocalEulerAngles(Vec3(0));
    }
    ReleaseParts();
}

void HeroCharacterDisplay::ClearRide() {
    if (!std::exchange(_rideLinkDisplay, nullptr) || !displayRoot) return;
    displayRoot->SetParent(trans);
    displayRoot->SetLocalPosition(Vec3(0));
    displayRoot->SetLocalEulerAngles(Vec3(0));
    if (!animator) return;
    animator->SetLayerWeight("Base Layer", 1);
    animator->SetLayerWeight("RideLayer", 0);
}

// The mercenary's figure

// Always of the `Mercenary` type, so it takes no type to turn away.
Task<> MercenaryCharacterDisplay::OnInit(Ref<Node> avatarObj, CharacterDataPtr record) {
    heroCharacterType = DisplayType::Mercenary;
    trans = rotTrans = avatarObj->Get("Display");
    const Configs::MercenaryConfigItem& row = Configs::MercenaryConfig().At(record->mercenaryId);
    // The body (`_mercenaryObj`) keeps its own asset path (`_mercenaryPath`), which its release gives back.
    if (!co_await Attach(&_insObj, row.PrefabResPath, trans)) co_return;

    castSkillTrans = _insObj->Find("CastSkillPoint");
    isHaveWeapon = std::ranges::any_of(
        row.SkillConfig, [](const auto& skill) { return skill.ValueOr(1, 0) == ToInt(SkillID::BraveShoot); });
    // A body without a gun holder keeps its own cast point, gun skill or not.
    const bool canHold = static_cast<bool>(_insObj->GetComponentInChildren<HeroSoliderShow>());
    if (isHaveWeapon && canHold && !co_await Arm(record->weaponId)) co_return;

    // Found before the controller's load, as a body without an animator would have no use for a controller.
    animator = _insObj->GetComponentInChildren<Animator>();
    if (!animator || record->mercenaryId == kSelfAnimatedMercenary) co_return;
    const auto controller =
        co_await ResHelper::LoadAssetAsync<AnimatorController>(isHaveWeapon ? kShooterController : kCasterController);
    if (controller && !_isDestroy) animator->SetController(controller);
}

}  // namespace wk
