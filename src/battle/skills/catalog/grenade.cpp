// Grenades that are lobbed and bounce on, and the combat skill that is a barrage of them.

#include "battle/skills/catalog/bombardment.h"
#include "core/log/log.h"
#include "engine/base/random.h"

namespace wk {
namespace {

using Item = SkillItemID;

/// The shape of a throw: its `_jumpPower` over the target (the top of the arc, `_maxPosY`), its least flight time,
/// and the scales at its start (`_initScale`), at its top (`_maxScale`) and on landing (`_minScale`). A throw is posed
/// by its share of the flight, so no `_realMaxPosY`, `_height` or `_timer` is tracked.
struct Arc {
    float height, leastTime, initScale, maxScale, minScale;
};
constexpr Arc kFirstThrow{3, 0.8f, 0.5f, 1.3f, 0.4f};
constexpr Arc kBounce{1.3f, 0.5f, 0.3f, 0.8f, 0.2f};

/// [id, skill, item, buff, percent, the item to set off]
constexpr int kExplodeOnBuff = 10032;
constexpr float kExplodeDelay = 0.1f;
constexpr int kCandidates = 5;

/// Throws on from where a grenade has landed: clear of its blast if a monster stands there, else within it. Not a
/// member of `GrenadeCaster` given the target, since the barrage's caster throws the same bounces, and both callers
/// would search alike; the candidates (the handler's `catapultFindMonsList`) are the search's own.
void SpawnCatapultGrenade(SkillCasterBase& caster, const NewSkillItemData& landed, Vec3 from,
                          NewSkillItemData grenade) {
    MonsterPtr target = FindHopTarget(landed, from);
    if (!target)
        target = BattleHelper::GetRandomMonsterWithCircle(from, landed.Param(0) * 0.5f, caster.skillData->Uid());
    if (!target) return;
    grenade.castSkillPoint = from;
    // A bounce is no cast of its own. Its conditions stay as the record has them: the barrage's grenades come with
    // theirs off, so their bounces set off none either.
    grenade.isAutoCast = false;
    caster.SpawnArea(target->planePos, grenade);
}

/// One cast: its grenades spread over the most threatening monsters. The monsters already aimed at are the base's
/// `_beHitMonsSet` and the candidates (`_findMonsList`) a scratch list of `FindNextTarget`, both gone with the caster,
/// so it has no OnDestroy of its own.
class GrenadeCaster final : public BombardCaster {
public:
    void OnInit(Monster*, bool isAutoCastSkill) override {
        if (isAutoCastSkill) Volley([this](int) { SpawnGrenade(FindNextTarget()); });
    }

    /// The record as its `DoSpawnGrenadePop` sets it, thrown on from where the source landed.
    void SpawnPopGrenade(const AOESkillItem& source, float dmgeRate) {
        NewSkillItemData grenade = Record(Item::GrenadePop);
        grenade.MultiplyDmge(dmgeRate);
        grenade.maxCatapultCount = 1;
        SpawnCatapultGrenade(*this, source.newSkillItemData, source.GetLogicObjPos(), grenade);
    }

    /// The explosion that a condition sets off on a monster with some buff.
    void SpawnHitBuffMonsSkillItem(const ConditionRow& row, Vec2 pos) {
        if (ItemAt(row, 5) == Item::GrenadeExplode) SpawnArea({pos.x, pos.y, 0}, Record(Item::GrenadeExplode));
    }

    /// The grenades that a condition drops from the wall on one monster. The request comes whole, for its item id and
    /// values, as the base's drop takes it.
    void ConditionSpawnLowDistanceGrenade(const MonsterPtr& target, const ConditionCast& cast) {
        ConditionDrop(cast, [target] { return target; }, Drop::FromCastPoint);
    }

    /// A grenade of the cast, thrown at the monster from the hero. Nothing without one.
    void SpawnGrenade(const MonsterPtr& target) {
        if (!target) return;
        NewSkillItemData grenade = Record(Item::Grenade);
        grenade.castSkillPoint = skillData->CastPoint();
        grenade.isAutoCast = true;
        SpawnArea(target->planePos, grenade);
    }

private:
    /// Spreads the cast over the most threatening monsters.
    MonsterPtr FindNextTarget() {
        ScratchList<MonsterPtr> candidates;
        MonsterMgr::FindInAttackRangeMaxThreatMons(*skillData, kCandidates, candidates);
        return FindMonsFromList(candidates);
    }
};

/// A thrown grenade, or the explosion that one sets off on a monster with some buff. Its flight is posed frame by frame
/// from OnUpdate, so no OnDestroy has a motion to stop.
class GrenadeHandler final : public LandingHandler {
public:
    void OnSetInitData() override {
        if (Is(Item::GrenadeExplode)) return QueueTriggers(kExplodeDelay);
        arc_ = curSkillItemData.maxCatapultCount == curSkillItemData.catapultCount.Value() ? kFirstThrow : kBounce;
        curSkillItem->scale = arc_.initScale;  // Its `_scale`: the visual loads at the throw's first size.
        Launch(std::max(FlightTime(), arc_.leastTime));
    }

    void OnBeforeHit(Monster& mons, MonsHitData& hit) override {
        LandingHandler::OnBeforeHit(mons, hit);
        // The barrage shares this handler, and its grenades take the plain hit alone.
        if (Is(Item::GrenadeLowDistanceExplode, Item::GrenadeWholesale)) return;
        for (const ConditionRow& row : skillData->Conditions(kExplodeOnBuff)) {
            if (ItemAt(row, 2) != skillItemID || !mons.buffComp.IsHaveBuff(static_cast<BuffID>(Truncate(row[3]))))
                continue;
            if (row[4] >= static_cast<float>(Random::Global().Range(0, 100)))
                Caster<GrenadeCaster>().SpawnHitBuffMonsSkillItem(row, Vec2(mons.planePos));
        }
    }

    void OnComplete() override {
        // The landing's two bursts play before the bounce is thrown; effects draw no lots, so only their order differs.
        LandingHandler::OnComplete();
        if (!IsLaunched()) return;
        curSkillItemData.catapultCount.AddDelta(-1);
        if (curSkillItemData.catapultCount.Value() > 0)
            SpawnCatapultGrenade(Caster(), curSkillItemData, Pos(), curSkillItemData);
    }

private:
    void Pose(Node& body, float progress) const override {
        const float lift = 4 * progress * (1 - progress);
        body.SetPosition(Lerp(curSkillItemData.castSkillPoint, curSkillItem->targetPos, progress) +
                         kUp * arc_.height * lift);
        body.SetLocalScale(Lerp(progress < 0.5f ? arc_.initScale : arc_.minScale, arc_.maxScale, lift));
    }

    Arc arc_ = kFirstThrow;
};

/// Its nested data, SkillData::Grenade, is the plain SkillData::BaseData: the grenade has only the conditions.
class SkillGrenade final : public SkillBase {
public:
    WK_SKILL_HANDLER(AOE, GrenadeHandler)

    void HandleAddSkillItemData(Item id, const ConditionRow&) override { skillData->Unlock(id); }

    bool OnCastSkillItem(const ConditionCast& cast) override {
        const MonsterPtr target = skillData->FindTarget();
        if (!target) return false;
        if (cast.Is(Condition::kOnHit, Item::GrenadePop)) {
            skillData->AddSkillItemData(cast.skillItemID, false);
            if (const auto* source = dynamic_cast<AOESkillItem*>(cast.source)) {
                // GetCaster makes one when none is live; the test only guards against a caster of another kind.
                if (auto* caster = GetCaster<GrenadeCaster>()) caster->SpawnPopGrenade(*source, cast.values[6]);
            } else {
                Log::LogError("itemInstance为空:{0}", ToInt(cast.skillItemID));
            }
        } else if (cast.Is(Condition::kOnCast, Item::GrenadeLowDistanceExplode)) {
            skillData->AddSkillItemData(cast.skillItemID, false);
            // As for the pop grenade: the check is for a caster of another kind.
            if (auto* caster = GetCaster<GrenadeCaster>()) caster->ConditionSpawnLowDistanceGrenade(target, cast);
        }
        return true;
    }

    enum BuffSkillID {
        None = 0,
        AttackDelta = 11301,
        CatapultCountDelta,
        CastIntervalDelta,
        Multi,
        Stun,
        DmgeRangeDelta,
        AttackDelta02,
        AttackDelta03,
    };

    bool OnCastSkill() override { return CastAt<GrenadeCaster>(skillData->FindTarget()); }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        const auto& p = upgrade.skillCfgParam;
        NewSkillItemData& grenade = skillData->AddSkillItemData(Item::Grenade, false);
        switch (upgrade.buffSkillID) {
            case AttackDelta02: skillData->castSkillInterval.AddDeltaPercent(p[0] / 100); [[fallthrough]];
            case AttackDelta:
            case AttackDelta03: grenade.dmgeDelta += p[0] / 100; return;
            case CatapultCountDelta:
                grenade.catapultCount.AddDelta(Truncate(p[0]));
                grenade.maxCatapultCount = grenade.catapultCount.Value();
                grenade.dmgeDelta += p[1] / 100;
                return;
            case CastIntervalDelta: return skillData->castSkillInterval.AddDeltaPercent(p[0] / 100);
            case Multi: return skillData->AddMultishot(Truncate(p[0]), p[1]);
            // Kept although it changes no number: a stun upgrade that left the record alone would do nothing.
            case Stun: return grenade.SetStun(p[0]);
            case DmgeRangeDelta: return grenade.dmgeRange.AddDeltaPercent(p[0] / 100);
            default: return;
        }
    }
};

/// The barrage throws the same grenades, without their bounces' first arc.
/// Its `SpawnGrenade` is the shot of `SalvoCaster::OnInit`, aimed through the base's `FindMonsFromList` and
/// `_beHitMonsSet`; those and the candidates go with the caster, which is never reused, so it has no `OnDestroy`.
/// Its nested data SkillData::GrenadeWholesale is the plain SkillData::BaseData, which carries only the conditions.
/// Every area item of the barrage is a thrown grenade, as its caster spawns nothing else, so the handler's plain
/// branch of timed triggers never comes for it.
using GrenadeWholesaleCaster = SalvoCasterOf<Item::GrenadeWholesale>;
using GrenadeWholesaleHandler = GrenadeHandler;
using SkillGrenadeWholesale = SalvoSkill<GrenadeWholesaleCaster, GrenadeWholesaleHandler>;

WK_SKILL(SkillID::Grenade, SkillGrenade);
WK_SKILL(SkillID::GrenadeWholesale, SkillGrenadeWholesale);

}  // namespace
}  // namespace wk
