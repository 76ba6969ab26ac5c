#include "battle/skills/skill_data.h"

#include "battle/actors/hero.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/query/battle_helper.h"
#include "battle/save/battle_save_data.h"
#include "battle/skills/catalog/brave_shoot_data.h"
#include "battle/skills/catalog/napalm.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_item_id.h"
#include "core/effect/effect_helper.h"
#include "core/timer_mgr.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"

namespace wk {
namespace {

/// [id, skill, seconds, interval, damage ratio, share of the maximum HP, cap as a multiple of the attack]
constexpr int kEnhancedBurn = 10013;
/// [id, skill, damage delta, shots, interval]
constexpr int kMultishot = 10021;
/// [id, skill, item, triggers]
constexpr int kMoreTriggers = 10023;
/// [id, skill, upgrade]
constexpr int kFreeUpgrade = 10053;
/// [id, skill, item, attack attribute, seconds, value]
constexpr int kVulnerability = 10055;
/// The conditions that grant an item, and where in its row each names it.
const std::map<int, int> kGrantedItemIndex = {{10020, 2}, {10026, 2}, {10028, 2}, {10024, 5}, {10032, 5}, {10034, 4}};
/// Skills and upgrades are granted once this skill has joined its container.
constexpr float kGrantDelay = 0.1f;

}  // namespace

// Given the skill rather than its player: the id, level, row, combat flag and recorded condition deltas are all read
// here, so no skill can start its data with one of them unset.
void SkillData::OnInit(SkillBase& skill) {
    owner = skill.owner;
    skillBase = &skill;
    skillCfgItem = &skill.skillCfgItem;
    skillID = skill.skillID;
    skillLv = skill.level;
    isCombatSkill = SkillComp::CheckIsCombatSkill(skillID);

    pierceCountDelta = 0;
    mainDmgeRangeDeltaPercent = mainDeltaPercent = 0;

    BattleCharacterData& chara = *owner->battleCharacterData;
    const SharedConditions* found = chara.GetSkillCondition(skillID);
    const SharedConditions conditions = found ? *found : SharedConditions{};
    // A row too short for its id is a table fault: it is logged and skipped, and the skill keeps the others.
    for (const SharedCondition& row : conditions) {
        AddCondition(Truncate((*row)[0]), row);
        Guarded([&] { RecordAttrCondition(*row); });
    }

    attackType = static_cast<SkillAttackType>(Truncate(skillCfgItem->AttackRange[0]));
    attackRange.SetBaseVal(skillCfgItem->AttackRange[1]);
    castSkillInterval.SetBaseVal(skillCfgItem->CD);
    castSkillInterval.AddDeltaPercent(chara.chipSkillCDDelta);
    salvoShotNum = multishotNum = 1;
    centerRangeDelta = centerDmgeDelta = 0;

    if (skillID == SkillID::BraveShoot) {
        baseData = braveShoot = std::make_shared<BraveShoot>();
    } else if (skillID == SkillID::Napalm) {
        baseData = std::make_shared<Napalm>();
    } else {
        // Every other skill, the one without nested data of its own too, gets the plain trigger counters: without
        // conditions they stay empty, and no item's hook meets a missing one.
        baseData = std::make_shared<BaseData>();
    }
    baseData->OnInit(*this);

    for (const int id : skillCfgItem->DefaultSkillItem) AddSkillItemData(static_cast<SkillItemID>(id), true);
    ApplyRecordedSkillAttrs();
    if (BattleRound::isResumeRound && BattleRound::curSavaData) RestoreSave();
    for (const SharedCondition& row : conditions) Guarded([&] { HandleSpecialCondition(*row); });
    for (const SharedCondition& row : ValueOr(chara.addSkillBuffDict, skillID)) {
        Guarded([&] { HandleAddSkillBuffCondition(*row); });
    }
    chara.addSkillBuffDict.erase(skillID);
}

void SkillData::OnUpdate() {
    if (braveShoot) braveShoot->OnUpdate();
    if (skillBase->isUnlock) unlockTime += TimeUtils::deltaTime;
}

void SkillData::OnLateUpdate() {
    if (braveShoot) braveShoot->OnLateUpdate();
}

/// The upgrade sums, the records and the totals go; the recorded attributes and conditions stay.
void SkillData::OnDestroy() {
    attackRange = {};
    castSkillInterval = {};
    moveSpeedDelta = mainDeltaPercent = centerRangeDelta = centerDmgeDelta = unlockTime = 0;
    if (baseData) baseData->OnDestroy();
    skillItemDict.clear();
    skillItemAttrDeltaDict.clear();
    owner = nullptr;
    totalDmge = 0;
    totalDmgeNum = enhanceNum = 0;
    // The `_isDestroy` mark, which stops the delayed grants.
    MarkDead();
}

bool SkillData::IsUnlockSkillItemData(SkillItemID id) const {
    return HaveSkillItemData(id) && GetSkillItemData(id).isUnlock;
}

SkillItemID SkillData::FirstHeld(Items ids) const {
    return *std::find_if(ids.begin(), ids.end() - 1, [this](SkillItemID id) { return HaveSkillItemData(id); });
}

NewSkillItemData SkillData::GetSkillItemData(SkillItemID id) const {
    if (const NewSkillItemData* record = FindValue(skillItemDict, id)) return *record;
    return {};
}

// Hands back the stored record itself, not a copy, so a change made through it needs no write-back.
NewSkillItemData& SkillData::AddSkillItemData(SkillItemID id, bool isUnlock) {
    if (!HaveSkillItemData(id)) {
        SetSkillItemData(OnAddSkillItemData(NewSkillItemDataMgr::CreateSkillItemData(id, *this, isUnlock)));
    }
    NewSkillItemData& record = skillItemDict.at(id);
    record.isUnlock |= isUnlock;
    return record;
}

ConditionRow* SkillData::GetConditionVal(int conditionId, SkillID skill, SkillItemID item, int skillIDIndex,
                                         int skillItemIndex) const {
    for (ConditionRow& row : Conditions(conditionId)) {
        if (SkillAt(row, skillIDIndex) != skill) continue;
        if (SkillItemUtils::IsMatchSkillItemID(item, ItemAt(row, skillItemIndex))) return &row;
    }
    return nullptr;
}

ConditionRow* SkillData::GetConditionVal(int conditionId, SkillID skill, SkillItemID item, int skillIDIndex,
                                         int skillItemStartIndex, int skillItemEndIndex) const {
    const auto rows = Conditions(conditionId);
    if (rows.empty() || SkillAt(rows.front(), skillIDIndex) != skill) return nullptr;
    ConditionRow& row = rows.front();
    // A range past the row's end reads only what the row has.
    for (int i = skillItemStartIndex; i <= skillItemEndIndex && i < row.Count(); ++i) {
        if (SkillItemUtils::IsMatchSkillItemID(item, ItemAt(row, i))) return &row;
    }
    return nullptr;
}

const std::string& SkillData::Uid() const {
    static const std::string kNobody;
    return owner ? owner->GetPlayerUid() : kNobody;
}

Vec3 SkillData::CastPoint() const { return owner ? owner->GetCastSkillPoint(skillID) : Vec3(0); }

MonsterPtr SkillData::FindTarget(int rank, bool isRandom, int window) const {
    if (!owner) return nullptr;
    return MonsterMgr::FindInAttackRangeMaxThreatMons(*this, attackRange.Value(), rank, isRandom, window);
}

MonsterPtr SkillData::RandomMonsterNear(Vec2 center, float radius, int exceptMonsInsID) const {
    ScratchList<MonsterPtr> found;
    BattleHelper::FindMonsWithCircle(center, radius, Uid(), found, exceptMonsInsID);
    return found.empty() ? nullptr : found[Random::Global().Range(0, static_cast<int>(found.size()))];
}

std::shared_ptr<EffectItemBase> SkillData::PlayFx(std::string_view path, const EffectParams& params) const {
    if (path.empty() || BattleRound::IsLRSettingNeedHide(ELowRenderSettings::HideEffect)) return nullptr;
    return EffectHelper::PlayEffectByFull(
        std::string(path), params, [uid = Uid()](const std::string&, const std::shared_ptr<EffectItemBase>& effect) {
            BattleRound::FixEffectOrderLayer(effect.get(), uid);
        });
}

void SkillData::PlayBurstFx(std::string_view path, Vec3 position, int lifeTime) const {
    // The arena sorts each player's effects apart, which a shared instance cannot.
    if (BattleMain::curBattleMode == BattleMode::Arena)
        return void(PlayFx(path, {.position = position, .lifeTime = lifeTime}));
    if (path.empty() || BattleRound::IsLRSettingNeedHide(ELowRenderSettings::HideEffect)) return;
    EffectHelper::PlayBurst(path, position, lifeTime);
}

void SkillData::HandleSpecialCondition(const ConditionRow& vals) {
    const int id = Truncate(vals[0]);
    switch (id) {
        case kEnhancedBurn:
            // Only a skill that has the explosion: writing back a record it lacks would store an empty one.
            return ModifyItem(SkillItemID::NapalmExplode, [&](NewSkillItemData& item) {
                item.SetIgnite({vals[4], vals[3], vals[2], true, vals[5], vals[6]});
            });
        case kMultishot: return AddMultishot(Truncate(vals[3]), vals[4]);
        case kMoreTriggers:
            // Only a record the skill has, as for the burn above.
            return ModifyItem(ItemAt(vals, 2),
                              [&](NewSkillItemData& item) { item.dmgeCountDelta += Truncate(vals[3]); });
        case kVulnerability:
            return AddSkillItemData(ItemAt(vals, 2), !HaveSkillItemData(ItemAt(vals, 2)))
                .SetVulnerability(vals[4], static_cast<AttackAttr>(Truncate(vals[3])), vals[5]);
        case Condition::kOnHit:
        case Condition::kOnCast:
        case Condition::kOnFirstHit:
        case Condition::kOnNewMonsterHit: return GrantLockedSkill(SkillAt(vals, 4));
        case Condition::kOnEmptyMagazine: return GrantLockedSkill(SkillAt(vals, 2));
        default:
            if (const int* index = FindValue(kGrantedItemIndex, id)) {
                skillBase->HandleAddSkillItemData(ItemAt(vals, *index), vals);
            }
    }
}

void SkillData::HandleAddSkillBuffCondition(const ConditionRow& vals) {
    if (Truncate(vals[0]) != kFreeUpgrade) return;
    const auto grant = [this, upgrade = Truncate(vals[2])] {
        // There may be no main player yet, or none any more, when the delay ends.
        if (PlayerMgr::mainPlayer) PlayerMgr::mainPlayer->skillComp->AddBuffSkill(skillID, upgrade, false);
    };
    TimerMgr::Add(kGrantDelay, {this, grant});
}

void SkillData::GrantLockedSkill(SkillID id) {
    if (id == skillID || owner->skillComp->IsHaveSkill(id)) return;
    const auto grant = [this, id] {
        if (!owner->skillComp->IsHaveSkill(id)) owner->AddSKill(id, false, false);
    };
    TimerMgr::Add(kGrantDelay, {this, grant});
}

void SkillData::RestoreSave() {
    const BattleSaveData& save = *BattleRound::curSavaData;
    for (const SkillSaveData& saved : save.skillSaveDatas) {
        if (saved.skillID != skillID) continue;
        totalDmge = saved.totalDmge;
        unlockTime = saved.unlockTime;
        totalKilledMonsNum = saved.totalKilledMonsNum;
    }
    for (const auto& delta : ValueOr(save.attrDynamicDeltaStaticSaveDtas, skillID)) {
        HandleDynamicAddAttr(delta.id, delta.skillItemID, delta.value);
    }
}

}  // namespace wk
