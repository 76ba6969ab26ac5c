/*
 * Joins an artifact's table row to the server's record of it and works out from both what the
 * player may do next. InitWithCfg has to come first, as it supplies the row and the limits;
 * UpdateWithServerData then copies the record, and CheckIsUnlock derives the unlock flag on which
 * the checks for activation, levels and stars depend. Level prices come from a formula and star
 * prices from the star table, through ArtifactManager. Ownership is asked of the player data at
 * each call, so no answer here is cached apart from the unlock flag.
 */
#include "growth/artifacts/artifact_item_data.h"

#include <cmath>
#include <utility>

#include "config/tables/artifact.h"
#include "config/tables/artifact_star.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "core/res/res_helper.h"
#include "growth/artifacts/artifact_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/skills/lobby_skill_manager.h"

namespace wk {
namespace {

/// An unlock condition of this kind compares the weapon collection value; any other names a lobby skill.
constexpr int kWeaponCollectionKind = 101;
constexpr char kWeaponCollectionName[] = "武器收藏值";
// In tier order, so tier 1 is at index 0. The number of entries must match kTierCount.
constexpr const char* kStarBgs[ArtifactEnum::kTierCount] = {
    "Common/wuqi_xingjie01_img.png", "Common/wuqi_xingjie02_img.png", "Common/wuqi_xingjie03_img.png",
    "Common/wuqi_xingjie04_img.png", "Common/wuqi_xingjie05_img.png", "Common/wuqi_xingjie06_img.png",
    "Common/wuqi_xingjie07_img.png"};

// Returned by the methods that give a reference to costs but have none to show; it has to outlive
// those calls.
const Costs kNoCosts;

// The star of the last row stands for the highest one, so the table must list its stars in rising
// order. An empty table gives 0.
int LastStar() {
    const auto& stars = Configs::ArtifactStar();
    int last = 0;
    for (const auto& row : stars) last = row.Star;
    return last;
}

}  // namespace

std::vector<std::string> ArtifactEnum::GetStarPathList(bool containRootFolder) {
    std::vector<std::string> paths;
    for (int tier = 1; tier <= kTierCount; ++tier) {
        paths.push_back(containRootFolder ? ArtifactStarBgDic(tier) : kStarBgs[tier - 1]);
    }
    return paths;
}

// The backgrounds by tier, looked up rather than kept in a map; a tier past the seven has none.
std::string ArtifactEnum::ArtifactStarBgDic(int tier) {
    if (tier < 1 || tier > kTierCount) return "";
    return ResHelper::GetUIResRootFolder() + kStarBgs[tier - 1];
}

void ArtifactItemData::InitWithCfg(const Configs::ArtifactItem& cfg) {
    // The row is kept by address, so the table must stay loaded as long as this object is used.
    m_Cfg = &cfg;
    m_ID = cfg.ID;
    m_NameKey = cfg.NameKey;
    m_UnlockLimitNum = cfg.UnlockCondition.ValueOr(1, 0);
    m_MaxStar = LastStar();
    m_MaxLevel = cfg.MaxLevel;
}

// Copies what it needs, so `data` may go away afterwards. The unlock flag is left alone: after a
// change of status, CheckIsUnlock brings it up to date.
void ArtifactItemData::UpdateWithServerData(const md::ArtifactData* data) {
    if (!data) return;
    m_Star = data->star();
    m_Level = data->level();
    m_ArtifactStatus = data->status();
    equipSkillMap = data->equipskillmap();
}

// What InitWithCfg set is kept, so the artifact can take a new record at once. Level() still
// answers 1 here, because it never goes below defaultLevel.
void ArtifactItemData::Reset() {
    m_Star = 0;
    m_Level = 0;
    m_ArtifactStatus = md::ARTIFACT_STATUS_LOCK;
    equipSkillMap.Clear();
    m_IsUnlock = false;
}

// A collection condition with a limit of 500 reads "武器收藏值500解锁"; one on a skill with a limit of 5
// reads the skill's name and then "5级解锁".
std::string ArtifactItemData::GetArtifactUnlockStr(int id) {
    const auto* row = Configs::Artifact().Find(id);
    if (!row || row->UnlockCondition.Count() < 2) return "";
    const int kind = row->UnlockCondition[0];
    const int limit = row->UnlockCondition[1];
    const auto* skill = kind != kWeaponCollectionKind ? Configs::SkillBase().Find(kind) : nullptr;
    const std::string name = skill ? skill->NameKey : kWeaponCollectionName;
    const std::string number = kind == kWeaponCollectionKind ? std::to_string(limit) : Format("{0}级", limit);
    return name + number + "解锁";
}

// Any status other than LOCK proves that the artifact is unlocked. For a locked one the table's
// condition decides, and the flag stays as it was when there is no condition or the skill data has
// not arrived.
void ArtifactItemData::CheckIsUnlock() {
    if (m_ArtifactStatus != md::ARTIFACT_STATUS_LOCK) {
        m_IsUnlock = true;
        return;
    }
    const int kind = m_Cfg ? m_Cfg->UnlockCondition.ValueOr(0, 0) : 0;
    if (kind == 0) return;
    if (kind == kWeaponCollectionKind) {
        // Assigned both ways, so the flag follows the collection value, while the skill branch
        // below can only set it.
        m_IsUnlock = LobbyGunManager::Instance().GetCurCollectionVal() >= m_UnlockLimitNum;
        return;
    }
    const auto& skills = LobbySkillManager::Instance().skillDataMap;
    if (!skills) return;
    const auto skill = skills->find(kind);
    if (skill != skills->end() && skill->second.level() >= m_UnlockLimitNum) m_IsUnlock = true;
}

bool ArtifactItemData::IsActive() const {
    return m_IsUnlock &&
           (m_ArtifactStatus == md::ARTIFACT_STATUS_LOCK || m_ArtifactStatus == md::ARTIFACT_STATUS_NOT_ACTIVE);
}

std::string ArtifactItemData::GetDesc() const { return m_Cfg ? m_Cfg->Desc : ""; }

const Costs& ArtifactItemData::GetActiveCosts() const { return m_Cfg ? m_Cfg->LevelConsumption : kNoCosts; }

bool ArtifactItemData::IsCanActive() const {
    return m_IsUnlock && m_ArtifactStatus == md::ARTIFACT_STATUS_NOT_ACTIVE && Owns(GetActiveCosts());
}

// Each price is an item id followed by a count. Levels are paid in the first item of the
// activation price, and 0 means that the artifact has no price.
int ArtifactItemData::MaterialId() const {
    const Costs& costs = GetActiveCosts();
    return costs.empty() ? 0 : costs.front().ValueOr(0, 0);
}

// The sum is rounded up: level 10 costs 100 * 0.0025 + 110 = 110.25, so 111, and level 11 costs
// 112.
int ArtifactItemData::LevelStepCost(int level) {
    const float squared = static_cast<float>(level * level);
    return static_cast<int>(std::ceil(squared * 0.0025f + static_cast<float>(level + 100)));
}

Costs ArtifactItemData::GetLevelUpCosts() const {
    if (GetActiveCosts().empty() || m_Level >= m_MaxLevel) return {};
    // Level() counts an artifact without a level as level 1, so the first step paid for is the one
    // to level 2.
    return Costs{Cost{MaterialId(), LevelStepCost(Level() + 1)}};
}

// Adds up the steps after the current level. From level 9 to 11 that is 111 + 112 = 223; a target
// at or below the current level costs 0.
int ArtifactItemData::GetLvUpToLvCostNum(int upToLv) const {
    int total = 0;
    for (int level = Level() + 1; level <= upToLv; ++level) total += LevelStepCost(level);
    return total;
}

// The costs are filled in only when the first value is true. To show a price that the player
// cannot pay, use GetLvUpToLvCosts.
std::pair<bool, Costs> ArtifactItemData::GetLevelUpCosts(int upToLv) const {
    if (m_MaxLevel < upToLv) return {false, {}};
    // The limit is looked up for the target level, whereas IsCanLvUp looks it up for the current
    // one. A quick level-up may cross a threshold on its way, and the one in force at its end has
    // to be met.
    const ArtifactLimit limit = ArtifactManager::GetLevelUpNeedOtherLV(upToLv);
    if (ArtifactManager::Instance().GetEnoughLvNum(limit.value) < limit.count) return {false, {}};
    Costs costs = GetLvUpToLvCosts(upToLv);
    if (costs.empty() || !Owns(costs)) return {false, {}};
    return {true, std::move(costs)};
}

Costs ArtifactItemData::GetLvUpToLvCosts(int upToLv) const {
    if (GetActiveCosts().empty()) return {};
    return Costs{Cost{MaterialId(), GetLvUpToLvCostNum(upToLv)}};
}

bool ArtifactItemData::IsCanLvUp() const {
    if (!m_IsUnlock || m_ArtifactStatus == md::ARTIFACT_STATUS_NOT_ACTIVE || m_Level >= m_MaxLevel) return false;
    const ArtifactLimit limit = ArtifactManager::GetLevelUpNeedOtherLV(Level());
    return ArtifactManager::Instance().GetEnoughLvNum(limit.value) >= limit.count && Owns(GetLevelUpCosts());
}

bool ArtifactItemData::IsCanTransform() const {
    return m_IsUnlock && m_ArtifactStatus == md::ARTIFACT_STATUS_NOT_TRANSFORM && Owns(GetUnlockLvUpStarCosts());
}

bool ArtifactItemData::IsEnoughToUnlockLvUpStar() const { return Owns(GetUnlockLvUpStarCosts()); }

// Passing -1 asks for the row of star 0, whose price is that of the transformation;
// GetUnlockLvUpStarCosts relies on this.
const Costs& ArtifactItemData::GetStarLevelUpCosts(int star) const {
    if (star >= m_MaxStar) return kNoCosts;
    const auto* row = ArtifactManager::Instance().GetStarCfg(star + 1);
    return row ? row->StarConsumption : kNoCosts;
}

// Stars open up only after the transformation. Then enough artifacts must have reached the star
// that the limit table names, and the next star must be affordable.
bool ArtifactItemData::IsCanLvUpStar() const {
    if (!m_IsUnlock || m_ArtifactStatus != md::ARTIFACT_STATUS_TRANSFORMED || m_Star >= m_MaxStar) return false;
    const ArtifactLimit limit = ArtifactManager::GetLevelUpStarNeedOtherStar(Star());
    return ArtifactManager::Instance().GetEnoughStarNum(limit.value) >= limit.count && Owns(GetStarLevelUpCosts());
}

int ArtifactItemData::SlotCount() const { return m_Cfg ? m_Cfg->SkillUnlockStar.Count() : 0; }

// A slot that the row does not list answers 0, which CheckSkillSlotIsUnlock takes as unlocked, so
// loops over slots must stay below SlotCount.
int ArtifactItemData::GetSkillSlotUnlockStar(int slot) const {
    return m_Cfg ? m_Cfg->SkillUnlockStar.ValueOr(slot, 0) : 0;
}

// Looks for the slot that opens exactly at `star`, not for those already open. The result is -1
// when that star opens none.
int ArtifactItemData::GetStarLvCanUnlockSkillSlotIndex(int star) const {
    for (int slot = 0; slot < SlotCount(); ++slot) {
        if (m_Cfg->SkillUnlockStar[slot] == star) return slot;
    }
    return -1;
}

// The map is a list of entries, so the slot is found by a search. 0 means that nothing is equipped
// there.
int ArtifactItemData::GetEquipSkillBuffID(int slot) const {
    if (slot < 0) return 0;
    for (const auto& entry : equipSkillMap) {
        if (entry.key() == slot) return entry.value().skillid();
    }
    return 0;
}

bool ArtifactItemData::IsSkillBuffEquipped(int skillBuffId) const {
    return GetSkillBuffEquippedSotIndex(skillBuffId) >= 0;
}

// -1 stands for not equipped, which is what IsSkillBuffEquipped tests for.
int ArtifactItemData::GetSkillBuffEquippedSotIndex(int skillBuffId) const {
    for (const auto& entry : equipSkillMap) {
        if (entry.value().skillid() == skillBuffId) return entry.key();
    }
    return -1;
}

bool ArtifactItemData::HasEmptySkillBuffSlot() const {
    for (int slot = 0; slot < SlotCount(); ++slot) {
        // An entry with a skill id of 0 counts as empty, just like a slot without an entry.
        if (CheckSkillSlotIsUnlock(slot) && GetEquipSkillBuffID(slot) < 1) return true;
    }
    return false;
}

bool ArtifactItemData::HasRedDotNeedShow() const {
    if (IsCanActive()) return true;
    if (m_IsUnlock && m_ArtifactStatus == md::ARTIFACT_STATUS_NOT_TRANSFORM && IsEnoughToUnlockLvUpStar()) return true;
    return IsCanLvUp() || IsCanLvUpStar() || HasEmptySkillBuffSlot();
}

}  // namespace wk
