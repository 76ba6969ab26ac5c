// Electromagnetic: waves that fan out from the hero over everything in a sector.

#include "battle/skills/catalog/lightning.h"
#include "battle/skills/visuals/electromagnetic_show_obj.h"

namespace wk {
namespace {

using Item = SkillItemID;

constexpr float kFirstTriggerDelay = 0.1f;
constexpr float kWaveFadeTime = 1.5f;
constexpr int kStrikeOnKill = 10020;   ///< [2] the strike, [3] the diameter of its search
constexpr int kPullingWave = 10024;    ///< [5] the pull
constexpr int kDetonateBurns = 10032;  ///< [5] the explosion

/// Fires its waves whoever has made it, so a condition's caster comes with a free set. Its queues are lanes of the
/// base, whose update spawns one of each a frame (its OnUpdate); the explosions' lane is its `_explodeQueue`.
class ElectromagneticCaster final : public SkillCasterBase {
public:
    void OnInit(Monster*, bool) override {
        Volley([this](int) {
            if (const MonsterPtr mons = skillData->FindTarget()) SpawnElectromagnetic(*mons);
        });
    }

    void SpawnElectromagnetic(const Monster& mons) { SpawnArea(mons.planePos, Record(Item::Electromagnetic)); }

    /// It holds the monster itself rather than its id to look up, and passes over it once it is gone.
    void SpawnElectronmagneticExplode(Monster& target) {
        Enqueue(Item::ElectromagneticExplode, [this, mons = Shared(&target)] {
            if (!mons->IsGone()) SpawnArea(mons->planePos, Record(Item::ElectromagneticExplode));
        });
    }

    /// The pull's target, the far end of its sector, is set here once: the sector does not move, so each hit would set
    /// it alike.
    void SpawnElectronmagneticPull(Vec2 center, float radius, float halfAngle, Vec2 direction) {
        NewSkillItemData pull = Record(Item::ElectromagneticPull);
        pull.SetParams({radius, halfAngle, direction.x, direction.y});
        pull.pullData.targetPos = Vec3(center + Normalized(direction) * radius, 0);
        SpawnArea(Vec3(center, 0), pull);
    }

    /// It prefers a monster that this cast has not struck yet. Its lane of the caster's queues is the
    /// `_thunderStrikeQueue` of pending searches.
    void SpawnThunderStrike(Vec2 center, float radius) {
        Enqueue(Item::ThunderstrikeNoEnhance, [this, center, radius] {
            ScratchList<MonsterPtr> found;  // The `_tmpMonsList`.
            BattleHelper::FindMonsWithCircle(center, radius, skillData->Uid(), found);
            if (found.empty()) return;
            const auto fresh = std::find_if(found.rbegin(), found.rend(), [this](const MonsterPtr& mons) {
                return _beThunderHitMonsID.insert(mons->monsterInstanceId).second;
            });
            const int count = static_cast<int>(found.size());
            const MonsterPtr mons = fresh != found.rend() ? *fresh : found[Random::Global().Range(0, count)];
            SpawnQuicken(*mons, Record(Item::ThunderstrikeNoEnhance));
        });
    }

private:
    std::set<int> _beThunderHitMonsID;
};

/// The wave, whose `dmgeRange` is its half-angle; the pull that goes with it; and the explosion.
class ElectromagneticHandler final : public AOESkillItemHandlerBase {
public:
    void OnSetInitData() override {
        QueueTriggers(kFirstTriggerDelay);
        // The wave's logic node at scale 1: the item gives its node this `scale` once the visual has loaded.
        if (IsWave()) curSkillItem->scale = 1;
    }

    // No cast is reported (the base step): that is for records marked `isAutoCast`, and none of this skill's is.
    void OnInitComplete() override {
        if (!IsWave()) return;
        const Vec3 origin = skillData->CastPoint();
        curOrientation = Vec2(Normalized(curSkillItem->targetPos - origin));
        curSkillItem->logicObj->SetPosition(origin);
        curSkillItem->logicObj->SetEulerAngles({0, 0, SignedAngle(kUp, curOrientation)});
        // A wave drawn without its visual (effects turned off in the low settings, or a failed load) has none to shape.
        const Ref<Node>& visual = curSkillItem->showObj;
        if (const auto show = visual ? visual->GetComponentInChildren<ElectromagneticShowObj>() : nullptr) {
            show->SetAngle(HalfAngle(), WaveLength());
        }
    }

    void OnTrigger(MonsterList& targets) override {
        const std::string& uid = skillData->Uid();
        if (Is(Item::ElectromagneticExplode)) FindInRange(targets);
        if (Is(Item::ElectromagneticPull)) {
            const auto& p = *curSkillItemData.paramFloat;
            BattleHelper::FindMonsWithSector(Pos(), p[0], p[1], {p[2], p[3]}, uid, targets);
        }
        if (!IsWave()) return;
        BattleHelper::FindMonsWithSector(Pos(), Radius(), HalfAngle(), curOrientation, uid, targets);
        for (const ConditionRow& row : skillData->Conditions(kPullingWave)) {
            if (!IsFirstTrigger() || ItemAt(row, 5) != Item::ElectromagneticPull) continue;
            Own().SpawnElectronmagneticPull(Vec2(Pos()), Radius(), HalfAngle(), curOrientation);
        }
    }

    void OnBeforeHit(Monster& mons, MonsHitData& hit) override {
        AOESkillItemHandlerBase::OnBeforeHit(mons, hit);
        if (!IsWave() || !IsFirstTrigger() || !skillData->HaveCondition(kDetonateBurns)) return;
        if (mons.buffComp.IsHaveBuff(BuffID::Ignite)) Own().SpawnElectronmagneticExplode(mons);
    }

    void OnHitResult(const MonsHitResult& result, Monster& mons) override {
        AOESkillItemHandlerBase::OnHitResult(result, mons);
        if (!IsWave() || !mons.isDeath) return;
        for (const ConditionRow& row : skillData->Conditions(kStrikeOnKill)) {
            if (ItemAt(row, 2) == Item::ThunderstrikeNoEnhance) Own().SpawnThunderStrike(mons.planePos, row[3] * 0.5f);
        }
    }

    void OnComplete() override {
        if (IsWave()) curSkillItem->overTimeDelta = kWaveFadeTime;
    }

private:
    ElectromagneticCaster& Own() const { return Caster<ElectromagneticCaster>(); }
    bool IsWave() const { return Is(Item::Electromagnetic); }
    bool IsFirstTrigger() const { return curSkillItem->curTriggerNum == 1; }
    float HalfAngle() const { return curSkillItemData.dmgeRange.Value(); }

    /// How far the wave is drawn: it grows with the skill's range.
    float WaveLength() const {
        const DeltaValFloat& range = skillData->attackRange;
        return curSkillItemData.Param(0) * 0.5f * (1 + range.deltaPercent()) + range.delta();
    }
    /// How far it hits: always as far as the monster that it was aimed at.
    float Radius() const { return std::max(WaveLength(), glm::distance(Vec2(curSkillItem->targetPos), Vec2(Pos()))); }

    Vec2 curOrientation{0};
};

/// The borrowed thunderstrike only deals its damage: no start sound, no hooks.
class PlainStrikeHandler final : public QuickenSkillItemHandlerBase {
public:
    void OnSetInitData() override { curSkillItem->isCanPlayFireAudio = false; }
    void OnInitComplete() override {}
    void OnBeforeHit(Monster&, MonsHitData&) override {}
    void OnHitResult(const MonsHitResult&, Monster&) override {}
};

namespace ballistic {
/// The ring's balls: the lightning skills' plain spark.
using ElectromagneticHandler = SparkHandler;
}  // namespace ballistic

class SkillElectromagnetic final : public SkillBase {
public:
    enum BuffSkillID { None = 0, AttackDelta = 11201, Multi01, Repel, DmgeRangeDelta, Multi02, Paralysis, Multi03 };

    WK_SKILL_HANDLER(AOE, ElectromagneticHandler)
    WK_SKILL_HANDLER(Ballistic, ballistic::ElectromagneticHandler)
    WK_SKILL_HANDLER(Quicken, PlainStrikeHandler)

    /// A record the skill already has keeps its lock.
    void HandleAddSkillItemData(Item id, const ConditionRow&) override { AddIfMissing(id); }

    /// A ring of balls out of the monster that was hit (CastSkillItem): value 7 is their number and value 8 their
    /// pierce.
    bool OnCastSkillItem(const ConditionCast& cast) override {
        // A ring needs the monster that it leaves; a hook without one has nowhere to start it.
        if (cast.skillItemID != Item::ElectromagneticBall || !cast.mons) return true;
        const int count = Truncate(cast.values[7]);
        // Mends a crash: a ring of no balls would divide the circle by zero.
        if (count < 1) return true;
        NewSkillItemData ball = AddIfMissing(cast.skillItemID);
        ball.lockMonsInsID = cast.mons->monsterInstanceId;
        ball.isCanTriggerCondition = false;
        ball.pierceCount.SetBaseVal(Truncate(cast.values[8]));

        const int start = Random::Global().Range(0, 360);
        const int step = 360 / count;
        std::vector<Vec2> directions;
        for (int i = 0; i < count; ++i) directions.push_back(Rotate(kRight, static_cast<float>(start + step * i)));
        // One sound for the whole ring, as for a salvo: the balls leave together.
        // GetCaster makes one when none is live; the test only guards against a caster of another kind.
        if (auto* caster = GetCaster<ElectromagneticCaster>())
            caster->SpawnShots(cast.mons->planePos, ball, directions);
        ShowCast(nullptr);
        return true;
    }

    bool OnCastSkill() override { return CastAt<ElectromagneticCaster>(skillData->FindTarget()); }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        if (upgrade.buffSkillID < AttackDelta || upgrade.buffSkillID > Multi03) return;
        const auto& p = upgrade.skillCfgParam;
        // Changed in place: a wave record the skill lacked would otherwise be written back empty.
        NewSkillItemData& wave = skillData->AddSkillItemData(Item::Electromagnetic, true);
        switch (upgrade.buffSkillID) {
            case AttackDelta: wave.dmgeDelta += p[0] / 100; break;
            case Multi02:
            case Multi03: skillData->castSkillInterval.AddDeltaPercent(p[3] / 100); [[fallthrough]];
            case Multi01:
                skillData->AddMultishot(Truncate(p[0]), p[1]);
                wave.dmgeDelta += p[2] / 100;
                break;
            case Repel:
                wave.SetRepel(p[2], p[1]);
                wave.dmgeDelta += p[0] / 100;
                break;
            case DmgeRangeDelta: wave.dmgeRange.AddDeltaPercent(p[0] / 100); break;
            case Paralysis:
                wave.paralysisData.duration.AddDelta(p[1]);
                wave.dmgeDelta += p[0] / 100;
                break;
            default: break;
        }
    }

private:
    NewSkillItemData AddIfMissing(Item id) {
        if (!skillData->HaveSkillItemData(id)) skillData->AddSkillItemData(id, true);
        return skillData->GetSkillItemData(id);
    }
};

WK_SKILL(SkillID::Electromagnetic, SkillElectromagnetic);

}  // namespace
}  // namespace wk
