#include "battle/skills/catalog/frost_shoot.h"

#include "battle/skills/catalog/frost_nova_bullet.h"
#include "battle/skills/skill_kit.h"

namespace wk {
namespace {

using Item = SkillItemID;
using Attr = SkillAttrDeltaId;

/// [id, skill, the part of a nova that a bullet leaves at the first monster it touches]
constexpr int kNovaOnFirstHit = 10026;
constexpr int kSalvoAngle = 5;
constexpr float kBarrageScatter = 2;
constexpr float kAreaHoldDelay = 0.2f;
constexpr float kAreaCloseTime = 0.5f;

/// One cast, and all that its bullets set off.
class FrostShootCaster final : public SkillCasterBase {
public:
    void OnInit(Monster*, bool isAutoCastSkill) override {
        if (!isAutoCastSkill) return;
        // Each volley is the SpawnMainBullet of the base's SpawnSalvo.
        Volley([this](int rank) {
            const Item kind = skillData->FirstHeld({Item::FrostShootClusterFrost, Item::FrostShoot});
            SpawnSalvo(skillData->FindTarget(rank, rank > 1), skillData->salvoShotNum, Record(kind));
        });
    }

    /// A cluster bursts into main bullets, and a main bullet into split ones.
    void SpawnSplitMainBullet(Vec3 hitPos, int monsInsID) {
        SpawnSplit(hitPos, Record(Item::FrostShoot), kUp, monsInsID);
    }
    void SpawnSplitBullet(Vec3 hitPos, int monsInsID) {
        SpawnSplit(hitPos, Record(Item::FrostShootSplitBullet), kUp, monsInsID);
    }

    /// With the frost nova skill at hand it is that skill's item, upgrades and all.
    void SpawnFirstHitSkillItem(const ConditionRow& values, Vec2 pos) {
        const Item part = ItemAt(values, 2);
        if (part != Item::FrostNovaExplode && part != Item::FrostNovaOverTime) return;
        const SkillBase* nova = skillData->owner->skillComp->GetSkill(SkillID::FrostNova);
        NewSkillItemData record = nova ? nova->skillData->GetSkillItemData(part) : Record(part);
        if (nova && part == Item::FrostNovaExplode) record.isCanTriggerCondition = false;
        SpawnArea(Vec3(pos, 0), record);
    }
};

namespace ballistic {

/// An icicle: a cluster bursts into main bullets, and those into split ones.
class FrostShootHandler final : public BallisticSkillItemHandlerBase {
public:
    bool OnTrigger(Monster& mons, MonsHitData&) override {
        if (IsLocked(mons)) return false;
        if (!IsFirstHit() || !Is(Item::FrostShoot, Item::FrostShootClusterFrost)) return true;
        for (const ConditionRow& row : skillData->Conditions(kNovaOnFirstHit)) {
            Caster<FrostShootCaster>().SpawnFirstHitSkillItem(row, Vec2(mons.planePos));
        }
        return true;
    }

    void OnHitResult(const MonsHitResult& result, Monster& mons, Vec3 contact) override {
        ReportHit(mons);
        FrostShootCaster& caster = Caster<FrostShootCaster>();
        if (IsFirstHit() && Is(Item::FrostShootClusterFrost))
            caster.SpawnSplitMainBullet(contact, mons.monsterInstanceId);
        if (IsFirstHit() && Is(Item::FrostShoot) && skillData->IsUnlockSkillItemData(Item::FrostShootSplitBullet)) {
            caster.SpawnSplitBullet(contact, mons.monsterInstanceId);
        }
        AddDebuffs(result, mons);
    }
};

}  // namespace ballistic

namespace aoe {

/// A part of a nova, for an owner without that skill. It sets off no hit conditions.
class FrostShootHandler final : public AOESkillItemHandlerBase {
public:
    // No cast is reported (the base step): that is for records marked `isAutoCast`, and these are not.
    void OnInitComplete() override {
        if (Is(Item::FrostNovaOverTime)) FrostNovaBullet::Play(*curSkillItem, kAreaHoldDelay, kAreaCloseTime);
    }
    void OnHitResult(const MonsHitResult& result, Monster& mons) override { AddDebuffs(result, mons); }
};

}  // namespace aoe

WK_SKILL(SkillID::FrostShoot, SkillFrostShoot);

}  // namespace

void SkillFrostShoot::FireSubBullet(int splitBulletNum, Vec3 initPos) {
    // A record added here needs no `moveType` of 1: every record is made aiming at the monsters around.
    NewSkillItemData bullet = skillData->AddSkillItemData(Item::FrostShootSplitBullet, false);
    // Mends a plainly wrong result: the count that the nova's upgrades raise sets the volley, not the bullet's row.
    bullet.salvoShotCount = splitBulletNum;
    // GetCaster makes one when none is live; the test only guards against a caster of another kind.
    if (auto* caster = GetCaster<FrostShootCaster>()) caster->SpawnSplit(initPos, bullet, kUp, 0);
}

// A record the skill already has keeps its lock.
void SkillFrostShoot::HandleAddSkillItemData(Item id, const ConditionRow&) {
    if (!skillData->HaveSkillItemData(id)) skillData->AddSkillItemData(id, true);
}

bool SkillFrostShoot::OnCastSkillItem(const ConditionCast& cast) {
    CastSkillItem(cast.skillItemID, cast.values);
    return true;
}

void SkillFrostShoot::CastSkillItem(Item id, const ConditionRow& values) {
    if (id != Item::FrostShootBulletChat) return;
    NewSkillItemData bullet = skillData->GetSkillItemData(Item::FrostShoot);
    bullet.isCanTriggerCondition = false;
    // As in FireSubBullet: the check is for a caster of another kind.
    if (auto* caster = GetCaster<FrostShootCaster>())
        caster->SpawnBarrage(Truncate(values[6]), bullet, kBarrageScatter);
    ShowCast(nullptr);
}

std::unique_ptr<AOESkillItemHandlerBase> SkillFrostShoot::NewAOEHandler() const {
    return std::make_unique<aoe::FrostShootHandler>();
}

std::unique_ptr<BallisticSkillItemHandlerBase> SkillFrostShoot::NewBallisticHandler() const {
    return std::make_unique<ballistic::FrostShootHandler>();
}

bool SkillFrostShoot::OnCastSkill() { return CastAt<FrostShootCaster>(skillData->FindTarget()); }

void SkillFrostShoot::OnAddBuffSkill(const BuffSkillBase& upgrade) {
    SkillData& frost = *skillData;
    const auto& p = upgrade.skillCfgParam;
    // A zero damage step is no upgrade.
    const auto addDamage = [&](float percent, Item item = Item::FrostShoot) {
        if (percent != 0) frost.AddDmgePercent({item}, percent);
    };
    const auto addPierce = [&](float count) {
        frost.AddAttr(Attr::PierceDelta, {Item::FrostShoot}, std::nearbyint(count));
    };
    const auto addFrostbite = [&](NewSkillItemData& bullet) {
        bullet.isCanFrostbite = true;
        bullet.frostbiteData = {Truncate(p[1]), DeltaValFloatPlain(p[0]), p[2]};
    };
    switch (upgrade.buffSkillID) {
        case 10201:  // Damage
            return addDamage(p[0]);
        case 10202:  // Another volley, at a price
            frost.AddMultishot(RoundToInt(p[0]), p[1]);
            return addDamage(p[2]);
        case 10203:  // Splitting
            frost.AddSkillItemData(Item::FrostShootSplitBullet, true).moveType = BattleHelper::kAimedSplit;
            return;
        case 10204:  // Piercing
            addPierce(p[1]);
            return addDamage(p[0]);
        case 10205:  // Freezing
            frost.ModifyItem(Item::FrostShoot, [&](NewSkillItemData& bullet) { bullet.SetFreeze(p[1]); });
            return addDamage(p[0]);
        case 10206:  // Damage of the split bullets
            return addDamage(p[0], Item::FrostShootSplitBullet);
        case 10207:  // Frostbite
            return frost.ModifyItem(Item::FrostShoot, addFrostbite);
        case 10208:  // Speed
            frost.ModifyItems({Item::FrostShoot, Item::FrostShootClusterFrost},
                              [&](NewSkillItemData& bullet) { bullet.moveSpeedDelta += p[1] / 100; });
            addPierce(p[2]);
            return addDamage(p[0]);
        case 10209:  // Frostbite from the split bullets
            return frost.ModifyItem(Item::FrostShootSplitBullet, addFrostbite);
        case 10210:  // More bullets side by side
            frost.salvoShotNum += RoundToInt(p[0]);
            frost.salvoShotAngle = kSalvoAngle;
            return addDamage(p[1]);
        case 10211: return AddClusterFrost();
        case 10212:  // Another volley
            return frost.AddMultishot(RoundToInt(p[0]), p[1]);
        case 10910:  // The cooldown, shared with the frost nova
            return frost.castSkillInterval.AddDeltaPercent(p[0] / 100);
        default: return;
    }
}

/// The upgrade's salvo count is a skill attribute given for the one item 103001; the skill takes such attributes only
/// for item 0, so it applies to nothing and is left out.
void SkillFrostShoot::AddClusterFrost() {
    const NewSkillItemData bullet = skillData->GetSkillItemData(Item::FrostShoot);
    NewSkillItemData& cluster = skillData->AddSkillItemData(Item::FrostShootClusterFrost, true);
    cluster.moveType = BattleHelper::kAimedSplit;
    cluster.dmgeDelta += skillData->mainDeltaPercent;
    cluster.pierceCount.AddDelta(skillData->pierceCountDelta);
    cluster.isCanFreeze = bullet.isCanFreeze;
    cluster.freezeData = bullet.freezeData;
    cluster.isCanFrostbite = bullet.isCanFrostbite;
    cluster.frostbiteData = bullet.frostbiteData;
    cluster.moveSpeedDelta = bullet.moveSpeedDelta;
}

}  // namespace wk
