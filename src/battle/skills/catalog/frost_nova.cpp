// The frost nova, which freezes a patch of the field, and the combat skill that is a hail of its ice stones.

#include "battle/skills/catalog/bombardment.h"
#include "battle/skills/catalog/frost_nova_bullet.h"
#include "battle/skills/catalog/frost_shoot.h"
#include "engine/base/random.h"

namespace wk {
namespace {

using Item = SkillItemID;

const SkillData::Items kNovaParts = {Item::FrostNovaExplode, Item::FrostNovaOverTime, Item::FrostNovaColdCore};

/// The parameters of the frost area, after the diameter of its core.
enum AreaParam { kCoreGrowth = 1, kCoreFreezeBonus, kSubBullets };

/// [id, skill, item, percent, unused, the item to fire]
constexpr int kBulletsOnHit = 10024;
constexpr int kBulletsPerHit = 2;
/// [id, skill, item, monsters hit, share of the cooldown]
constexpr int kCooldownOnExactHits = 30007;

/// An ice stone starts this far above its target (`yAddIfPosL`), and as far out on the target's side (`mapLen`): the
/// `iceStoneStartPos` that it flies in from.
constexpr float kIceStoneOffset = 10.8f;
constexpr float kAreaHoldDelay = 0.15f;
constexpr float kAreaCloseTime = 0.8f;
constexpr float kExplosionLinger = 1;

MonsterPtr FindUnfrozen(const SkillData& skill) {
    return MonsterMgr::FindMaxThreatMonsWithAngleNoBuff(skill, BuffID::Freeze);
}

/// One cast. A caster that a condition has made sets off a volley too. Its ice stones' candidates (the
/// `_findMonsList`) are a local list of `FindSpreadTarget`, and the base keeps `_beHitMonsSet`.
class FrostNovaCaster final : public BombardCaster {
public:
    void OnInit(Monster*, bool isAutoCastSkill) override {
        Volley([this, isAutoCastSkill](int index) { SpawnFrostNova(true, index, isAutoCastSkill); });
    }

    void SpawnFrostNova(bool isCanTriggerCondition, int multishotIndex = 0, bool isAutoCast = true) {
        if (const MonsterPtr target = FindUnfrozen(*skillData))
            DoSpawnFrostNova(*target, isCanTriggerCondition, multishotIndex, isAutoCast);
    }

    void DoSpawnFrostNova(const Monster& target, bool isCanTriggerCondition, int multishotIndex, bool isAutoCast) {
        const Vec3 pos = target.planePos;
        for (const Item part : kNovaParts) {
            // Only the parts that the skill has: a record made here for a missing one would be empty.
            if (!skillData->HaveSkillItemData(part)) continue;
            NewSkillItemData record = Record(part);
            record.isCanTriggerCondition = isCanTriggerCondition;
            if (part == Item::FrostNovaExplode) {
                record.isAutoCast = isAutoCast;
                record.multishotIndex = multishotIndex;
            }
            SpawnArea(pos, record);
        }
    }

    /// The ice stones that a condition asks for, spread over the monsters. The request comes whole, for its item id and
    /// values; the monster that the hook found is not passed, as each stone finds its own.
    void ConditionSpawnFallingStone(const ConditionCast& cast) {
        ConditionDrop(cast, [this] { return FindSpreadTarget(); });
    }

    /// Two bullets aimed left and right of the monster; their directions are a list of this call's own, where the
    /// casters would share a static `_tmpBulletOrientation`.
    void SpawnHitProbabilitySkillItem(const ConditionRow& values, Vec2 pos, int exceptedMonsInsID) {
        if (ItemAt(values, 5) != Item::FrostShootNoEnhance) return;
        NewSkillItemData bullet = Record(Item::FrostShootNoEnhance);
        bullet.salvoShotCount = kBulletsPerHit;
        SpawnAimedSplit(Vec3(pos, 0), bullet, exceptedMonsInsID);
    }
};

/// A stone that comes in slantwise from the upper corner. Its look is one part, and the impact is the row's own
/// effect, so no `FallingIceStoneBullet` switches between a stone and an impact (with `OnInit` and `ShowExplod`).
/// Its flight is posed frame by frame and its node is recycled with the item, so no OnDestroy stops or hides it.
class FallingIceStoneHandler : public LandingHandler {
public:
    void OnSetInitData() override { Launch(FlightTime()); }  // The stone's `moveTime`.

private:
    void Pose(Node& body, float progress) const override {
        const Vec3 target = curSkillItem->targetPos;
        const Vec3 back{target.x < 0 ? -kIceStoneOffset : kIceStoneOffset, kIceStoneOffset, 0};
        body.SetPosition(target + back * (1 - progress));
        body.SetRotation(MyUtils::RotateToTargetRot(back));
    }
};

/// The explosion, the frost area, the cold core and the ice stones of conditions.
class FrostNovaHandler final : public FallingIceStoneHandler {
public:
    void OnSetInitData() override {
        if (Is(Item::FrostNovaFallingIceStone)) return FallingIceStoneHandler::OnSetInitData();
        if (Is(Item::FrostNovaColdCore)) return TriggerAfter(curSkillItemData.Param(0));
        QueueTriggers();
    }

    void OnInitComplete() override {
        LandingHandler::OnInitComplete();
        if (Is(Item::FrostNovaOverTime)) FrostNovaBullet::Play(*curSkillItem, kAreaHoldDelay, kAreaCloseTime);
    }

    void OnTrigger(MonsterList& targets) override {
        LandingHandler::OnTrigger(targets);
        if (!curSkillItemData.isAutoCast || curSkillItemData.multishotIndex != 0 || !Triggers(kCooldownOnExactHits))
            return;
        const ConditionRow& row = *skillData->GetConditionVal(kCooldownOnExactHits, skillData->skillID, skillItemID);
        if (row[3] == static_cast<float>(targets.size())) OnCastFirstSkillItemOnlyHitSomeMons(row[4]);
    }

    void OnHitResult(const MonsHitResult& result, Monster& mons) override {
        ReportHits(mons);
        Chill(result, mons);
        FrostNovaCaster* caster = ConditionCaster();
        for (const ConditionRow& row : skillData->Conditions(kBulletsOnHit)) {
            if (!caster || ItemAt(row, 2) != skillItemID) continue;
            if (row[3] >= static_cast<float>(Random::Global().Range(0, 100)))
                caster->SpawnHitProbabilitySkillItem(row, Vec2(Pos()), mons.monsterInstanceId);
        }
    }

    void OnComplete() override {
        LandingHandler::OnComplete();
        if (Is(Item::FrostNovaOverTime)) Shatter();
        FrostNovaCaster* caster = ConditionCaster();
        for (const ConditionRow& row : skillData->Conditions(Condition::kOnItemEnd)) {
            if (caster && ItemAt(row, 2) == skillItemID && SkillAt(row, 3) == SkillID::FrostNova)
                caster->SpawnFrostNova(false);
        }
        if (Is(Item::FrostNovaExplode)) curSkillItem->overTimeDelta = kExplosionLinger;
    }

private:
    /// The next cast comes that share of the cooldown sooner: the one step of SkillData::FrostNova's own.
    void OnCastFirstSkillItemOnlyHitSomeMons(float cdDelta) const {
        SkillBase& skill = *skillData->skillBase;
        skill.nextCastTime =
            skill.lstCastTime + (1 - cdDelta) * skillData->castSkillInterval.Value() + skill.castDuration;
    }

    /// Null for an item that sets off no conditions, and for one that a frost bullet has left.
    FrostNovaCaster* ConditionCaster() const {
        return curSkillItemData.isCanTriggerCondition ? dynamic_cast<FrostNovaCaster*>(&Caster()) : nullptr;
    }

    /// The core of the area freezes for longer.
    void Chill(const MonsHitResult& result, Monster& mons) {
        FreezeData& freeze = curSkillItemData.freezeData;
        const FreezeData usual = freeze;
        if (Is(Item::FrostNovaOverTime) && IsInCore(mons, Pos(), curSkillItemData)) {
            freeze.timeDelta += curSkillItemData.Param(kCoreFreezeBonus);
            freeze.CalcDuration();
        }
        AddDebuffs(result, mons);
        freeze = usual;
    }

    void Shatter() const {
        const int count = Truncate(curSkillItemData.Param(kSubBullets));
        auto* frostShoot = skillData->owner->skillComp->GetSkill<SkillFrostShoot>(SkillID::FrostShoot);
        if (count > 0 && frostShoot) frostShoot->FireSubBullet(count, Pos());
    }
};

namespace ballistic {

/// A bullet that a condition has fired: it only passes on its debuffs.
class FrostNovaHandler final : public BallisticSkillItemHandlerBase {
public:
    bool OnTrigger(Monster& mons, MonsHitData&) override { return !IsLocked(mons); }
    void OnHitResult(const MonsHitResult& result, Monster& mons, Vec3) override { AddDebuffs(result, mons); }
};

}  // namespace ballistic

// Its quicken handler is the base's.
class SkillFrostNova final : public SkillBase {
public:
    WK_SKILL_HANDLER(AOE, FrostNovaHandler)
    WK_SKILL_HANDLER(Ballistic, ballistic::FrostNovaHandler)

    /// A record the skill already has keeps its lock.
    void HandleAddSkillItemData(Item id, const ConditionRow&) override {
        if (!skillData->HaveSkillItemData(id)) skillData->AddSkillItemData(id, true);
    }

    bool OnCastSkillItem(const ConditionCast& cast) override {
        if (!skillData->FindTarget()) return false;
        const bool dropsStones = cast.Is(Condition::kOnNewMonsterHit, Item::FrostNovaFallingIceStone) ||
                                 cast.Is(Condition::kOnCast, Item::FrostNovaFallingIceStone);
        if (!dropsStones) return true;
        skillData->AddSkillItemData(cast.skillItemID, false);
        if (auto* caster = GetCaster<FrostNovaCaster>()) caster->ConditionSpawnFallingStone(cast);
        return true;
    }

    enum BuffSkillID {
        None = 0,
        AttackDelta = 10901,
        Multishot,
        FreezeDelta,
        ExtraDmge,
        FreezeTimeDouble,
        SplitBullet,
        SplitBulletNumDelta,
        DmgeRangeDelta,
        TrueDmge,
        FrostNovaMaster,
    };

    bool OnCastSkill() override { return CastAt<FrostNovaCaster>(FindUnfrozen(*skillData)); }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        SkillData& nova = *skillData;
        const auto& p = upgrade.skillCfgParam;
        NewSkillItemData& area = nova.AddSkillItemData(Item::FrostNovaOverTime, false);
        FreezeData& freeze = area.freezeData;
        switch (upgrade.buffSkillID) {
            case AttackDelta: return AddDamage(p[0] / 100);
            case Multishot: return nova.AddMultishot(Truncate(p[0]), p[1]);
            case FreezeDelta:
                freeze.extraTime += p[1];
                freeze.CalcDuration();
                return AddDamage(p[0] / 100);
            case ExtraDmge: return AddColdCore();
            case FreezeTimeDouble: area.Param(kCoreGrowth) += p[0]; return;
            case SplitBullet:
            case SplitBulletNumDelta: area.Param(kSubBullets) += p[0]; return;
            case DmgeRangeDelta:
                area.Param(kCoreGrowth) += p[0] / 100;
                nova.mainDmgeRangeDeltaPercent += p[0] / 100;
                return nova.ModifyItems(kNovaParts, [&](auto& part) { part.dmgeRange.AddDeltaPercent(p[0] / 100); });
            case TrueDmge:
                freeze.isRealDmge = true;
                freeze.dmgeInterval = p[0];
                freeze.maxHpDamageRate = p[1] / 100;
                freeze.maxDmgeAttackValMul = p[2];
                return;
            case FrostNovaMaster: return nova.castSkillInterval.AddDeltaPercent(p[0] / 100);
            default: return;
        }
    }

    void AddDamage(float delta) {
        skillData->mainDeltaPercent += delta;
        skillData->ModifyItems(kNovaParts, [delta](NewSkillItemData& part) { part.dmgeDelta += delta; });
    }

private:
    /// It starts with what the other parts have gained so far.
    void AddColdCore() {
        NewSkillItemData& core = skillData->AddSkillItemData(Item::FrostNovaColdCore, true);
        core.dmgeDelta += skillData->mainDeltaPercent;
        core.dmgeRange.AddDeltaPercent(skillData->mainDmgeRangeDeltaPercent);
    }
};

using FallingIceStoneCaster = SalvoCasterOf<Item::FallingIceStone>;
/// Unlike the other salvos, it takes no items that conditions grant.
using SkillFallingIceStone = SalvoSkill<FallingIceStoneCaster, FallingIceStoneHandler, GrantedItems::Ignored>;

WK_SKILL(SkillID::FrostNova, SkillFrostNova);
WK_SKILL(SkillID::FallingIceStone, SkillFallingIceStone);

}  // namespace
}  // namespace wk
