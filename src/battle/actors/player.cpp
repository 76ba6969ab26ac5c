#include "battle/actors/player.h"

#include "battle/actors/map_obj.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/level/level_mgr.h"
#include "battle/save/battle_save_data.h"
#include "config/tables/new_weapon.h"
#include "core/effect/effect_helper.h"
#include "core/ports.h"
#include "core/scene/node_utils.h"
#include "core/scene/scene_roots.h"
#include "engine/animation/animator.h"

namespace wk {
namespace {

/// Far out of sight, until the figures are put on their marks.
constexpr Vec3 kRootPosition{9999, 9988, 10020};
constexpr Vec3 kRootAngles{-5, 0, 0};
// From the map's centre: where ranges are measured from, and where a skill without a figure starts.
constexpr Vec3 kPlanePos{0, -1.5f, 0};
constexpr float kCastHeight = 0.5f;
constexpr Vec3 kCastPointWithoutMap{0, -7.5f, 0};
constexpr int kMaxBattleLvWithoutLevel = 20;
constexpr int kMuzzleFxMs = 500;

}  // namespace

// No `initPos`: the creator's start position is read by no player, as the figures stand on the map's marks.
Task<> Player::OnInit(CharacterDataPtr data, std::shared_ptr<const BattleSaveData> saveData) {
    battleCharacterData = std::move(data);
    BattleLv = saveData ? std::max(saveData->heroBattleLv, 1) : 1;
    co_return;
}

Task<bool> Player::LoadAvatar(std::string kind, std::string path) {
    // "LocalHero" or "RemoteHero", "LocalMercenary" or "RemoteMercenary".
    obj = Node::Create((Side() == 0 ? "Local" : "Remote") + kind, SceneRoots::ActorRootTrans);
    obj->SetPosition(kRootPosition);
    obj->SetEulerAngles(kRootAngles);
    const bool isLoaded = co_await avatar.OnInit(obj, path, false);
    if (isDestroy) co_return false;
    if (!isLoaded) throw Error("cannot load " + path);
    MyUtils::ResetTransform(avatar.avatarObj());
    co_return true;
}

void Player::OnUpdate() {
    if (_isInit) skillComp->OnUpdate();
}

void Player::OnLateUpdate() {
    if (_isInit) skillComp->OnLateUpdate();
}

void Player::OnDestroy() {
    avatar.OnDestroy();
    skillComp->OnDestroy();
    if (obj) obj->Destroy();
    _isInit = false;
    isDestroy = true;
}

void Player::OnMapLoadedComplete() {
    // A player whose side has no map (none was loaded for its uid) keeps its place.
    if (const MapObj* map = BattleRound::GetMapObj(GetPlayerUid())) pos = planePos = {0, map->ToWorld(kPlanePos).y, 0};
}

Vec3 Player::GetCastSkillPoint(SkillID) const { return kCastPointWithoutMap; }

Vec3 Player::CastPointOverMap() const {
    // Before the maps exist there is no centre to stand over; the plain player's point serves until then.
    const MapObj* map = BattleRound::GetMapObj(GetPlayerUid());
    return map ? Vec3(0, map->centerPos().y + kCastHeight, 0) : kCastPointWithoutMap;
}

Quat Player::GetHeroCharacterRot(SkillID) const { return {1, 0, 0, 0}; }

Ref<Animator> Player::MainAnimator() const {
    const PlayerCharacterDisplay* figure = GetHeroCharacter(PlayerCharacterDisplayType::Solider);
    return figure ? figure->animator : nullptr;
}

void Player::SetAnimatorTrigger(std::string_view triggerName) const {
    if (const Ref<Animator> animator = MainAnimator()) animator->SetTrigger(triggerName);
}

void Player::SetAnimatorSpeed(float speed) const {
    if (const Ref<Animator> animator = MainAnimator()) animator->speed = speed;
}

// The gun shooting is the one its `BraveShoot` data holds (`weaponItemCfg`), the character's own weapon row.
void Player::PlayMuzzleFx(const Ref<Node>& muzzle) const {
    EffectHelper::PlayEffectByFull(
        Configs::NewWeapon().At(battleCharacterData->weaponId).Muzzlefx,
        {.position = muzzle->Position(),
         .rotation = muzzle->Rotation(),
         .lifeTime = kMuzzleFxMs,
         .layer = ELayer::Hero},
        [uid = GetPlayerUid()](const std::string&, const std::shared_ptr<EffectItemBase>& effect) {
            BattleRound::FixEffectOrderLayer(effect.get(), uid);
        });
}

const std::string& Player::GetPlayerUid() const {
    static const std::string kNobody;
    return battleCharacterData ? battleCharacterData->uid : kNobody;
}

int Player::Side() const { return GetPlayerUid() == ports::Uid() ? 0 : 1; }

SkillBase* Player::AddSKill(SkillID skillId, bool isUnlock, bool isNeedSync) {
    if (isDestroy) return nullptr;
    if (isUnlock || skillId != SkillID::FocusLaser) OnAddSkill(skillId);
    if (isNeedSync && BattleMain::curBattleMode == BattleMode::TeamElite) {
        PlayerMgr::SendSkillSyncMsg({BattleSkillSyncData::Type::AddSkill, GetPlayerUid(), skillId});
    }
    return skillComp->AddSKill(skillId, isUnlock);
}

int Player::MaxBattleLv() const {
    const LevelData* level = LevelMgr::curLevelData.get();
    if (!level) return kMaxBattleLvWithoutLevel;
    const bool goesByKills = BattleMain::curBattleMode == BattleMode::GuildPVP;
    return static_cast<int>(goesByKills ? level->killedMonsLvMap.size() + 1 : level->stages.size());
}

void Player::OnHeroBattleLvUp() { BattleLv = std::min(BattleLv + 1, MaxBattleLv()); }

}  // namespace wk
