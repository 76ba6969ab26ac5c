#include "battle/skills/catalog/brave_shoot_data.h"

#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/player.h"
#include "battle/battle_events.h"
#include "battle/skills/skill_item_id.h"
#include "config/tables/battle_config.h"
#include "config/tables/new_weapon.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"

namespace wk {
namespace {

constexpr int kIdleReloadRow = 1007;
/// The length of the reload animation at normal speed, in seconds.
constexpr float kReloadAnimationTime = 4;

constexpr int kGainPerKills = 30003;   ///< [2] deaths, [4] item, [5] attribute, [6] value
constexpr int kGainWhileBuff = 30005;  ///< [1] buff, [3] item, [4] attribute, [5] value
constexpr int kFreeShot = 30008;       ///< [2] chance
constexpr int kGainPerShots = 30009;   ///< [2] shots, [3] attribute, [4] value
constexpr int kForcedBullet = 40006;   ///< [1] skill, [3] casts, [4] the skill and [5] the item of the next cast
constexpr int kCrazyMode = 40010;      ///< [1] shots, [2] seconds, [3] change of the interval

SkillAttrDeltaId AttrAt(const ConditionRow& row, int index) {
    return static_cast<SkillAttrDeltaId>(Truncate(row[index]));
}

}  // namespace

void SkillData::BraveShoot::OnInit(SkillData& skillData) {
    BaseData::OnInit(skillData);
    weaponItemCfg = &Configs::NewWeapon().At(skillData.owner->battleCharacterData->weaponId);
    curAmmo = maxAmmo = weaponItemCfg->BulletCount;
    reloadCDTime.SetBaseVal(weaponItemCfg->ReloadTime);
    const auto& idle = Configs::BattleConfig().At(kIdleReloadRow);
    freeTimeToReload = idle.ParamFloat;
    freeTimeReloadAmmoThresold = idle.ParamInt;

    crazy_ = CountersOf(kCrazyMode);
    _killMonsMatchActList = CountersOf(kGainPerKills);
    _castSkillNumMatchActList = CountersOf(kForcedBullet);
    for (const TriggerCounter& counter : CountersOf(kGainPerShots))
        _fireBulletAddCharaCriticalList.push_back({counter});
    for (const ConditionRow& row : skillData.Conditions(kGainWhileBuff)) {
        _monsInBuffAttrDeltas[static_cast<BuffID>(Truncate(row[1]))].push_back({&row});
    }
    EventDispatcher::Add(kOnMonsterDeath, {this, &BraveShoot::OnMonsterDeath});
    if (_monsInBuffAttrDeltas.empty()) return;
    MonsterMgr::onMonsAddBuffAct.Add({this, &BraveShoot::OnMonsAddBuff});
    MonsterMgr::onMonsRemoveBuffAct.Add({this, &BraveShoot::OnMonsRemoveBuff});
}

// Ending the record stands for the resets: the bonus then reads 0 and a later shot grants or forces nothing, while the
// magazine's figures stay as they were.
void SkillData::BraveShoot::OnDestroy() {
    if (!_monsInBuffAttrDeltas.empty()) {
        MonsterMgr::onMonsAddBuffAct.RemoveOwner(this);
        MonsterMgr::onMonsRemoveBuffAct.RemoveOwner(this);
        _monsInBuffAttrDeltas.clear();
    }
    EventDispatcher::RemoveOwner(kOnMonsterDeath, this);
    BaseData::OnDestroy();
}

void SkillData::BraveShoot::OnUpdate() {
    if (isReloading && reloadCompleteTime <= TimeUtils::gameTime) {
        AddAmmo(maxAmmo);
        isReloading = false;
        _completeReloadDmgeDeltaRemainNum =
            _skillData->owner->battleCharacterData->weapon_CompleteReloadDmgeDelta.shots;
        _skillData->owner->SetAnimatorSpeed(1);
    }
    if (isInCrazy && crazyCompleteTime <= TimeUtils::gameTime) {
        isInCrazy = false;
        // Only its own share, so that an upgrade taken meanwhile stays.
        _skillData->castSkillInterval.AddDeltaPercent(-crazyDelta_);
    }
}

void SkillData::BraveShoot::OnLateUpdate() {
    const bool isIdle = _lstFireTime && TimeUtils::gameTime - *_lstFireTime >= freeTimeToReload;
    // Never a full magazine: with the threshold at or above its size, an idle gun would reload for ever.
    if (isIdle && !isReloading && curAmmo < maxAmmo && curAmmo <= freeTimeReloadAmmoThresold) Reload();
}

void SkillData::BraveShoot::CostAmmo() {
    if (curAmmo < 1) return;
    if (!isInCrazy && !IsFreeShot()) {
        --curAmmo;
        --_completeReloadDmgeDeltaRemainNum;
    }
    _lstFireTime = TimeUtils::gameTime;
    CountTowardsCrazy();
    if (curAmmo < 1) {
        Reload();
        // The rows themselves are the `_emptyAmmoMatchActList`: each casts once the magazine is empty.
        for (const ConditionRow& row : _skillData->Conditions(Condition::kOnEmptyMagazine)) {
            Cast(SkillAt(row, 2), {Condition::kOnEmptyMagazine, ItemAt(row, 3), row});
        }
    }
    // A shot of an ended record (its `_isDestroy`) counts towards no gain, as with the base's counters.
    if (IsAlive()) CountShot();
}

void SkillData::BraveShoot::Reload() {
    if (isInCrazy) return;
    isReloading = true;
    curReloadCDTime = reloadCDTime.Value();
    reloadCompleteTime = TimeUtils::gameTime + curReloadCDTime;
    _skillData->owner->SetAnimatorTrigger("Reload");
    // Mends an endless speed: a reload of no length plays at the normal speed.
    if (curReloadCDTime > 0) _skillData->owner->SetAnimatorSpeed(kReloadAnimationTime / curReloadCDTime);
    SoundManager::Instance().PlaySound(weaponItemCfg->ReloadSound);
    for (ShotGain& gain : _fireBulletAddCharaCriticalList) {
        if (gain.total != 0) {
            _skillData->HandleDynamicAddAttr(AttrAt(*gain.row, 3), SkillItemID::None, -std::exchange(gain.total, 0));
        }
        gain.count = 0;
    }
}

float SkillData::BraveShoot::dmgeDelta() const {
    if (_completeReloadDmgeDeltaRemainNum < 0 || !IsAlive()) return 0;
    return _skillData->owner->battleCharacterData->weapon_CompleteReloadDmgeDelta.add;
}

bool SkillData::BraveShoot::IsFreeShot() const {
    if (!_skillData->HaveCondition(kFreeShot)) return false;
    float chance = 0;
    for (const ConditionRow& row : _skillData->Conditions(kFreeShot)) chance = std::max(chance, row[2]);
    return Random::Global().Value() < chance;
}

void SkillData::BraveShoot::CountTowardsCrazy() {
    if (crazy_.empty() || isInCrazy) return;
    crazy_.front().Count(static_cast<float>(Truncate((*crazy_.front().row)[1])), [this](const ConditionRow& row) {
        isInCrazy = true;
        crazyCompleteTime = TimeUtils::gameTime + row[2];
        DeltaValFloat& interval = _skillData->castSkillInterval;
        const float before = interval.deltaPercent();
        interval.AddDeltaPercent(row[3]);
        crazyDelta_ = interval.deltaPercent() - before;
        return true;
    });
}

void SkillData::BraveShoot::CountShot() {
    for (TriggerCounter& counter : _castSkillNumMatchActList) {
        if (SkillAt(*counter.row, 1) != _skillData->skillID) continue;
        counter.Count((*counter.row)[3], [this](const ConditionRow& row) {
            if (SkillAt(row, 4) == _skillData->skillID) nextCastSkillItemIDQueue.push_back(ItemAt(row, 5));
            return true;
        });
    }
    for (ShotGain& gain : _fireBulletAddCharaCriticalList) {
        gain.Count(static_cast<float>(Truncate((*gain.row)[2])), [&](const ConditionRow& row) {
            _skillData->HandleDynamicAddAttr(AttrAt(row, 3), SkillItemID::None, row[4]);
            gain.total += row[4];
            return true;
        });
    }
}

// Every death counts, whoever dealt it.
void SkillData::BraveShoot::OnMonsterDeath(Monster&) {
    for (TriggerCounter& counter : _killMonsMatchActList) {
        counter.Count((*counter.row)[2], [this](const ConditionRow& row) {
            _skillData->HandleDynamicAddAttr(AttrAt(row, 5), ItemAt(row, 4), row[6],
                                             BattleDynamicAddAttrSource::BattleDynamicDeltaStaticSave);
            return true;
        });
    }
}

void SkillData::BraveShoot::OnMonsAddBuff(Monster&, BuffID buff, int carriers) {
    if (carriers == 1) SetBuffGains(buff, true);
}

void SkillData::BraveShoot::OnMonsRemoveBuff(Monster&, BuffID buff, int carriers) {
    if (carriers == 0) SetBuffGains(buff, false);
}

void SkillData::BraveShoot::SetBuffGains(BuffID buff, bool isApplied) {
    const bool isCommon =
        BuffHelper::IsBuffAbnormalState(buff) && _monsInBuffAttrDeltas.contains(BuffID::CommonAbnormalBuff);
    auto* gains = FindValue(_monsInBuffAttrDeltas, isCommon ? BuffID::CommonAbnormalBuff : buff);
    if (!gains) return;
    for (BuffGain& gain : *gains) {
        if (std::exchange(gain.isApplied, isApplied) == isApplied) continue;
        const ConditionRow& row = *gain.row;
        _skillData->HandleDynamicAddAttr(AttrAt(row, 4), ItemAt(row, 3), isApplied ? row[5] : -row[5]);
    }
}

}  // namespace wk
