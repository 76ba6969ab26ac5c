// Slow balls of wind that push through a crowd, and the combat skill that is a rain of them.

#include "battle/skills/skill_kit.h"

namespace wk {
namespace {

using Item = SkillItemID;

constexpr int kSalvoAngle = 15;
constexpr float kBlastDelay = 0.1f;
constexpr float kMultiStormInterval = 0.3f;

/// Volleys of storms, and all that they set off.
class StormCaster final : public SkillCasterBase {
public:
    void OnInit(Monster*, bool isAutoCastSkill) override {
        if (!isAutoCastSkill) return;
        if (skillData->skillID == SkillID::RainStorm) {
            const NewSkillItemData& rain = Record(Item::RainStorm);
            HandleSpawnStorm(Item::RainStorm, Truncate(rain.Param(0)), rain.Param(1), 1, false);
        } else {
            HandleSpawnStorm(Item::Storm, skillData->multishotNum, skillData->multishotInterval,
                             skillData->salvoShotNum, true);
        }
    }

    /// It takes the kind, which the rain storm shares it for, and no monster: each volley finds its own.
    void HandleSpawnStorm(Item kind, int volleys, float interval, int salvo, bool isTriggerCondition,
                          float dmgeRatioRate = 1) {
        Volley(volleys, interval, [=, this](int rank) {
            DoSpawnStorm(skillData->FindTarget(rank, rank > 1), kind, salvo, isTriggerCondition, dmgeRatioRate);
        });
    }

    /// A fan of `salvo` storms at the target; nothing without one. Given the kind, as the rain storm shares it. The
    /// fan's directions are each volley's own, so no `_tmpBulletOrientation` is shared.
    void DoSpawnStorm(const MonsterPtr& target, Item kind, int salvo, bool isTriggerCondition, float dmgeRatioRate) {
        SpawnSalvo(target, salvo, Scaled(kind, dmgeRatioRate, isTriggerCondition));
    }

    /// Each flies at a monster of its own, turned by its place in a fan.
    void DoSpawnElectricityStorm(int count, float dmgeRatioRate) {
        for (int rank = 0; rank < count; ++rank) {
            const MonsterPtr target = skillData->FindTarget(rank, rank > 1);
            if (!target) continue;
            const auto fan = SalvoOrientations(count, static_cast<float>(skillData->salvoShotAngle), target->planePos);
            SpawnShots(skillData->CastPoint(), Scaled(Item::ElectricityStorm, dmgeRatioRate, false), {fan[rank]});
        }
    }

    void SpawnStormFormTornado(Vec3 pos) {
        const MonsterPtr target = BattleHelper::GetRandomMonster(0, skillData->Uid());
        if (target) SpawnShots(pos, Scaled(Item::Storm, 1, false), {NoZeroNormalize(Vec2(target->planePos - pos))});
    }

private:
    NewSkillItemData Scaled(Item kind, float dmgeRatioRate, bool isTriggerCondition) const {
        NewSkillItemData storm = Record(kind);
        storm.MultiplyDmge(dmgeRatioRate);
        storm.isCanTriggerCondition = isTriggerCondition;
        return storm;
    }
};

/// A flying storm: it splits and explodes at each hit, and leaves a whirl at its first.
class StormHandler final : public BallisticSkillItemHandlerBase {
public:
    // No cast is reported (the base step): that is for records marked `isAutoCast`, and no storm is.
    void OnInitComplete() override { StandUpright(); }
    void OnUpdate() override { StandUpright(); }
    bool OnTrigger(Monster&, MonsHitData&) override { return true; }

    void OnHitResult(const MonsHitResult& result, Monster& mons, Vec3 contact) override {
        ReportHit(mons);
        if (Is(Item::RainStorm)) {
            SpawnSplitStorm(Item::RainSplitStorm, contact);
            SpawnStormExplode(Item::RainStormExplode, contact);
        }
        if (Is(Item::Storm) && curSkillItemData.isCanTriggerCondition) {
            SpawnSplitStorm(Item::SplitStorm, contact);
            SpawnStormExplode(Item::StormExplode, contact);
            if (IsFirstHit()) SpawnStormTornado(contact);
        }
        AddDebuffs(result, mons);
    }

private:
    void StandUpright() const {
        if (curSkillItem->showObj) curSkillItem->showObj->SetEulerAngles(Vec3(0));
    }

    // The caster's SpawnSplitStorm, SpawnStormExplode and SpawnStormTornado are here, given the kind, as the rain storm
    // sets off its own kinds through the same handler; the point is the hit's, on the ground.
    void SpawnSplitStorm(Item split, Vec3 pos) const {
        if (skillData->HaveSkillItemData(split)) Caster().SpawnAimedSplit(pos, skillData->GetSkillItemData(split));
    }

    void SpawnStormExplode(Item blast, Vec3 pos) const { Leave(blast, pos); }
    void SpawnStormTornado(Vec3 pos) const { Leave(Item::StormTornado, pos); }

    void Leave(Item area, Vec3 pos) const {
        if (skillData->HaveSkillItemData(area)) Caster().SpawnArea(pos, skillData->GetSkillItemData(area));
    }
};

namespace aoe {

/// An explosion or a whirl. The explosion of the rain is only for show, and never triggers.
class StormHandler final : public AOESkillItemHandlerBase {
public:
    void OnSetInitData() override {
        // The pull goes to the item's middle, set once here: the item does not move, so each hit would set it alike.
        curSkillItemData.pullData.targetPos = curSkillItem->targetPos;
        if (Is(Item::StormExplode)) TriggerAfter(kBlastDelay);
        if (Is(Item::StormTornado)) QueueTriggers();
    }

    void OnComplete() override {
        if (!Is(Item::StormTornado)) return;
        for (const ConditionRow& row : skillData->Conditions(Condition::kOnItemEnd)) {
            if (ItemAt(row, 4) == Item::Storm) Caster<StormCaster>().SpawnStormFormTornado(Pos());
        }
    }
};

}  // namespace aoe

/// The rain of storms flies, splits and explodes as the storm does, with its own items.
using RainStormCaster = StormCaster;
using RainStormHandler = StormHandler;

/// Storms without upgrades: the combat skill as it stands.
class SkillRainStorm : public SkillBase {
public:
    WK_SKILL_HANDLER(Ballistic, RainStormHandler)
    // The storm, which derives from this, needs the area handler; the rain's explosion finds nothing in it to do.
    WK_SKILL_HANDLER(AOE, aoe::StormHandler)

    void OnInit(SkillID id, Player& player) override {
        SkillBase::OnInit(id, player);
        skillData->salvoShotAngle = kSalvoAngle;
    }

    /// The monster found here only decides whether to cast: the caster starts with none, as each storm finds its own.
    bool OnCastSkill() override {
        const MonsterPtr target = skillData->FindTarget();
        if (!target) return false;
        ShowCast(target.get());
        StartCaster<RainStormCaster>(nullptr, true);
        return true;
    }
};

class SkillStorm final : public SkillRainStorm {
public:
    bool OnCastSkillItem(const ConditionCast& cast) override {
        return CastBallisticSkillItem(cast.skillItemID, cast.values);
    }

    /// `values` go on with [6] count and [7] damage rate.
    bool CastBallisticSkillItem(Item id, const ConditionRow& values) {
        if (!skillData->FindTarget()) return false;
        const int count = Truncate(values[6]);
        const float rate = values.ValueOr(7, 1);
        if (id == Item::ElectricityStorm) {
            skillData->AddSkillItemData(Item::ElectricityStorm, false);
            // GetCaster makes one when none is live; the tests only guard against a caster of another kind.
            if (auto* caster = GetCaster<StormCaster>()) caster->DoSpawnElectricityStorm(count, rate);
        } else if (id == Item::MultiStorm) {
            skillData->AddSkillItemData(Item::MultiStorm, false);
            if (auto* caster = GetCaster<StormCaster>()) {
                caster->HandleSpawnStorm(Item::Storm, count, kMultiStormInterval, skillData->salvoShotNum, false, rate);
            }
        }
        return true;
    }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        SkillData& storm = *skillData;
        const auto& p = upgrade.skillCfgParam;
        switch (upgrade.buffSkillID) {
            case 11401:  // Damage
                return AddDamage(p[0]);
            case 11402:  // Piercing
                storm.pierceCountDelta += Truncate(p[0]);
                return ModifyStorms([&](auto& item) { item.pierceCount.AddDelta(Truncate(p[0])); });
            case 11403:  // More volleys, at a price
            case 11404:
            case 11413: storm.AddMultishot(Truncate(p[0]), p[1]); return AddDamage(p[2]);
            case 11405:  // A harder push
                ModifyStorms([&](auto& item) { item.repelData.dist.AddDeltaPercent(p[1] / 100); });
                return AddDamage(p[0]);
            case 11406:  // Slowing
                ModifyStorms([&](auto& item) { item.SetSlowDown(p[1], p[2]); });
                return AddDamage(p[0]);
            case 11407:  // Exploding
                return storm.Unlock(Item::StormExplode);
            case 11408:  // Explosions that stun
                return storm.ModifyItem(Item::StormExplode, [&](NewSkillItemData& blast) {
                    blast.dmgeDelta += p[0] / 100;
                    blast.SetStun(p[1]);
                });
            case 11409: return AddSplitStorm();
            case 11410:  // More split storms
                return storm.ModifyItem(Item::SplitStorm, [&](auto& split) { split.salvoShotCount += Truncate(p[0]); });
            case 11411:  // The whirl
                return storm.Unlock(Item::StormTornado);
            case 11412:  // More volleys
                return storm.AddMultishot(Truncate(p[0]), p[1]);
            default: return;
        }
    }

private:
    void ModifyStorms(const std::function<void(NewSkillItemData&)>& change) {
        skillData->ModifyItems({Item::Storm, Item::SplitStorm}, change);
    }

    void AddDamage(float percent) {
        skillData->mainDeltaPercent += percent / 100;
        ModifyStorms([percent](auto& item) { item.dmgeDelta += percent / 100; });
    }

    /// It starts with what the storm has gained so far.
    void AddSplitStorm() {
        const NewSkillItemData whole = skillData->GetSkillItemData(Item::Storm);
        NewSkillItemData& split = skillData->AddSkillItemData(Item::SplitStorm, true);
        split.dmgeDelta += skillData->mainDeltaPercent;
        split.pierceCount.AddDelta(skillData->pierceCountDelta);
        split.isCanRepel = whole.isCanRepel;
        split.repelData = whole.repelData;
        split.isCanCommonSlowDown = whole.isCanCommonSlowDown;
        split.commonSlowDownData = whole.commonSlowDownData;
    }
};

WK_SKILL(SkillID::Storm, SkillStorm);
WK_SKILL(SkillID::RainStorm, SkillRainStorm);

}  // namespace
}  // namespace wk
