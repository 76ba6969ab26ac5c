#include "battle/actors/monster.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/actors/damageable.h"
#include "battle/actors/hit_resolution.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/monster_animation.h"
#include "battle/actors/monster_bullet.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/monster_traits.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/buffs/control_debuffs.h"
#include "battle/level/level_mgr.h"
#include "battle/round/arena_round.h"
#include "battle/round/boss_round.h"
#include "battle/round/gold_rush_round.h"
#include "battle/round/slg_pvp_round_mgr.h"
#include "config/tables/battle_config.h"
#include "config/tables/monster.h"
#include "core/effect/effect_helper.h"
#include "core/effect/effect_sorting.h"
#include "core/scene/scene_roots.h"
#include "core/util/math_util.h"
#include "core/util/time_utils.h"
#include "engine/physics/physics_2d.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

constexpr char _monsterRootPath[] = "Assets/GameAssets/Prefabs/Monster/Monster.prefab";
constexpr int kChallengeBossDamageConfig = 1008;
constexpr int kKillFxMs = 1000;
constexpr float kDiagonal = 0.70710677f;
constexpr Vec3 kDownLeft{-kDiagonal, -kDiagonal, 0};
constexpr Vec3 kDownRight{kDiagonal, -kDiagonal, 0};

bool IsStill(Vec3 step) { return glm::dot(step, step) < 1e-10f; }

/// In a raid the defender's troops stand in for the monster rows. Null otherwise.
const SlgPvpRoundMgr::SlgMonsterInfo* FindTroop(int monsterId) {
    if (!IsRaid(BattleMain::curBattleMode)) return nullptr;
    const auto found = SlgPvpRoundMgr::monsterInfos.find(monsterId);
    return found == SlgPvpRoundMgr::monsterInfos.end() ? nullptr : &found->second;
}

WaveMonsterAttributeData LevelBonus(const Monster& mons) {
    const bool isRanked = mons.IsElite() || mons.IsBoss() || mons.monsType == MonsterType::ChallengeBoss;
    const auto* bonus = isRanked ? LevelMgr::GetCurBossMonsterAttributeData(mons.monsterId)
                                 : LevelMgr::GetCurWaveMonsterAttributeData();
    return bonus ? *bonus : WaveMonsterAttributeData{};
}

/// In the boss fights, the share of the wall that a strike takes instead of the monster's own damage; 0 for none.
float BossFightHitRate(const Monster& mons) {
    if (!mons.IsBoss() && !mons.IsElite()) return 0;
    const BossRound* round = BattleRound::Round<BossRound>();
    if (!round) return 0;
    return mons.IsBoss() ? round->bossMonsterHitRate : round->eliteMonsterHitRate;
}

float GoldThiefHitRate(const Monster& mons) {
    const GoldRushRound* round = BattleRound::goldRushRound();
    return round ? round->GetSpecialMonsterWallDmgRate(mons.monsterId) : 0;
}

}  // namespace

WK_TEMPLATE_COMPONENT(DamageableMonster);

// Nothing waits on the set-up: the body's load runs on by itself, and a monster without a body is inert until it
// comes, so there is no task to hand back. Not virtual, nor is the aura's move: the boss adds its bar in
// OnBodyLoaded and OnUpdate instead.
void Monster::OnInit(int instanceId, int monsId, Vec3 initPos, bool isExtra, const std::string& playerUid) {
    monsterInstanceId = instanceId;
    monsterId = monsId;
    monsterCfgItem = &Configs::Monster().At(monsId);
    ownPlayerUid = playerUid;
    isOwnMainPlayer = playerUid == PlayerMgr::MainUid();
    isExtraMons = isExtra;
    pos = planePos = startPos = initPos;
    mapObj = BattleRound::GetMapObj(playerUid);
    wallDist = std::abs(planePos.y - mapObj->hitPosY);
    InitStats();

    buffComp.OnInit(*this);
    const auto* troop = FindTroop(monsId);
    // A troop's list stands in for the row's even when it is null (its level has no row): such a troop has none.
    HandleMonsAttrEntry(*this, troop ? troop->entrys : monsterCfgItem->MonsAttrEntry);
    const BattleMode mode = BattleMain::curBattleMode;
    if ((mode == BattleMode::Challenge || mode == BattleMode::WorldBoss) && monsType != MonsterType::ChallengeBoss) {
        HandleChallengeMonsterCondition(*this, *LevelMgr::curLevelData);
    }
    OnSpawned();
    LoadBody();
}

void Monster::InitStats() {
    const Configs::MonsterItem& row = *monsterCfgItem;
    monsType = static_cast<MonsterType>(row.Type);

    const LevelData& level = *LevelMgr::curLevelData;
    const WaveMonsterAttributeData bonus = LevelBonus(*this);
    const auto* troop = FindTroop(monsterId);
    const double baseHp = troop ? troop->baseHp : row.Hp;
    const float baseDamage = troop ? troop->baseAct : row.Damage;
    // Rounded as `MyUtils::RoundToLong` rounds, but saturating: a row past the 64-bit range must not give negative HP.
    hp = maxHp = Saturate<int64_t>(std::nearbyint(baseHp * level.hpAddRate * (1 + bonus.hpRate / 100.f)));
    attackVal = Saturate(std::nearbyint(level.attackAddRate * baseDamage * (1 + bonus.attackRate / 100.f)));

    attackDist = static_cast<float>(row.AttackRange);
    attackInterval = row.AttackInterval;
    moveSpeed = row.MoveSpeed;
    moveType = static_cast<MonsterMoveType>(row.MoveType);
    if (moveType == MonsterMoveType::Curve) {
        _moveDirection = Random::Global().Range(0, 100) < 50 ? kDownLeft : kDownRight;
    }
    distanceToFoot_ = row.DistanceToFoot;
    const auto& box = row.ColOffsetSize;
    dmgeBounds = Rect::FromCenter({box[0][0], box[0][1]}, {box[1][0], box[1][1]});
}

// The body is the monster's `obj` and `trans`.
Task<> Monster::LoadBody() {
    if (!co_await body_.Load(_monsterRootPath, SceneRoots::RootTrans)) co_return;
    char name[32];
    body_->SetName({name, fmt::format_to_n(name, sizeof name, "MonsterObj_{}", monsterInstanceId).out});
    // Where it stands now, at its drawing depth: a buff may have moved it from `initPos` while the body loaded.
    body_->SetPosition({planePos.x, planePos.y, DrawDepth()});
    damageableMons = body_->Get<DamageableMonster>();
    damageableMons->monster = this;
    // No `colInsId` is kept: a trigger finds the monster on the collider's node.
    const Ref<BoxCollider2D> collider = body_->Get<BoxCollider2D>();
    collider->offset = dmgeBounds.Center();
    collider->size = dmgeBounds.Size();
    collider->SetEnabled(!BattleLogicArea::isOpen);

    if (!co_await avatar.OnInit(obj(), monsterCfgItem->ResPath, true)) co_return;
    monsAnim = avatar.avatarObj()->GetComponentInChildren<MonsterAnimation>();
    // The flip book's `OnInit`: it learns whose it is.
    if (monsAnim) monsAnim->monster = this;
    FixSortLayer(obj());
    LoadEffectObj();
    OnBodyLoaded();
}

void Monster::OnUpdate() {
    if (!body_ || isDestroy) return;
    const bool canAttack = !IsStopAttack();
    // A listener of the move, or the wall that it strikes, may be the end of it.
    HandleMove();
    if (canAttack && !isDestroy) HandleAttack();
    if (isDestroy) return;
    avatar.OnUpdate();
    moveSpeedFactor = 1;
    buffComp.OnUpdate();
    SetEffectFollowMonsPos();
}

// Marked destroyed first, so that whatever the tear-down sets off passes over it. The block sets are left, as the
// monster is never used again, and the manager's despawn takes it out of the logic area.
void Monster::OnDestroy() {
    isDestroy = true;
    isIgnoredByHero = false;
    UnloadBodyEffectObj();
    avatar.OnDestroy();
    if (damageableMons) damageableMons->monster = nullptr;
    body_.Release();
    buffComp.OnDestroy();
    _attackQueue.clear();
    _attackDmgeQueue.clear();
    onDeathAct.Clear();
    onHitAct.Clear();
    onMoveAct.Clear();
    MarkDead();
}

// The aura's three steps are private: only the monster's own set-up, frame and tear-down load, move and unload it.
void Monster::LoadEffectObj() { bodyEffect_.Show(*this, monsterCfgItem->BodyFx, monsterCfgItem->BodyFxSize); }

void Monster::SetEffectFollowMonsPos() { bodyEffect_.Follow(*this); }

void Monster::UnloadBodyEffectObj() { bodyEffect_.Hide(); }

void Monster::FixSortLayer(const Ref<Node>& showObj) const {
    if (BattleMain::curBattleMode != BattleMode::Arena) return;
    Utils::SetBattleEffectOrderLayer(showObj, BattleRound::GetOrderLayer(ownPlayerUid));
}

// Movement

// The block set is read here, where `isCanNormalMove` would be passed in.
void Monster::HandleMove() {
    // A boss that is coming in takes its own steps (`Boss::StepIn`).
    if (isEntering) return;
    Vec3 step{0};
    const bool isForced = TakeForcedStep(step);
    const bool isWalking = !isForced && !IsStopMove();
    if (isWalking) step = _moveDirection * (moveSpeed * moveSpeedFactor * TimeUtils::deltaTime);
    const Vec3 before = planePos;
    if (!IsStill(step)) Advance(step, isForced);
    const Vec3 moved = planePos - before;

    if (MonsterAnimation* animation = monsAnim.Get()) {
        if (IsStill(moved)) {
            if (IsInAttackRange()) animation->SetState(MonsterAnimation::State::Attack);
        } else if (isWalking) {
            animation->SetState(MonsterAnimation::State::Move);
        }
    }
    wallDist = std::abs(planePos.y - mapObj->hitPosY);

    MonsterMgr::OnMonsMove(*this, moved);
    if (isDestroy) return;
    MonsterMgr::HandleMonsterThreat(*this);
    if (BattleLogicArea::isOpen) BattleLogicArea::OnMonsMove(*this, moved);
    onMoveAct.Fire(*this);
}

bool Monster::TakeForcedStep(Vec3& step) {
    auto* repel = buffComp.curDebuffRepel();
    auto* pull = buffComp.curDebuffPull();
    const bool isRepelled = repel && repel->IsRunning();
    const bool isPulled = pull && pull->IsRunning();
    if (isRepelled) step.y += repel->TakeStep();
    if (isPulled) step += pull->TakeStep();
    return isRepelled || isPulled;
}

void Monster::Advance(Vec3 step, bool isForced) {
    const float stopY = mapObj->hitPosY + attackDist;
    Vec3 next = planePos + step;
    if (!isForced && next.y <= stopY) next = {planePos.x, stopY, planePos.z};
    // A knock-back or pull stops at the spawn line: past it, a monster is out of sight and out of the wall's reach for
    // good. One that came in above the line is not drawn down to it.
    if (isForced) next.y = std::min(next.y, std::max(mapObj->monsSpawnMapY, planePos.y));
    next.x = Clamp(next.x, LevelMgr::minMonsSpawnMapX, LevelMgr::maxMonsSpawnMapX);
    if (moveType == MonsterMoveType::Curve) {
        if (next.x <= LevelMgr::minMonsSpawnMapX) _moveDirection = kDownRight;
        if (next.x >= LevelMgr::maxMonsSpawnMapX) _moveDirection = kDownLeft;
    }
    PlaceAt(next);
}

void Monster::PlaceAt(Vec3 position) {
    pos = position;
    planePos = {position.x, position.y, 0};
    if (body_) body_->SetPosition({position.x, position.y, DrawDepth()});
}

void Monster::RandomXPosMove() {
    PlaceAt({Random::Global().Range(LevelMgr::minMonsSpawnMapX, LevelMgr::maxMonsSpawnMapX), pos.y, pos.z});
}

// Striking the wall

bool Monster::IsOnSideOf(const std::string& uid) const {
    return !isEntering && (!BattleMain::IsMultiMapMode() || ownPlayerUid == uid);
}

bool Monster::IsInAttackRange() const {
    const float hitPosY = mapObj->hitPosY;
    // Rounding can leave the stop line itself a hair out of range.
    return attackDist >= std::abs(planePos.y - hitPosY) || planePos.y == hitPosY + attackDist;
}

void Monster::AddStopAttack(BuffID buffID) {
    _stopAttackSet |= BuffHelper::Bit(buffID);
    _attackQueue.clear();
    _attackDmgeQueue.clear();
    _attackTimer = 0;
}

void Monster::HandleAttack() {
    const Configs::MonsterItem& row = *monsterCfgItem;
    const float now = TimeUtils::gameTime;
    if (!IsInAttackRange()) {
        _attackTimer = 0;
    } else if ((_attackTimer += TimeUtils::deltaTime) >= attackInterval) {
        _attackTimer = 0;
        if (monsAnim) monsAnim->PlayAttack();
        _attackQueue.push_back({now + row.AttackPointTime, attackVal});
    }

    const auto takeDue = [now](std::vector<Strike>& queue) -> std::optional<int> {
        if (queue.empty() || queue.front().time > now) return std::nullopt;
        const int value = queue.front().value;
        queue.erase(queue.begin());
        return value;
    };
    while (const auto value = takeDue(_attackQueue)) {
        _attackDmgeQueue.push_back({now + row.DmgeTime, *value});
        if (row.AttackFx.empty()) continue;
        const Vec3 muzzle = planePos + MyUtils::ArrayToVector3(row.AttackFxOffset);
        MonsterBullet::Launch(row.AttackFx, row.DmgeTime, muzzle, mapObj);
    }
    // A despawn empties the queue, and so ends this loop.
    while (const auto value = takeDue(_attackDmgeQueue)) LandStrike(*value);
}

void Monster::LandStrike(int value) {
    MapObj& map = *mapObj;
    const int fullWallHp = map.wallData.initMaxWallHp;
    // Every strike names the monster's own side, also in the boss fights and for the challenge boss: those have one
    // map, which takes a hit of any side, and a wall of two maps takes only its own side's.
    // Both shares are saturated, as the wall's own sums are: a huge wall or share must not turn a strike into a heal.
    const auto takeShare = [&](float rate) {
        map.OnWallBeHit(-Saturate(std::ceil(rate * fullWallHp)), this, WallHitType::MonsHit, ownPlayerUid);
    };

    if (BattleMain::curBattleMode == BattleMode::Arena) {
        takeShare(ArenaRoundMgr::GetAttackWallRate(ownPlayerUid));
    } else if (const float bossRate = BossFightHitRate(*this); bossRate != 0) {
        takeShare(bossRate);
    } else if (const float thiefRate = GoldThiefHitRate(*this); thiefRate > 0) {
        takeShare(thiefRate);
        MonsterMgr::DespawnMonster(*this, true);
    } else if (monsType == MonsterType::ChallengeBoss) {
        const double share = Configs::BattleConfig().At(kChallengeBossDamageConfig).ParamInt / 100.0;
        map.OnWallBeHit(-Saturate(hpRate * fullWallHp * share), this, WallHitType::ChallengeBossHit, ownPlayerUid);
        MonsterMgr::DespawnMonster(*this, true);
    } else {
        EventDispatcher::Fire(kOnWallBeHit, -value, this, WallHitType::MonsHit, ownPlayerUid);
    }
}

// HP and death

MonsHitResult Monster::DoHit(const MonsHitData& hitData) {
    if (IsGone() || isEntering) return {};
    const MonsHitResult result = ResolveHit(*this, hitData);
    EventDispatcher::Fire(kMonsterDamageMsg, *this, result);
    onHitAct.Fire(result);
    return result;
}

void Monster::AddHp(int64_t value) {
    HandleHp(value);
    EventDispatcher::Fire(kMonsterHpReplyFlowMsg, *this, value);
}

void Monster::SetHp(int64_t value) {
    hp = value;
    hpRate = static_cast<double>(hp) / static_cast<double>(maxHp);
}

void Monster::HandleHp(int64_t val) {
    if (isDeath) return;
    SetHp(hp + Clamp(val, -hp, maxHp - hp));
    if (hp < 1) {
        Death();
    } else if (val < 0) {
        avatar.ShowRed();
    }
}

void Monster::Death() {
    // The arena only acts out a fight that is already decided; a destroyed monster has been despawned already.
    if (IsGone() || BattleMain::curBattleMode == BattleMode::Arena) return;
    isDeath = true;
    onDeathAct.Fire(*this);
    AfterDeathListeners();
    EventDispatcher::Fire(kOnMonsterDeath, *this);
    MonsterMgr::DespawnMonster(*this, true);
    // The kill effect, `PlayEffectByFull` at `pos` for a second: a burst of particles shares one standing instance,
    // as many monsters die at once, and any other kind of effect plays just as `PlayEffectByFull` plays it.
    EffectHelper::PlayBurst(monsterCfgItem->KillFx, pos, kKillFxMs);
}

}  // namespace wk
