#pragma once

#include <deque>
#include <optional>

#include "battle/skills/skill_triggers.h"

namespace wk::Configs {
struct NewWeaponItem;
}  // namespace wk::Configs

namespace wk {

/// The gun's magazine, its reload and crazy mode, and the conditions that count its shots.
class SkillData::BraveShoot : public SkillData::BaseData {
public:
    void OnInit(SkillData& skillData) override;
    void OnDestroy() override;
    void OnUpdate();
    void OnLateUpdate();

    /// Once a cast, however many bullets it fires.
    void CostAmmo();
    void AddAmmo(int amount) { curAmmo = std::min(curAmmo + amount, maxAmmo); }
    void Reload();
    /// The bonus of the first casts after a reload, the character's `_completeReloadDmgeDelta` while it lasts.
    float dmgeDelta() const;

    void OnMonsterDeath(Monster& mons);
    void OnMonsAddBuff(Monster&, BuffID buff, int carriers);
    void OnMonsRemoveBuff(Monster&, BuffID buff, int carriers);

    const Configs::NewWeaponItem* weaponItemCfg = nullptr;
    int curAmmo = 0;
    int maxAmmo = 0;
    DeltaValFloat reloadCDTime;
    bool isReloading = false;
    /// The end of the running reload on the battle clock, and its length.
    float reloadCompleteTime = 0;
    float curReloadCDTime = 0;
    /// Shots are free, and come at another rate.
    bool isInCrazy = false;
    float crazyCompleteTime = 0;
    /// The bullets that the next casts must use.
    std::deque<SkillItemID> nextCastSkillItemIDQueue;

private:
    /// An attribute that grows with the shots since the last reload.
    struct ShotGain : TriggerCounter {
        float total = 0;
    };
    /// An attribute that holds while any monster carries some buff.
    struct BuffGain {
        const ConditionRow* row;
        /// The flags together are the `_monsInBuffAttrDeltaCache` of the rows now applied.
        bool isApplied = false;
    };

    bool IsFreeShot() const;
    void CountTowardsCrazy();
    void CountShot();
    void SetBuffGains(BuffID buff, bool isApplied);

    float freeTimeToReload = 0;
    int freeTimeReloadAmmoThresold = 0;
    std::optional<float> _lstFireTime;
    int _completeReloadDmgeDeltaRemainNum = -1;
    /// What crazy mode has added to the cast interval: taking back only that, where an `oldCastSkillInterval` put
    /// back, keeps the upgrades taken meanwhile.
    float crazyDelta_ = 0;
    /// Crazy mode's shots counted against its row, the `carzyConditionTuple`.
    Counters crazy_;
    Counters _killMonsMatchActList, _castSkillNumMatchActList;
    std::vector<ShotGain> _fireBulletAddCharaCriticalList;
    std::map<BuffID, std::vector<BuffGain>> _monsInBuffAttrDeltas;
};

}  // namespace wk
