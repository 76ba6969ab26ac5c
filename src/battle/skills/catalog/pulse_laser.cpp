// Pulse laser: beams from the hero across the whole field, which pulse on all that stands in them.

#include "battle/level/level_mgr.h"
#include "battle/skills/skill_kit.h"

namespace wk {
namespace {

using Item = SkillItemID;
using Attr = SkillAttrDeltaId;

const SkillData::Items kMainBeams = {Item::PulseLaser, Item::PulseLaserAdvanced};
constexpr float kAnyAngle = 180;
/// Of the box that is centred on the hero.
constexpr float kBeamLength = 60;
constexpr int kGrowingDmge = 10025;  ///< [3] added by each pulse on the same monster, [4] up to
constexpr int kSweepBack = 10027;
constexpr int kSplitOnKill = 10028;  ///< [3] the angle of the search, [4] the most split beams

/// What upgrades have switched on: the skill's nested data (`SkillData::PulseLaser`), which the skill itself holds, as
/// nothing but this skill's casters and beams reads it. Made afresh with the skill, so neither its start nor its end
/// has to set them back.
struct PulseLaserTraits {
    float spawnExLaserInterval = 0;
    /// How far off straight ahead a side beam looks for its target.
    float scatterAngle = 0;
    /// The main beams sweep from edge to edge.
    bool isCanStrafe = false;
    /// The sweep's angle as the upgrade gives it; the sweep itself always spans the field.
    float StrafeAngle = 0;
};

const PulseLaserTraits& TraitsOf(const SkillData& data) { return dynamic_cast<PulseLaserTraits&>(*data.skillBase); }
int SweepCount(const SkillData& data) { return data.HaveCondition(kSweepBack) ? 2 : 1; }

Item MainBeamOf(const SkillData& data) {
    return data.HaveSkillItemData(Item::PulseLaserAdvanced) ? Item::PulseLaserAdvanced : Item::PulseLaser;
}

class PulseLaserCaster final : public SkillCasterBase {
public:
    void OnInit(Monster* target, bool isAutoCastSkill) override {
        if (isAutoCastSkill) SpawnLaser(*target, MainBeamOf(*skillData));
    }

    void OnUpdate() override {
        SkillCasterBase::OnUpdate();
        if (isOver || isDestroy) return;
        MaybeSpawnSideBeam();
        _findMonsCheckTimeRec += TimeUtils::deltaTime;
        if (_findMonsCheckTimeRec < _findLockMonsInterval) return;
        _findMonsCheckTimeRec = 0;
        FindCurLockMons();
    }

    /// The salvo; its last beam is the one that turns to a new target. Given the beam's kind, which the caller decides
    /// (`isUseAdvanced` is whether it passes the advanced one).
    void SpawnLaser(Monster& target, Item id) {
        NewSkillItemData beam = Record(id);
        _findLockMonsInterval = beam.dmgeInterval;
        Lock(Shared(&target));
        const float width = beam.dmgeRange.Value();
        const float fan = width <= 0.5f ? 5 : (width <= 1.5f ? 10 : 15);
        const Vec3 aim = DirectionTo(target);
        // Each salvo's directions are made afresh: no `_tmpBulletOrientation` scratch list.
        for (const Vec2& direction : SalvoOrientations(skillData->salvoShotNum, fan, target.planePos)) {
            beam.moveOrientation = Vec3(direction, 0);
            beam.extraParamFloat = Angle(aim, beam.moveOrientation);
            _mainSkillItem = SpawnArea(skillData->CastPoint(), beam);
        }
    }

    void SpawnBeam(const Monster& target, NewSkillItemData beam) {
        beam.moveOrientation = DirectionTo(target);
        SpawnArea(skillData->CastPoint(), beam);
    }

    /// Neither of these sets off conditions of its own. Each is given its record, which the skill has just made sure
    /// of.
    void SpawnPluserPoleStar(const Monster& target, NewSkillItemData star, float dmgeRate) {
        star.isCanTriggerCondition = false;
        star.MultiplyDmge(dmgeRate);
        SpawnBeam(target, star);
    }

    void SpawnSuperStarImpact(const Monster& target, NewSkillItemData impact) {
        impact.isCanTriggerCondition = false;
        SpawnBeam(target, impact);
    }

    /// The split beams alive are counted afresh each time rather than kept in `_curPulseLaserLowNoEnhanceNum`. Given
    /// the first row of its condition, which the beam has found.
    void SpawnMonsDeathSplitLaser(const ConditionRow& rule) {
        if (static_cast<float>(CountLiveItems(Item::PulseLaserLowNoEnhance)) >= rule[4]) return;
        if (const MonsterPtr target =
                MonsterMgr::FindMaxThreatMonsWithAngle(*skillData, rule[3], ++_curExLaserIndex2)) {
            SpawnBeam(*target, Record(Item::PulseLaserLowNoEnhance));
        }
    }

    void OnMainSkillItemOver() { _mainSkillItem = nullptr; }

    void SpawnNoEnhanceLaser(const Monster& target) { SpawnBeam(target, Record(Item::PulseLaserNoEnhance)); }

    void FindCurLockMons() {
        // A main beam still waiting for its logic node has nothing to turn yet.
        if (_curLockMons || !_mainSkillItem || _mainSkillItem->isOver || !_mainSkillItem->logicObj ||
            TraitsOf(*skillData).isCanStrafe)
            return;
        ScratchList<MonsterPtr> found;
        MonsterMgr::FindInAttackRangeMons(*skillData, 1, found);
        if (found.empty()) return;
        Lock(found.front());
        RefreshRotateToTargetRot(DirectionTo(*_curLockMons));
    }

    // The callback stays on the dead monster: its death fires once, and its callbacks are cleared with it. It takes no
    // monster, as it is always the locked one.
    void OnCurLockMonsDeath() {
        _curLockMons = nullptr;
        FindCurLockMons();
    }

    // No `OnDestroy` of its own: the lock and the main beam are let go with the caster, and the death listener is
    // bound to it, so it does nothing once the caster has gone.

private:
    Vec3 DirectionTo(const Monster& mons) const {
        return {Normalized(Vec2(mons.planePos - skillData->CastPoint())), 0};
    }

    void MaybeSpawnSideBeam() {
        if (!_mainSkillItem || !skillData->HaveSkillItemData(Item::PulseLaserNoEnhance)) return;
        const PulseLaserTraits& traits = TraitsOf(*skillData);
        if (TimeUtils::gameTime - _lstExtraLaserTime < traits.spawnExLaserInterval) return;
        const MonsterPtr target =
            MonsterMgr::FindMaxThreatMonsWithAngle(*skillData, traits.scatterAngle, ++_curExLaserIndex);
        if (!target) return;
        _lstExtraLaserTime = TimeUtils::gameTime;
        SpawnNoEnhanceLaser(*target);
    }

    void Lock(const MonsterPtr& mons) {
        _curLockMons = mons;
        mons->onDeathAct.Add({this, &PulseLaserCaster::OnCurLockMonsDeath});
    }

    /// The beam handler's, here since only the caster knows which beam is the main one.
    void RefreshRotateToTargetRot(Vec3 direction) {
        _mainSkillItem->logicObj->SetRotation(MyUtils::RotateToTargetRot(direction));
    }

    Ref<AOESkillItem> _mainSkillItem;
    MonsterPtr _curLockMons;
    float _lstExtraLaserTime = 0;
    int _curExLaserIndex = 0;
    int _curExLaserIndex2 = 0;
    float _findLockMonsInterval = 0.5f;
    float _findMonsCheckTimeRec = 0;
};

class PulseLaserHandler final : public AOESkillItemHandlerBase {
public:
    void OnSetInitData() override {
        _startTime = TimeUtils::gameTime;
        const bool sweeps = Is(Item::PulseLaserPoleStar) || (IsMain() && TraitsOf(*skillData).isCanStrafe);
        sweeps_ = sweeps ? SweepCount(*skillData) : 0;
        QueueTriggers(0, std::max(sweeps_, 1));
    }

    void OnInitComplete() override {
        ReportCast();
        TurnTo(SignedAngle(kUp, curSkillItemData.moveOrientation));
        OnUpdate();
    }

    /// A sweep turns from `_strafeStartRot`, towards the left wall, to `_strafeEndRot`, towards the right one, in
    /// `_strafeTime`: one span of the pulses for each way it goes. Both ends are taken from where the beam stands.
    void OnUpdate() override {
        if (sweeps_ == 0) return;
        const float span = curSkillItemData.TriggerSpan();
        const float t = span > 0 ? (TimeUtils::gameTime - _startTime) / span : 0;
        const float left = SignedAngle(kUp, LevelMgr::leftWallPos - Pos());
        const float right = SignedAngle(kUp, LevelMgr::rightWallPos - Pos());
        TurnTo(Lerp(left, right, sweeps_ == 2 && t > 1 ? 2 - t : t) - curSkillItemData.extraParamFloat);
    }

    void OnTrigger(MonsterList& targets) override {
        BattleHelper::FindMonsWithBox(Pos(), {curSkillItemData.dmgeRange.Value(), kBeamLength},
                                      curSkillItem->logicObj->EulerAngles().z, skillData->Uid(), targets);
    }

    void OnBeforeHit(Monster& mons, MonsHitData& hit) override {
        AOESkillItemHandlerBase::OnBeforeHit(mons, hit);
        if (!IsMain() || !skillData->HaveCondition(kGrowingDmge)) return;
        float& bonus = _dmgeDeltaDict[mons.monsterInstanceId];
        for (const ConditionRow& row : skillData->Conditions(kGrowingDmge)) {
            if (bonus < row[4]) bonus += row[3];
        }
        hit.skillBattleDelta += bonus;
    }

    void OnHitResult(const MonsHitResult& result, Monster& mons) override {
        ReportHits(mons);
        if (mons.isDeath && IsMain() && skillData->HaveCondition(kSplitOnKill)) {
            Caster<PulseLaserCaster>().SpawnMonsDeathSplitLaser(skillData->Conditions(kSplitOnKill).front());
        }
        AddDebuffs(result, mons);
    }

    // Each beam has a handler of its own, so its `_dmgeDeltaDict` goes with it and need not be emptied here.
    void OnComplete() override {
        if (IsMain()) Caster<PulseLaserCaster>().OnMainSkillItemOver();
    }

private:
    bool IsMain() const { return Is(Item::PulseLaser, Item::PulseLaserAdvanced); }
    void TurnTo(float degrees) const { curSkillItem->logicObj->SetEulerAngles({0, 0, degrees}); }

    float _startTime = 0;
    /// 0 for a beam that stands, 2 for one that goes there and back.
    int sweeps_ = 0;
    /// By monster.
    std::map<int, float> _dmgeDeltaDict;
};

class SkillPulseLaser final : public SkillBase, public PulseLaserTraits {
public:
    WK_SKILL_HANDLER(AOE, PulseLaserHandler)

    void HandleAddSkillItemData(Item id, const ConditionRow&) override { skillData->Unlock(id); }

    bool OnCastSkillItem(const ConditionCast& cast) override {
        const MonsterPtr target = FindTarget();
        if (!target || CheckConditionTriggerNeedLimit(cast.skillItemID)) return false;
        const bool isMain = cast.Is(Condition::kOnFirstHit, Item::PulseLaser);
        const bool isPoleStar = cast.Is(Condition::kOnNewMonsterHit, Item::PulseLaserPoleStar);
        // Another pair spawns nothing, so no caster is started for it; the cast still counts as made.
        if (!isMain && !isPoleStar && !cast.Is(Condition::kOnEmptyMagazine, Item::PulseLaserSuperStarImpact))
            return true;

        // Made unlocked when missing; a record the skill has keeps its lock.
        if (!skillData->HaveSkillItemData(cast.skillItemID)) skillData->AddSkillItemData(cast.skillItemID, true);
        const NewSkillItemData beam = skillData->GetSkillItemData(cast.skillItemID);
        if (isMain || isPoleStar) castDuration = DurationOf(beam);
        auto& caster = StartCaster<PulseLaserCaster>(target.get(), false);
        if (isMain) {
            caster.SpawnLaser(*target, Item::PulseLaser);
        } else if (isPoleStar) {
            caster.SpawnPluserPoleStar(*target, beam, cast.values[7]);
        } else {
            caster.SpawnSuperStarImpact(*target, beam);
        }
        return true;
    }

private:
    MonsterPtr FindTarget() const { return MonsterMgr::FindMaxThreatMonsWithAngle(*skillData, kAnyAngle, 0); }

    float DurationOf(const NewSkillItemData& beam) const {
        return static_cast<float>(isCanStrafe ? SweepCount(*skillData) : 1) * beam.TriggerSpan();
    }

    bool OnCastSkill() override {
        if (!CastAt<PulseLaserCaster>(FindTarget())) return false;
        castDuration = DurationOf(skillData->GetSkillItemData(MainBeamOf(*skillData)));
        return true;
    }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        using Beam = NewSkillItemData;
        SkillData& data = *skillData;
        const auto& p = upgrade.skillCfgParam;
        switch (upgrade.buffSkillID) {
            case 10701:
            case 10709: return data.AddDmgePercent(kMainBeams, p[0]);
            case 10702: return data.ModifyItems(kMainBeams, [&p](Beam& beam) { beam.SetSlowDown(p[0], p[1]); });
            case 10703:  // Longer beams for a longer cooldown
                data.castSkillInterval.AddDeltaPercent(p[1] / 100);
                return data.AddAttr(Attr::DmgeCountDeltaPercent, kMainBeams, p[0]);
            case 10704:
                return data.ModifyItems(kMainBeams,
                                        [&p](Beam& beam) { beam.SetVulnerability(p[0], AttackAttr::All, p[1] / 100); });
            case 10705: return data.AddAttr(Attr::DmgeCountDelta, kMainBeams, static_cast<float>(Truncate(p[0])));
            case 10706: return data.HandleDynamicAddAttr(Attr::DmgeRangeDeltaPercent, Item::PulseLaser, p[0] / 100);
            case 10707:  // Side beams
                spawnExLaserInterval = p[0];
                scatterAngle = p[1];
                return data.Unlock(Item::PulseLaserNoEnhance);
            case 10708: return InheritDebuffs(data.AddSkillItemData(Item::PulseLaserAdvanced, true));
            case 10710:
                isCanStrafe = true;
                StrafeAngle = p[1];
                return data.AddDmgePercent(kMainBeams, p[0]);
            default: return;
        }
    }

    void InheritDebuffs(NewSkillItemData& advanced) const {
        const NewSkillItemData& beam = skillData->GetSkillItemData(Item::PulseLaser);
        advanced.isCanCommonSlowDown = beam.isCanCommonSlowDown;
        advanced.commonSlowDownData = beam.commonSlowDownData;
        advanced.isCanVulnerability = beam.isCanVulnerability;
        advanced.vulnerabilityData = beam.vulnerabilityData;
    }
};

WK_SKILL(SkillID::PulseLaser, SkillPulseLaser);

}  // namespace
}  // namespace wk
