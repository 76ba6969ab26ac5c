#include "battle/skills/catalog/napalm.h"

#include "battle/level/level_mgr.h"
#include "battle/skills/skill_kit.h"

namespace wk {
namespace {

using Item = SkillItemID;
using Attr = SkillAttrDeltaId;

/// From a bomb's hit to its explosion, and from there to the damage.
constexpr float kFuseTime = 0.1f;
constexpr float kBlastDelay = 0.05f;
constexpr float kAshesDepthPerUnit = 10;

/// One cast, and all that its bombs set off.
class NapalmCaster final : public SkillCasterBase {
public:
    void OnInit(Monster*, bool isAutoCastSkill) override {
        if (!isAutoCastSkill) return;
        Volley([this](int rank) { SpawnMainBullet(skillData->salvoShotNum, skillData->FindTarget(rank, rank > 2)); });
    }

    /// A fan of bombs at the target; armour-burning ones once the skill has them. Nothing without a target. The fan's
    /// directions are each salvo's own, so no `_tmpBulletOrientation` is shared.
    void SpawnMainBullet(int salvoShotNum, const MonsterPtr& target) {
        const Item kind = skillData->FirstHeld({Item::NapalmBurnArmour, Item::NapalmImpact});
        SpawnSalvo(target, salvoShotNum, Record(kind));
    }

    /// Bombs from the hit at monsters left and right, none of them at the one that was hit.
    void SpawnSplitBullet(Vec3 hitPos, int monsInsID) { SpawnAimedSplit(hitPos, Record(Item::NapalmSplit), monsInsID); }

    void SpawnExplode(Vec2 pos) {
        After(kFuseTime, [this, pos] { SpawnArea(Vec3(pos, 0), Record(Item::NapalmExplode)); });
    }

    /// They cover the area of the explosion, and lie the deeper the farther out they are.
    void SpawnNapalmAshes(Vec2 pos, int dmgeCountDelta) {
        // Made unlocked when missing; a record the skill has keeps its lock.
        if (!skillData->HaveSkillItemData(Item::NapalmAshes)) skillData->AddSkillItemData(Item::NapalmAshes, true);
        NewSkillItemData ashes = skillData->GetSkillItemData(Item::NapalmAshes);
        ashes.dmgeCountDelta = dmgeCountDelta;
        ashes.dmgeRange = Record(Item::NapalmExplode).dmgeRange;
        SpawnArea({pos, kAshesDepthPerUnit * glm::length(pos)}, ashes);
    }
};

namespace ballistic {

/// A bomb explodes and splits at each hit; a split one does neither, and skips the monster it split from.
class NapalmHandler final : public BallisticSkillItemHandlerBase {
public:
    bool OnTrigger(Monster& mons, MonsHitData&) override { return !(Is(Item::NapalmSplit) && IsLocked(mons)); }

    void OnHitResult(const MonsHitResult& result, Monster& mons, Vec3 contact) override {
        ReportHit(mons);
        if (Is(Item::NapalmImpact, Item::NapalmBurnArmour)) {
            NapalmCaster& caster = Caster<NapalmCaster>();
            caster.SpawnExplode(Vec2(contact));
            if (skillData->HaveSkillItemData(Item::NapalmSplit))
                caster.SpawnSplitBullet(contact, mons.monsterInstanceId);
        }
        AddDebuffs(result, mons);
    }
};

}  // namespace ballistic

namespace aoe {

/// An explosion or its ashes. They set off no hit conditions.
class NapalmHandler final : public AOESkillItemHandlerBase {
public:
    void OnSetInitData() override { Is(Item::NapalmAshes) ? QueueTriggers() : TriggerAfter(kBlastDelay); }
    void OnHitResult(const MonsHitResult& result, Monster& mons) override { AddDebuffs(result, mons); }

    void OnComplete() override {
        if (!Is(Item::NapalmExplode)) return;
        for (const ConditionRow& row : skillData->Conditions(Condition::kOnItemEnd)) {
            if (ItemAt(row, 4) == Item::NapalmAshes)
                Caster<NapalmCaster>().SpawnNapalmAshes(Vec2(Pos()), Truncate(row[5]));
        }
    }
};

}  // namespace aoe

/// The burn keeps the best of each of its numbers.
void AddIgnite(NewSkillItemData& blast, float duration, float interval, float dmgeRatio) {
    IgniteData& burn = blast.igniteData;
    blast.isCanIgnite = true;
    burn.duration = std::max(burn.duration, duration);
    burn.interval = burn.interval == 0 ? interval : std::min(burn.interval, interval);
    burn.dmgeRatio = std::max(burn.dmgeRatio, dmgeRatio);
}

void EnhanceIgnite(NewSkillItemData& blast, float maxHpShare, float attackMultiple) {
    IgniteData& burn = blast.igniteData;
    blast.isCanIgnite = burn.isEnhanched = true;
    burn.maxHpDamageRate = std::max(burn.maxHpDamageRate, maxHpShare);
    burn.maxDmgeAttackValMul = attackMultiple;
}

WK_SKILL(SkillID::Napalm, SkillNapalm);

}  // namespace

void SkillNapalm::CastAOESkillItem(Vec3 position, const NewSkillItemData& record) {
    // GetCaster makes one when none is live; the test only guards against a caster of another kind.
    if (auto* caster = GetCaster<NapalmCaster>()) caster->SpawnArea(position, record);
}

bool SkillNapalm::OnCastSkillItem(const ConditionCast& cast) {
    CastBallisticSkillItem(cast.skillItemID);
    return true;
}

void SkillNapalm::CastBallisticSkillItem(SkillItemID id) {
    if (id != Item::NapalmBulletChat) return;
    // Made unlocked when missing, as the ashes are; a record the skill has keeps its lock.
    if (!skillData->HaveSkillItemData(id)) skillData->AddSkillItemData(id, true);
    const NewSkillItemData row = skillData->GetSkillItemData(id);
    NewSkillItemData bomb = skillData->GetSkillItemData(Item::NapalmImpact);
    bomb.isCanTriggerCondition = false;
    bomb.moveOrientation = kUp;
    // As for the corpse explosion: null only for a caster of another kind, and then no bomb flies.
    auto* caster = GetCaster<NapalmCaster>();
    Vec3 pos = skillData->CastPoint();
    for (int i = 0; caster && i < row.salvoShotCount; ++i) {
        pos.x = LevelMgr::minMapX + row.Param(0) * static_cast<float>(i);
        caster->SpawnBallistic(pos, bomb);
    }
    ShowCast(nullptr);
}

std::unique_ptr<AOESkillItemHandlerBase> SkillNapalm::NewAOEHandler() const {
    return std::make_unique<aoe::NapalmHandler>();
}

std::unique_ptr<BallisticSkillItemHandlerBase> SkillNapalm::NewBallisticHandler() const {
    return std::make_unique<ballistic::NapalmHandler>();
}

bool SkillNapalm::OnCastSkill() { return CastAt<NapalmCaster>(skillData->FindTarget()); }

void SkillNapalm::OnAddBuffSkill(const BuffSkillBase& upgrade) {
    SkillData& napalm = *skillData;
    const auto& p = upgrade.skillCfgParam;
    const SkillData::Items all = {Item::None};
    // The damage of all items: a step of 0 is no upgrade.
    const auto allDamage = [&napalm, &all](float percent) {
        if (percent != 0) napalm.AddDmgePercent(all, percent);
    };
    switch (upgrade.buffSkillID) {
        case 10114:  // Damage of the bombs
            return napalm.AddDmgePercent({Item::NapalmImpact, Item::NapalmBurnArmour}, p[0]);
        case 10115:  // Stronger explosions
            return napalm.AddDmgePercent({Item::NapalmExplode}, p[0]);
        case 10116:  // More bombs in a row
        case 10127: napalm.AddMultishot(Truncate(p[0]), p[2]); return allDamage(p[1]);
        case 10117:  // Wider explosions
            return napalm.AddAttr(Attr::DmgeRangeDeltaPercent, {Item::NapalmExplode}, p[0] / 100);
        case 10118:  // Burning
            return napalm.ModifyItem(Item::NapalmExplode, [&](auto& blast) { AddIgnite(blast, p[0], p[1], p[2]); });
        case 10119:  // Splitting, aimed at the monsters about
            napalm.AddSkillItemData(Item::NapalmSplit, true).moveType = BattleHelper::kAimedSplit;
            return;
        case 10120:  // The cooldown
            napalm.AddAttr(Attr::SkillCDDeltaPercent, all, p[1] / 100);
            return allDamage(p[0]);
        case 10121:  // The burn takes a share of the maximum HP
            return napalm.ModifyItem(Item::NapalmExplode, [&](auto& blast) { EnhanceIgnite(blast, p[0] / 100, p[1]); });
        case 10122:  // Monsters that die burning explode
            napalm.Unlock(Item::NapalmIgniteExplode);
            NapalmData().isExplodeWithBurn = true;
            return;
        case 10123:  // More bombs at the present pace
        case 10128: napalm.multishotNum += RoundToInt(p[0]); return allDamage(p[1]);
        case 10124:  // Bombs that burn through armour
        case 10126: napalm.AddSkillItemData(Item::NapalmBurnArmour, true); [[fallthrough]];
        case 10125:  // And pierce further
            return napalm.AddAttr(Attr::PierceDelta, {Item::NapalmBurnArmour}, static_cast<float>(Truncate(p[0])));
        default: return;
    }
}

}  // namespace wk
