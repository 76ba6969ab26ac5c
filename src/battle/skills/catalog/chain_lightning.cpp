// Chain lightning: bolts that leap from monster to monster, and the strikes that they call down.

#include "battle/battle_events.h"
#include "battle/skills/catalog/lightning.h"

namespace wk {
namespace {

using Item = SkillItemID;

constexpr int kSideStrikesPerCast = 5;
constexpr float kConditionStrikeDelay = 1;
constexpr float kConditionBoltInterval = 0.1f;
constexpr char kConditionHitFx[] = "Assets/Art/Effect/ThunderSneak/fx_ThunderSneak_hit_red.prefab";

std::vector<int> _lockMonsIdCache;

/// What upgrades have switched on: the fields of the skill's SkillData::ChainLightning. They are not cleared when the
/// skill is destroyed, as a destroyed skill is never used again.
struct ChainLightningTraits {
    /// A hit on a monster that a bolt has paralysed calls down this many strikes within this diameter.
    bool isAddThunderstrike = false;
    float extraLightningRange = 0;
    int extraLightningNum = 0;
    bool isConduct = false;
};

/// Fires a volley whoever has made it, so a condition's caster comes with a free one.
class ChainLightningCaster final : public SkillCasterBase {
public:
    /// The cast range of `OnInit` comes with the making, as every caster's `OnInit` takes the base's two arguments; a
    /// caster made without one (by `GetCaster`) uses the attack range.
    explicit ChainLightningCaster(std::optional<float> range = {}) : range_(range) {}

    void OnInit(Monster*, bool) override {
        if (Traits().isAddThunderstrike) {
            EventDispatcher::Add(kOnMonsBeHitInChainLightningParalysis,
                                 {this, &ChainLightningCaster::OnMonsBeHitInChainLightningParalysis});
        }
        const float range = range_.value_or(skillData->attackRange.Value());
        Volley([this, range](int i) { SpawnChainLightning(FindVolleyTarget(*skillData, range, i)); });
    }

    // Neither condition spawn takes the monster that the hook found or the item id: each shot looks for its own
    // monster, and each spawns the one item that its condition names.

    /// `v` goes on with [6] count, [7] damage rate, [8] delay.
    void ConditionSpawnCLLighnting(const ConditionRow& v) {
        const auto shot = [this, rate = v[7]](int i) {
            NewSkillItemData bolt = Record(Item::ChainLightningConditionLightning);
            bolt.isCanTriggerCondition = false;
            bolt.MultiplyDmge(rate);
            SpawnChainLightning(skillData->FindTarget(i, true), bolt);
        };
        Volley(Truncate(v[6]), kConditionBoltInterval, shot, v.ValueOr(8, 0));
    }

    /// `v` goes on with [6] count, [7] interval. The strikes reach as far as the thunderstrike's, if the owner has it.
    void ConditionSpawnCLThunderstrike(const ConditionRow& v) {
        const auto shot = [this](int) {
            const SkillBase* thunder = skillData->owner->skillComp->GetSkill(SkillID::Thunderstrike);
            NewSkillItemData strike = Record(Item::ThunderstrikeCLCreat);
            strike.isCanTriggerCondition = false;
            if (const MonsterPtr mons = FindSpreadTarget(thunder ? thunder->skillData.get() : nullptr)) {
                SpawnQuicken(*mons, strike);
            }
        };
        Volley(Truncate(v[6]), v.ValueOr(7, skillData->multishotInterval), shot, kConditionStrikeDelay);
    }

    void SpawnExplode(Vec2 pos) { SpawnSoon(Item::ChainLightningExplode, Vec3(pos, 0)); }
    void SpawnAttract(Vec2 pos) { SpawnSoon(Item::ChainLightningAttract, Vec3(pos, 0)); }

    const ChainLightningTraits& Traits() const { return dynamic_cast<ChainLightningTraits&>(*skillData->skillBase); }

    /// A bolt of the skill's volley.
    void SpawnChainLightning(const MonsterPtr& mons) {
        NewSkillItemData bolt = Record(Item::ChainLightning);
        bolt.isAutoCast = true;
        SpawnChainLightning(mons, std::move(bolt));
    }

    /// The condition bolts come this way too, which are no cast: the volley's overload marks its own. They too start
    /// at the monster's plane position, not at its `pos`, so that every point of the chain lies on the ground plane.
    void SpawnChainLightning(const MonsterPtr& mons, NewSkillItemData bolt) {
        if (!mons) return;
        bolt.lockMonsInsID = mons->monsterInstanceId;
        SpawnArea(mons->planePos, bolt);
    }

    /// Counted like any item: uncounted, their ends would close the caster while its bolts still strike.
    void OnMonsBeHitInChainLightningParalysis(Vec3 pos) {
        if (_remainGanDianThunderStrike < 1 || !skillData->HaveSkillItemData(Item::ThunderstrikeNoEnhance)) return;
        // The search keeps its candidates (the `_tmpMonsList`) to itself.
        const MonsterPtr mons = skillData->RandomMonsterNear(pos, Traits().extraLightningRange * 0.5f);
        for (int i = 0; mons && i < Traits().extraLightningNum && _remainGanDianThunderStrike > 0; ++i) {
            --_remainGanDianThunderStrike;
            SpawnQuicken(*mons, Record(Item::ThunderstrikeNoEnhance));
        }
    }

private:
    // `_remainGanDianThunderStrike` is not set back to five here: a caster is never reused once it has ended.
    void OnDestroy() override { EventDispatcher::RemoveOwner(kOnMonsBeHitInChainLightningParalysis, this); }

    /// Queues an item at a monster, if the skill has it. Each id is a lane of its own, which does the work of an
    /// `_explodeQueue` and an `_attractQueue`; the base's update spawns one of each lane a frame (its OnUpdate).
    void SpawnSoon(Item id, Vec3 pos) {
        if (skillData->HaveSkillItemData(id)) Enqueue(id, [this, id, pos] { SpawnArea(pos, Record(id)); });
    }

    std::optional<float> range_;
    int _remainGanDianThunderStrike = kSideStrikesPerCast;
};

class ChainLightningHandler final : public ChainBoltHandler {
public:
    ChainLightningHandler() : ChainBoltHandler(_lockMonsIdCache, 0) {}

    void OnHitResult(const MonsHitResult& result, Monster& mons) override {
        ReportHits(mons);
        if (Is(Item::ChainLightning) && std::ranges::count(_lockMonsIdCache, mons.monsterInstanceId) > 0) {
            Caster<ChainLightningCaster>().SpawnExplode(Vec2(mons.planePos));
            Caster<ChainLightningCaster>().SpawnAttract(Vec2(mons.planePos));
        }
        // An attraction field draws monsters to its own middle.
        curSkillItemData.pullData.targetPos = Pos();
        AddDebuffs(result, mons);
    }

private:
    bool IsBolt() const override { return Is(Item::ChainLightning, Item::ChainLightningConditionLightning); }
    bool IsConduct() const override {
        return Is(Item::ChainLightning) && Caster<ChainLightningCaster>().Traits().isConduct;
    }
    const char* HitFx() const override { return Is(Item::ChainLightning) ? kHitFx : kConditionHitFx; }
};

namespace quicken {
/// The strikes: the lightning skills' plain one. This skill's strikes are all 104006 and 104008, which stay 2 s, so
/// none takes the shorter stay of other items.
using ChainLightningHandler = StrikeHandler;
}  // namespace quicken

class SkillChainLightning final : public SkillBase, public ChainLightningTraits {
public:
    WK_SKILL_HANDLER(AOE, ChainLightningHandler)
    WK_SKILL_HANDLER(Quicken, quicken::ChainLightningHandler)

    void HandleAddSkillItemData(Item id, const ConditionRow&) override {
        if (id == Item::ChainLightningAttract) skillData->Unlock(id);
    }

    bool OnCastSkillItem(const ConditionCast& cast) override {
        if (cast.Is(Condition::kOnHit, Item::None) || cast.Is(Condition::kOnFirstHit, Item::None)) {
            return HandleCastSkill(std::numeric_limits<float>::max());
        }
        if (!skillData->FindTarget()) return false;
        // GetCaster makes one when none is live; the tests below only guard against a caster of another kind.
        if (cast.Is(Condition::kOnNewMonsterHit, Item::ChainLightningConditionLightning)) {
            skillData->AddSkillItemData(cast.skillItemID, false);
            if (auto* caster = GetCaster<ChainLightningCaster>()) caster->ConditionSpawnCLLighnting(cast.values);
        } else if (cast.Is(Condition::kOnCast, Item::ThunderstrikeCLCreat)) {
            skillData->AddSkillItemData(cast.skillItemID, false);
            if (auto* caster = GetCaster<ChainLightningCaster>()) caster->ConditionSpawnCLThunderstrike(cast.values);
        }
        return true;
    }

    /// The cast within `range`; the hit conditions call it with no bound.
    bool HandleCastSkill(float range) {
        return CastAt<ChainLightningCaster>(FindVolleyTarget(*skillData, range, 0), range);
    }

    bool OnCastSkill() override { return HandleCastSkill(skillData->attackRange.Value()); }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        SkillData& data = *skillData;
        const auto& p = upgrade.skillCfgParam;
        // A zero damage step is no upgrade.
        const auto addDmge = [&data](float percent) {
            if (percent != 0) data.AddDmgePercent({Item::ChainLightning}, percent);
        };
        const auto paralyse = [&p](NewSkillItemData& item) { item.SetParalysis(item.skillItemID, p[1]); };

        switch (upgrade.buffSkillID) {
            case 10414:  // Shorter cooldown
                return data.castSkillInterval.AddDeltaPercent(p[0] / 100);
            case 10501:  // Damage
            case 10508: return addDmge(p[0]);
            case 10502: data.ModifyItem(Item::ChainLightning, paralyse); return addDmge(p[0]);
            case 10503: return data.Unlock(Item::ChainLightningExplode);
            case 10504:  // More bolts
            case 10510: data.AddMultishot(RoundToInt(p[0]), p[2]); return addDmge(p[1]);
            case 10505:  // More jumps
                data.ModifyItem(Item::ChainLightning,
                                [&p](NewSkillItemData& bolt) { bolt.catapultCount.AddDelta(Truncate(p[1])); });
                return addDmge(p[0]);
            case 10506:
                return data.ModifyItem(Item::ChainLightningExplode, [&](NewSkillItemData& blast) {
                    blast.dmgeDelta += p[0] / 100;
                    paralyse(blast);
                });
            case 10507:
                isAddThunderstrike = true;
                extraLightningRange = p[0];
                extraLightningNum = RoundToInt(p[1]);
                return data.Unlock(Item::ThunderstrikeNoEnhance);
            case 10509: isConduct = true; return addDmge(p[0]);
            default: return;
        }
    }
};

WK_SKILL(SkillID::ChainLightning, SkillChainLightning);

}  // namespace
}  // namespace wk
