// Focus laser: a burst from the gatling at one locked monster, which moves on to a neighbour when that one dies.

#include "battle/battle_events.h"
#include "battle/skills/skill_kit.h"
#include "core/sound/sound_manager.h"

namespace wk {
namespace {

using Item = SkillItemID;

/// The parameters of the burst's bullet. The two ranges are diameters, and the spread is in degrees.
enum Param { kLockBonus, kRampHits, kRampBonus, kRicochets, kRicochetRange, kRelockRange, kSpread };

constexpr int kLongerOnKill = 10006;  ///< [2] seconds
constexpr float kExplodeDelay = 0.1f;
constexpr int kFlashMs = 200;
constexpr float kDefaultSalvoAngle = 5;
constexpr char kCasingFx[] = "Assets/Art/EffectNew/Prefabs/Battle/fx_Gatlin_danke.prefab";

/// The locked monster last hit, and its hits in a row, whoever has fired them.
int curMainTargetMonsInsID = 0;
int curMainTargetMonsInsIDBeHitNum = 0;

class FocusLaserCaster final : public SkillCasterBase {
public:
    void OnInit(Monster*, bool) override {
        _spawnGatlingBulletInterval = Bullet().dmgeInterval;
        _needSpawnGatlingBulletNum = Bullet().dmgeCount();
        AddSkillItemTotalNum(_needSpawnGatlingBulletNum);
        _initTime = _lstSpawnExtraShootTime = TimeUtils::gameTime;
        FindCurLockMons();
        EventDispatcher::Add(kMonsterBeForceBackHomeByBuff, {this, &FocusLaserCaster::OnMonsterBackHome});
    }

    void OnUpdate() override {
        SkillCasterBase::OnUpdate();
        // The base update ends a caster that is over, and an ended one fires no more.
        if (isDestroy) return;
        _isSpawningGatlingBullet = _haveSpawnGatlingBullet < _needSpawnGatlingBulletNum;
        bool hasFired = false;
        // A long frame owes several bullets, but never more than the burst has.
        const int due = std::min(Saturate((TimeUtils::gameTime - _initTime) / _spawnGatlingBulletInterval),
                                 _needSpawnGatlingBulletNum);
        for (; _haveSpawnGatlingBullet < due; ++_haveSpawnGatlingBullet) {
            WriteOff();
            hasFired |= SpawnGatlingBullet();
        }
        _isSpawningGatlingBullet ? SpawnFocusLaserExtraShoot() : StopGatlingAudio();
        hasFired ? ShowCasings() : RemoveEffectDanke();
    }

    /// A kill lengthens the burst by so many seconds, in bullets of the hitting item's interval. The kill step of both
    /// handlers, written once here.
    void OnKill(float bulletInterval) {
        for (const ConditionRow& row : skillData->Conditions(kLongerOnKill)) {
            AddSpawnGatlingBulletNum(Truncate(row[2] / bulletInterval));
        }
    }

    /// Only a burst that is still firing grows, and the next cast is put off by as much.
    void AddSpawnGatlingBulletNum(int num) {
        // A negative count from a table would take back bullets already announced or fired, which the caster's
        // counting cannot undo, so only a positive one is taken.
        if (!_isSpawningGatlingBullet || num < 1) return;
        _needSpawnGatlingBulletNum += num;
        AddSkillItemTotalNum(num);
        SkillBase& skill = *skillData->skillBase;
        skill.castDuration += _spawnGatlingBulletInterval * static_cast<float>(num);
        skill.nextCastTime = skill.lstCastTime + skillData->castSkillInterval.Value() + skill.castDuration;
    }

    /// Aimed in the plane, as every shot of the caster is: normalised with the cast point's height, the direction
    /// would be shorter on the ground and the bullet slower.
    void SpawnAt(Monster& target, Vec3 from, NewSkillItemData bullet, float stray = 0) {
        bullet.LockOn(target);
        bullet.moveOrientation = Vec3(Rotate(Normalized(Vec2(target.planePos - from)), stray), 0);
        bullet.fireAudio = 0;
        SpawnBallistic(from, bullet);
    }

    /// A bullet that bounces on from where it hit to a random monster near, if there is one. The search list
    /// (`tmpDmgeMons`) is the query's own.
    void SpawnRefractionGatlingBullet(const NewSkillItemData& bullet, Vec2 hitPos, const Monster& hitMons) {
        const float reach = bullet.Param(kRicochetRange) * 0.5f;
        if (const MonsterPtr next = skillData->RandomMonsterNear(hitPos, reach, hitMons.monsterInstanceId)) {
            SpawnAt(*next, Vec3(hitPos, 0), bullet);
        }
    }

    /// Always of the explosion's own record, so the hitting bullet's is not passed.
    void SpawnFocusLaserExplode(Vec2 hitPos) { SpawnArea(Vec3(hitPos, 0), Record(Item::FocusLaserExplode)); }

private:
    NewSkillItemData Bullet() const { return Record(Item::FocusLaser); }

    void OnDestroy() override {
        if (_curLockMons) _curLockMons->onDeathAct.Remove({this, &FocusLaserCaster::OnCurLockMonsDeath});
        _curLockMons = nullptr;
        curMainTargetMonsInsID = curMainTargetMonsInsIDBeHitNum = 0;
        _isSpawningGatlingBullet = false;
        _lstSpawnExtraShootTime = 0;
        StopGatlingAudio();
        RemoveEffectDanke();
        EventDispatcher::RemoveOwner(kMonsterBeForceBackHomeByBuff, this);
    }

    /// With no neighbour to move on to, the lock stays where it is, even on a dead monster. Every search is a later
    /// one, so it takes no `isFirst`.
    void FindCurLockMons() {
        if (!_curLockMons) {
            _curLockMons = skillData->FindTarget();
        } else if (const MonsterPtr next = BattleHelper::FindMinAngleMonsWithCircle(
                       skillData->CastPoint(), _curLockMons->planePos, Bullet().Param(kRelockRange) * 0.5f,
                       skillData->Uid(), _curLockMons->monsterInstanceId)) {
            const float distance = glm::distance(skillData->owner->planePos, next->GetPlaneBottomPos());
            _curLockMons = distance <= skillData->attackRange.Value() ? next : skillData->FindTarget();
        }
        if (!_curLockMons) return;
        // A dead lock kept for want of a neighbour has had its death already: a callback on it would never run.
        if (!_curLockMons->IsGone()) _curLockMons->onDeathAct.Add({this, &FocusLaserCaster::OnCurLockMonsDeath});
        FaceLock();
    }

    // The callback stays on the dead monster: its death fires once, and its callbacks are cleared with it.
    void OnCurLockMonsDeath(Monster&) {
        if (!isDestroy) FindCurLockMons();
    }

    void FaceLock() const { skillData->owner->OnHeroCastSkillForCharaShow(_curLockMons.get(), *skillData->skillBase); }

    void OnMonsterBackHome(int monsInsID) const {
        if (_curLockMons && _curLockMons->monsterInstanceId == monsInsID) FaceLock();
    }

    /// Without a living target the bullet is spent on looking for one.
    bool SpawnGatlingBullet() {
        if (!_curLockMons || _curLockMons->IsGone()) {
            FindCurLockMons();
            StopGatlingAudio();
            return false;
        }
        NewSkillItemData bullet = Bullet();
        bullet.catapultCount.SetBaseVal(Truncate(bullet.Param(kRicochets)));
        bullet.maxCatapultCount = bullet.catapultCount.Value();
        const Vec3 muzzle = skillData->CastPoint();
        SpawnAt(*_curLockMons, muzzle, bullet, Random::Global().Range(-bullet.Param(kSpread), bullet.Param(kSpread)));

        const Quat aim = skillData->owner->GetHeroCharacterRot(skillData->skillID);
        skillData->PlayFx(bullet.cfgItem->MuzzleFx, {.position = muzzle, .rotation = aim, .lifeTime = kFlashMs});
        if (_gatlingAudioGUID == 0) _gatlingAudioGUID = SoundManager::Instance().PlaySound(bullet.fireAudio);
        return true;
    }

    void StopGatlingAudio() { SoundManager::Instance().StopSound(std::exchange(_gatlingAudioGUID, 0)); }

    /// The extra shots borrow the salvo and the pierce of the owner's gun.
    void SpawnFocusLaserExtraShoot() {
        const NewSkillItemData* record = FindValue(skillData->skillItemDict, Item::FocusLaserExtraShoot);
        if (!record || TimeUtils::gameTime - _lstSpawnExtraShootTime < record->dmgeInterval) return;
        _lstSpawnExtraShootTime = TimeUtils::gameTime;
        if (!_curLockMons) return;
        const SkillBase* gunSkill = skillData->owner->skillComp->GetSkill(SkillID::BraveShoot);
        const SkillData* gun = gunSkill ? gunSkill->skillData.get() : nullptr;
        NewSkillItemData shot = *record;
        shot.pierceCount.SetBaseVal(gun ? std::max(gun->GetSkillItemData(Item::BraveShoot).pierceCount.Value(), 1) : 1);
        const float angle = gun ? static_cast<float>(gun->salvoShotAngle) : kDefaultSalvoAngle;
        // The salvo's directions (`_tmpBulletOrientation`) are the list that SalvoOrientations returns. They are aimed
        // in the plane, as every salvo is, so the cast point's height does not shorten them and slow the shots.
        SpawnShots(skillData->CastPoint(), shot,
                   SalvoOrientations(gun ? gun->salvoShotNum : 1, angle, _curLockMons->planePos));
    }

    void RemoveEffectDanke() { EffectHelper::RecyleEffect(std::exchange(effectItemDanke, nullptr)); }

    void ShowCasings() {
        const PlayerCharacterDisplay* gatling = skillData->owner->GetHeroCharacter(PlayerCharacterDisplayType::Gatling);
        // A gatling without its turning node has nowhere to hang the casings.
        if (effectItemDanke || !gatling || !gatling->castSkillRotTrans) return;
        effectItemDanke = skillData->PlayFx(kCasingFx, {.parent = gatling->castSkillRotTrans->Parent(),
                                                        .position = {0.132f, 0.794f, -0.085f},
                                                        .rotation = FromEuler({11.5f, -28.1f, -97.8f}),
                                                        .scale = 0.35f,
                                                        .layer = ELayer::Hero});
    }

    MonsterPtr _curLockMons;
    bool _isSpawningGatlingBullet = false;
    float _lstSpawnExtraShootTime = 0;
    int _needSpawnGatlingBulletNum = 0;
    int _haveSpawnGatlingBullet = 0;
    float _spawnGatlingBulletInterval = 0;
    int _gatlingAudioGUID = 0;  ///< 0 when none: the sound manager's handles start at 1.
    float _initTime = 0;
    std::shared_ptr<EffectItemBase> effectItemDanke;
};

namespace ballistic {

/// A bullet of the burst goes through everything until it meets its own monster. An extra shot is a plain bullet.
class FocusLaserHandler final : public BallisticSkillItemHandlerBase {
public:
    void OnSetInitData() override {
        if (IsBurst()) curSkillItem->pierceCount = std::numeric_limits<int>::max();
    }

    void OnUpdate() override {
        // Monsters are never reused for others, so the lock itself tells that it is gone: no instance id to compare.
        const MonsterPtr& lock = curSkillItemData.lockMons;
        if (IsBurst() && (!lock || lock->IsGone())) curSkillItem->isOver = true;
    }

    bool OnTrigger(Monster& mons, MonsHitData& hit) override {
        if (!IsBurst() || !IsLocked(mons) || HasBounced()) return true;
        const NewSkillItemData& bullet = curSkillItemData;
        if (curMainTargetMonsInsID != mons.monsterInstanceId) {
            curMainTargetMonsInsID = mons.monsterInstanceId;
            curMainTargetMonsInsIDBeHitNum = 0;
        }
        const auto earlierHits = static_cast<float>(curMainTargetMonsInsIDBeHitNum++);
        hit.skillBattleDelta += bullet.Param(kLockBonus);
        if (bullet.Param(kRampHits) > 0) {
            hit.skillBattleDelta += Clamp01(earlierHits / bullet.Param(kRampHits)) * bullet.Param(kRampBonus);
        }
        return true;
    }

    void OnHitResult(const MonsHitResult& result, Monster& mons, Vec3 contact) override {
        if (IsBurst()) {
            if (IsLocked(mons)) Land(mons, contact);
            const float scale = Random::Cosmetic().Range(0.3f, 1.f);
            skillData->PlayFx(curSkillItemData.hitFx, {.position = contact, .scale = scale, .lifeTime = kFlashMs});
        }
        if (mons.isDeath) Caster<FocusLaserCaster>().OnKill(curSkillItemData.dmgeInterval);
        AddDebuffs(result, mons);
    }

    bool ShowsHitFx() const override { return !IsBurst(); }

private:
    bool IsBurst() const { return Is(Item::FocusLaser); }
    bool HasBounced() const { return curSkillItemData.catapultCount.Value() != curSkillItemData.maxCatapultCount; }

    void Land(const Monster& mons, Vec3 contact) {
        curSkillItem->isOver = true;
        if (!HasBounced() && skillData->HaveSkillItemData(Item::FocusLaserExplode)) {
            Caster<FocusLaserCaster>().SpawnFocusLaserExplode(Vec2(contact));
        }
        if (curSkillItemData.catapultCount.Value() < 1) return;
        curSkillItemData.catapultCount.AddDelta(-1);
        Caster<FocusLaserCaster>().SpawnRefractionGatlingBullet(curSkillItemData, Vec2(contact), mons);
    }
};

}  // namespace ballistic

namespace aoe {

/// The explosion where a bullet first meets its monster.
class FocusLaserHandler final : public AOESkillItemHandlerBase {
public:
    void OnSetInitData() override { TriggerAfter(kExplodeDelay); }

    void OnHitResult(const MonsHitResult&, Monster& mons) override {
        ReportHits(mons);
        if (mons.isDeath) Caster<FocusLaserCaster>().OnKill(skillData->GetSkillItemData(Item::FocusLaser).dmgeInterval);
    }
};

}  // namespace aoe

class SkillFocusLaser final : public SkillBase {
public:
    enum BuffSkillID {
        None = 0,
        AttackDelta = 10801,
        DmgeCountDelta,
        Focus,
        Explode,
        Refraction,
        Fanaticism,
        ExtraShoot,
        FocusLaserMaster
    };

    WK_SKILL_HANDLER(Ballistic, ballistic::FocusLaserHandler)
    WK_SKILL_HANDLER(AOE, aoe::FocusLaserHandler)

    bool OnCastSkill() override {
        const MonsterPtr target = skillData->FindTarget();
        if (!target) return false;
        ShowCast(target.get());
        // Started with no monster: the caster locks its own.
        StartCaster<FocusLaserCaster>(nullptr, true);
        castDuration = skillData->GetSkillItemData(Item::FocusLaser).TriggerSpan();
        return true;
    }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        const auto& p = upgrade.skillCfgParam;
        NewSkillItemData& bullet = skillData->AddSkillItemData(Item::FocusLaser, true);
        switch (upgrade.buffSkillID) {
            case AttackDelta:
            case FocusLaserMaster:
                skillData->mainDeltaPercent += p[0] / 100;
                bullet.dmgeDelta += p[0] / 100;
                break;
            case DmgeCountDelta:
                skillData->pierceCountDelta += Truncate(p[0]);
                bullet.dmgeCountDelta += Truncate(p[0]);
                break;
            case Focus: bullet.Param(kLockBonus) += p[0] / 100; break;
            case Explode: return skillData->Unlock(Item::FocusLaserExplode);
            case Refraction:
                bullet.Param(kRicochets) += std::trunc(p[0]);
                bullet.Param(kRicochetRange) += p[1];
                break;
            case Fanaticism:
                bullet.Param(kRampHits) += std::trunc(p[0]);
                bullet.Param(kRampBonus) += p[1] / 100;
                break;
            case ExtraShoot: return skillData->Unlock(Item::FocusLaserExtraShoot);
            default: break;
        }
    }
};

WK_SKILL(SkillID::FocusLaser, SkillFocusLaser);

}  // namespace
}  // namespace wk
