/*
 * Turns the mercenary tables and the player's server record into what the mercenary screens show:
 * prices, attribute lines, skills, red dots and the sorted lists. Each mercenary has one role
 * record that owns a quality, a level and an unlock record; the quality and level records pair the
 * current step with the next one, and the next is absent at the top. The roster is built from the
 * table first, then server data is pushed down role by role, and the lists are rebuilt last
 * because they read the flags set on the roles. Table rows are held by pointer, and a missing row
 * mostly yields empty texts or zero counts.
 */
#include "growth/mercenaries/mercenary_data.h"

#include <algorithm>
#include <tuple>

#include "activities/lottery/lucky_turntable_manager.h"
#include "config/tables/global_base_config.h"
#include "config/tables/item_config.h"
#include "config/tables/mercenary_battle_skill_buff.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/mercenary_level_config.h"
#include "config/tables/mercenary_skill_base.h"
#include "config/tables/mercenary_star_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/text/language_manager.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/session/ctl.pb.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kHideUnobtainableRow = 52;
// The line-up limit that is tested before a mercenary is marked as equipped.
constexpr int kMaxLineUp = 2;
constexpr int kLineUpFullText = 8100;
// These two are the first column of a `SkillConfig` row and choose the table in which its second
// column is looked up.
constexpr int kSkillKind = 1;
constexpr int kBuffKind = 2;
constexpr int kObtainColumns = 3;

const Configs::MercenaryStarConfigItem* StarRow(int quality) { return Configs::MercenaryStarConfig().Find(quality); }

/// The unlock item and count of a row: element 1 and 2 of its `ObtainType`. A short array is a table fault.
std::pair<int, int> UnlockCostOf(const Configs::MercenaryConfigItem& row) {
    if (row.ObtainType.Count() < kObtainColumns) {
        Log::LogError("MercenaryConfig {0}: ObtainType needs [kind, item, count], the mercenary cannot be unlocked",
                      row.ID);
        // Item 0 stands for no item: the unlock record then loads no picture, counts nothing as
        // held and lights no dot.
        return {0, 0};
    }
    return {row.ObtainType[1], row.ObtainType[2]};
}

void SortByOrder(std::vector<MercenaryData::RolePtr>& list) {
    // The sort is stable, so mercenaries with the same `Order` keep the sequence in which the
    // caller collected them.
    std::ranges::stable_sort(list, {}, [](const auto& role) { return role->GetSortIndex(); });
}

bool ContainsItem(const std::vector<MercenaryUpgradePropData>& costs, int itemId) {
    return std::ranges::any_of(costs, [itemId](const auto& cost) { return cost.GetPropID() == itemId; });
}

/// The current rows paired with the next step's rows of the same index.
std::vector<MercenaryPropertyPair> Pairs(const std::vector<MercenaryPropertyStruct>& now,
                                         const std::vector<MercenaryPropertyStruct>* next) {
    // The result is as long as the current list; extra rows in the next step are dropped. With 3
    // current rows and 2 next rows, the third pair has an empty second half.
    std::vector<MercenaryPropertyPair> pairs;
    for (size_t i = 0; i < now.size(); ++i) {
        MercenaryPropertyPair& pair = pairs.emplace_back();
        pair[0] = now[i];
        // A next step with fewer rows pairs the rest with none, as the top step does.
        if (next && i < next->size()) pair[1] = (*next)[i];
    }
    return pairs;
}

}  // namespace

// Ids below 1 mean that a row named no item, so they count as 0 without asking the player's data.
int SpendableCount(int itemId) { return itemId >= 1 ? LobbyPlayerDataManager::Instance().GetItemSpendable(itemId) : 0; }

// --- Small records ---

void MercenaryPropertyStruct::UpdateData(const std::string& newName, const std::string& valueText, float value) {
    // An empty name or text keeps the previous one, while the number is overwritten on every call,
    // even with 0.
    if (!newName.empty()) name = newName;
    if (!valueText.empty()) valStr = valueText;
    val = value;
}

// A row that names no unlock item (reported when read) has no picture to show.
MercenaryUnLockPropData::MercenaryUnLockPropData(int id, int count)
    : propID(id), maxCount(count), propData(id >= 1 ? PropHelper::getPropDataByID(id, 0) : std::nullopt) {}

std::string MercenaryUnLockPropData::GetIconPath() const { return propData ? propData->propIcon : ""; }

int MercenaryUnLockPropData::GetCurCount() const { return SpendableCount(propID); }

// A row without its count names no cost that could be held, so it is read as an empty row.
MercenaryUpgradePropData::MercenaryUpgradePropData(const Configs::Array<int>& entry, int roleID)
    : propData(entry.Count() >= 2 ? PropHelper::GetPropDataWithCfg(entry) : std::nullopt), belongRoleID(roleID) {}

int MercenaryUpgradePropData::GetPropID() const { return propData ? propData->propID : 0; }

// An entry that could not be read falls back to quality 1 here, while its id and count fall back
// to 0.
int MercenaryUpgradePropData::GetQuality() const { return propData ? propData->quality : 1; }

int MercenaryUpgradePropData::GetNeedCount() const { return propData ? propData->count : 0; }

std::string MercenaryUpgradePropData::GetIconPath() const { return propData ? propData->propIcon : ""; }

std::string MercenaryUpgradePropData::GetDesc() const { return propData ? propData->propDesc : ""; }

// An unread entry has id 0, which `SpendableCount` answers with 0.
int MercenaryUpgradePropData::GetCurCount() const { return SpendableCount(GetPropID()); }

MercenaryRolePropData::MercenaryRolePropData(int roleID)
    : RoleID(roleID), cfg(Configs::MercenaryConfig().Find(roleID)) {}

void MercenaryRolePropData::SetQuality(int value) {
    // The star row is looked up once here and kept, so quality and row change together. An unknown
    // quality leaves a null row, and the getters that use it then return empty texts.
    quality = value;
    qualityCfg = StarRow(value);
}

std::string MercenaryRolePropData::GetName() const { return cfg ? cfg->NameKey : ""; }

std::string MercenaryRolePropData::GetIconPath() const { return cfg ? cfg->MercenaryIcon : ""; }

std::string MercenaryRolePropData::GetWholeBodyPicPath() const { return cfg ? cfg->MercenaryShowIcon : ""; }

std::string MercenaryRolePropData::GetQualityName() const { return qualityCfg ? qualityCfg->StarName : ""; }

std::string MercenaryRolePropData::GetQualityBgPath() const { return qualityCfg ? qualityCfg->StarNamePath : ""; }

std::string MercenaryRolePropData::GetRoleFramePath() const { return qualityCfg ? qualityCfg->CharStarPath : ""; }

MercenaryRoleSkillDataCell::MercenaryRoleSkillDataCell(const Configs::Array<int>& row, bool isBuffRow)
    : skillID(row.ValueOr(1, 0)) {
    // The two kinds of row share the second column as id but differ in the first. A buff row is
    // [quality, buff], so {3, 12} is buff 12, tied to quality 3; a skill row is [kind, id], so {2,
    // 12} is also buff 12 but keeps the default quality. A skill row of another kind fills in no
    // texts.
    if (isBuffRow) {
        quality = row.ValueOr(0, 1);
        UpdateWithSkillBuffCfg(skillID);
    } else if (const int kind = row.ValueOr(0, 0); kind == kSkillKind) {
        UpdateWithSkillBaseCfg(skillID);
    } else if (kind == kBuffKind) {
        UpdateWithSkillBuffCfg(skillID);
    }
    // This comes last because a buff row sets the quality above, and the frame and quality name
    // are read from this row.
    qualityCfg = StarRow(quality);
}

// Both take the id and look the row up themselves: a missing row leaves the texts empty.
void MercenaryRoleSkillDataCell::UpdateWithSkillBaseCfg(int skillId) {
    const auto* row = Configs::MercenarySkillBase().Find(skillId);
    if (!row) return;
    skillName = row->NameKey;
    skillDesc = row->SkillDesc;
    iconPath = row->Icon;
}

void MercenaryRoleSkillDataCell::UpdateWithSkillBuffCfg(int buffId) {
    const auto* row = Configs::MercenaryBattleSkillBuff().Find(buffId);
    if (!row) return;
    skillName = row->BuffSkillName;
    skillDesc = row->Desc;
    iconPath = row->Icon;
}

std::string MercenaryRoleSkillDataCell::GetIconPath() const { return IconAddress(iconPath); }

std::string MercenaryRoleSkillDataCell::GetSkillFramePath() const {
    return qualityCfg ? qualityCfg->SkillStarPath : "";
}

std::string MercenaryRoleSkillDataCell::GetQualityName() const { return qualityCfg ? qualityCfg->StarName : ""; }

std::string MercenaryRoleSkillDataCell::GetQualityBgPath() const { return qualityCfg ? qualityCfg->StarNamePath : ""; }

// --- Upgrade records ---

MercenaryUpgradePanelBaseData::MercenaryUpgradePanelBaseData(int id) : propID(id) { InitCfg(); }

void MercenaryUpgradePanelBaseData::InitCfg() { propCfg = Configs::MercenaryConfig().Find(propID); }

// The role is looked up through the manager on each call instead of being kept, so the answer
// follows the current roster. A null role is read as locked by `GetIsUnlock`.
const MercenaryRoleData* MercenaryUpgradePanelBaseData::GetMercenaryRoleData() const {
    return MercenaryManager::Instance().GetRoleData(propID);
}

bool MercenaryUpgradePanelBaseData::GetIsUnlock() const {
    const MercenaryRoleData* role = GetMercenaryRoleData();
    return role && role->getIsUnlock();
}

void MercenaryUpgradePanelBaseData::UpdateRedDot() const {
    RedDotManager::setRedDotCount(GetRedDotID(), HasRedDot() ? 1 : 0);
}

bool MercenaryUpgradePanelBaseData::StepIsAffordable(bool hasNext,
                                                     const std::vector<MercenaryUpgradePropData>& costs) const {
    // A locked mercenary or one at its last step never lights the dot, whatever the player holds.
    // Past that test, each cost must be covered; an empty cost list passes, because `all_of` is
    // true for no elements.
    if (!GetIsUnlock() || !hasNext) return false;
    return std::ranges::all_of(costs, &MercenaryUpgradePropData::PropIsFull);
}

std::string MercenaryUpgradePanelBaseData::ChildRedDotID(const char* prefix) const {
    const std::string parent = RedDotID::equipView_mercenary_role + std::to_string(propID);
    const std::string id = prefix + std::to_string(propID);
    // Asking for the id also links it below the mercenary's own dot, so a count set on the
    // returned id has a parent to reach. The link from that parent up to the mercenary page is
    // made by `MercenaryRoleData::GetRedDotID`.
    RedDotManager::registerWithChild(parent, id);
    return id;
}

void MercenaryUpgradeLevelDataStruct::SetLevel(int value) {
    level = value;
    UpdateData();
}

void MercenaryUpgradeLevelDataStruct::UpdateData() {
    // The row must be found first, since both updates below read it. The table is keyed by the
    // level alone, so mercenaries of the same level share their costs and attack bonus.
    levelCfg = Configs::MercenaryLevelConfig().Find(level);
    UpdateUpgradePropDatas();
    UpdateAdditionData();
}

void MercenaryUpgradeLevelDataStruct::UpdateUpgradePropDatas() {
    // Clearing comes before the test, so a level without a row ends with no costs instead of those
    // of the previous level.
    upgradePropDatas.clear();
    if (!levelCfg) return;
    for (const auto& entry : levelCfg->LevelUpConsume) upgradePropDatas.emplace_back(entry, RoleID);
}

void MercenaryUpgradeLevelDataStruct::UpdateAdditionData() {
    // Without a row the attack line keeps what it showed.
    if (!levelCfg) return;
    // The list holds a single attack line that is rewritten in place. Its number is passed as 0
    // because the bonus is carried by the text, and the level pairs are not filtered by number as
    // the quality pairs are.
    if (additionData.empty()) additionData.emplace_back();
    additionData.front().UpdateData("攻击", Format("+{0}", levelCfg->AddAttackValue), 0);
}

bool MercenaryUpgradeLevelDataStruct::UpgradePropIsChange(int itemId) const {
    return ContainsItem(upgradePropDatas, itemId);
}

MercenaryUpgradeLevelPanelData::MercenaryUpgradeLevelPanelData(int id)
    : MercenaryUpgradePanelBaseData(id), curStatusData(id), nextStatusData(MercenaryUpgradeLevelDataStruct(id)) {}

void MercenaryUpgradeLevelPanelData::SetCurLevel(int level) {
    curLevel = level;
    curStatusData.SetLevel(level);
    // The next level exists only if the table has a row for it. If the last row is 50, level 49
    // gets a next record for 50, while level 50 drops it, which empties the right half of the
    // pairs and puts out the level dot.
    if (!Configs::MercenaryLevelConfig().Contains(level + 1)) {
        nextStatusData.reset();
        return;
    }
    // An earlier call may have dropped the next record, so it is made again before a level is set
    // on it.
    if (!nextStatusData) nextStatusData.emplace(propID);
    nextStatusData->SetLevel(level + 1);
}

const std::vector<MercenaryUpgradePropData>& MercenaryUpgradeLevelPanelData::GetUpgradePropDatas() const {
    // The price of a step stands in the row being left: going from level 4 to 5 costs what row 4
    // names.
    return curStatusData.GetUpgradePropDatas();
}

std::vector<MercenaryPropertyPair> MercenaryUpgradeLevelPanelData::GetAdditionDescList() const {
    return Pairs(curStatusData.GetAdditionData(), nextStatusData ? &nextStatusData->GetAdditionData() : nullptr);
}

std::string MercenaryUpgradeLevelPanelData::GetRedDotID() const {
    return ChildRedDotID(RedDotID::equipView_mercenary_role_upgrade_level);
}

bool MercenaryUpgradeLevelPanelData::HasRedDot() const {
    return StepIsAffordable(nextStatusData.has_value(), GetUpgradePropDatas());
}

MercenaryUpgradeQualityDataStruct::MercenaryUpgradeQualityDataStruct(int roleID)
    : rolePropData(roleID), RoleID(roleID), cfg(Configs::MercenaryConfig().Find(roleID)) {}

void MercenaryUpgradeQualityDataStruct::SetCurQuality(int value) {
    curQuality = value;
    UpdateData();
}

// Both rows are dereferenced unchecked, so the caller has to test `cfg` and `qualityCfg` first, as
// `UpdateData` does. The star row has three prices, and the mercenary's `QuailtyEnum` picks one;
// another value gives 0, which adds no cost entry.
int MercenaryUpgradeQualityDataStruct::StepCost() const {
    switch (cfg->QuailtyEnum) {
        case 1: return qualityCfg->StarUpConsume1;
        case 2: return qualityCfg->StarUpConsume2;
        case 3: return qualityCfg->StarUpConsume3;
        default: return 0;
    }
}

void MercenaryUpgradeQualityDataStruct::UpdateData() {
    // The star row has to be refreshed before anything else here, because the price, the inherited
    // attack and the attributes are all taken from it.
    qualityCfg = StarRow(curQuality);
    rolePropData.SetQuality(curQuality);
    upgradePropDatas.clear();
    if (cfg && qualityCfg) {
        if (const int count = StepCost(); count > 0) {
            // The star row gives only the count; the item is the mercenary's own `MaterialID`. The
            // pair is put in the [item, count] form that the cost record expects.
            upgradePropDatas.emplace_back(Configs::Array<int>{cfg->MaterialID, count}, RoleID);
        }
    }
    // Without a star row the inherited attack line keeps what it showed, unlike the costs and
    // attributes, which are emptied.
    if (qualityCfg) {
        if (extendAttackData.empty()) extendAttackData.emplace_back();
        // The table holds a fraction: 0.25 becomes 25 and is shown as "25%".
        const float share = qualityCfg->InheritAttackValue * 100;
        extendAttackData.front().UpdateData("继承主角攻击", Format("{0}%", share), share);
    }
    additionData.clear();
    if (!cfg || !qualityCfg) return;
    // The flat attack bonus comes first and is shown as it stands. The attributes after it are
    // fractions turned into percentages, and names and values are matched by index.
    additionData.push_back(GetPropertyStruct("攻击", ToText(qualityCfg->AddValue), qualityCfg->AddValue));
    for (int i = 0; i < cfg->AddAttrDesc.Count(); ++i) {
        // A star row with fewer values than the mercenary has attributes shows 0 rather than reading past its end.
        const float value = qualityCfg->AddAttrValue.ValueOr(i, 0) * 100;
        additionData.push_back(
            GetPropertyStruct(LanguageManager::Instance().GetText(cfg->AddAttrDesc[i]), ToText(value) + "%", value));
    }
}

bool MercenaryUpgradeQualityDataStruct::UpgradePropIsChange(int itemId) const {
    return ContainsItem(upgradePropDatas, itemId);
}

MercenaryPropertyStruct MercenaryUpgradeQualityDataStruct::GetPropertyStruct(const std::string& name,
                                                                             const std::string& valueText,
                                                                             float value) {
    MercenaryPropertyStruct row;
    row.UpdateData(name, valueText, value);
    return row;
}

MercenaryUpgradeQualityPanelData::MercenaryUpgradeQualityPanelData(int id)
    : MercenaryUpgradePanelBaseData(id), curStatusData(id), nextStatusData(MercenaryUpgradeQualityDataStruct(id)) {
    // The skill cells are built once, since they depend only on the mercenary's row. Whether each
    // is unlocked is settled by `SetCurQuality`, which the role calls in its own constructor.
    InitSkillData();
}

void MercenaryUpgradeQualityPanelData::InitSkillData() {
    // A mercenary without a row has no skills to list.
    if (!propCfg) return;
    for (const auto& row : propCfg->SkillConfig) skillData.emplace_back(row, false);
    for (const auto& row : propCfg->SkillBuffConfig) skillData.emplace_back(row, true);
}

void MercenaryUpgradeQualityPanelData::SetCurQuality(int quality) {
    // The quality is stored before the skills are updated at the end, because `UpdateSkillData`
    // compares against it.
    curQuality = quality;
    curStatusData.SetCurQuality(quality);
    if (StarRow(quality + 1)) {
        if (!nextStatusData) nextStatusData.emplace(propID);
        nextStatusData->SetCurQuality(quality + 1);
    } else {
        // No star row follows, so this is the top quality: the pairs lose their right half and the
        // quality dot stays off.
        nextStatusData.reset();
    }
    UpdateSkillData();
}

void MercenaryUpgradeQualityPanelData::UpdateSkillData() {
    // A cell opens at its own quality and stays open above it: at quality 3, cells of quality 1 to
    // 3 are unlocked and one of 4 is locked.
    for (auto& cell : skillData) cell.SetIsUnlock(curQuality >= cell.GetQuality());
}

const std::vector<MercenaryUpgradePropData>& MercenaryUpgradeQualityPanelData::GetUpgradePropDatas() const {
    return curStatusData.GetUpgradePropDatas();
}

std::vector<MercenaryPropertyPair> MercenaryUpgradeQualityPanelData::GetExtendAttackDescList() const {
    return Pairs(curStatusData.GetExtendAttackData(),
                 nextStatusData ? &nextStatusData->GetExtendAttackData() : nullptr);
}

std::vector<MercenaryPropertyPair> MercenaryUpgradeQualityPanelData::GetAdditionDescList() const {
    std::vector<MercenaryPropertyPair> pairs =
        Pairs(curStatusData.GetAdditionData(), nextStatusData ? &nextStatusData->GetAdditionData() : nullptr);
    if (!nextStatusData) return pairs;
    // Lines whose value at the next quality is 0 or less are left out, so a fraction of 0.05, held
    // as 5, stays and one of 0 goes. A pair without a next half is kept, and at the top quality
    // the whole list was returned above.
    std::erase_if(pairs, [](const MercenaryPropertyPair& pair) { return pair[1] && pair[1]->GetVal() <= 0; });
    return pairs;
}

std::string MercenaryUpgradeQualityPanelData::GetRedDotID() const {
    return ChildRedDotID(RedDotID::equipView_mercenary_role_upgrade_quality);
}

bool MercenaryUpgradeQualityPanelData::HasRedDot() const {
    // Only the mercenary's own fragments count here, not the common ones.
    return StepIsAffordable(nextStatusData.has_value(), GetUpgradePropDatas());
}

// --- Unlock ---

MercenaryUnLockPanelData::MercenaryUnLockPanelData(const MercenaryRoleData& role)
    : unLockPropData(std::make_from_tuple<MercenaryUnLockPropData>(UnlockCostOf(role.GetCfg()))), roleData(&role) {}

int MercenaryUnLockPanelData::GetRoleID() const { return roleData->GetRoleID(); }

const std::vector<MercenaryPropertyStruct>& MercenaryUnLockPanelData::GetExtendAttackData() const {
    // The unlock window has no attribute lines of its own: it shows those of the role's quality
    // record. The reference points into the role, so it must not outlive it.
    return roleData->GetQualityPanelData().GetCurStatusData().GetExtendAttackData();
}

const std::vector<MercenaryPropertyStruct>& MercenaryUnLockPanelData::GetAdditionData() const {
    return roleData->GetQualityPanelData().GetCurStatusData().GetAdditionData();
}

const std::vector<MercenaryRoleSkillDataCell>& MercenaryUnLockPanelData::GetSkillData() const {
    return roleData->GetQualityPanelData().GetSkillData();
}

bool MercenaryUnLockPanelData::HasRedDot() const {
    // A row that names no unlock item (reported when read) offers nothing to collect, so it lights no dot.
    if (roleData->getIsUnlock() || unLockPropData.GetUnlockPropID() < 1) return false;
    // Reaching the needed count exactly is enough: with 30 needed, 29 held gives no dot and 30
    // gives one.
    return unLockPropData.GetCurCount() >= unLockPropData.GetNeedCount();
}

std::string MercenaryUnLockPanelData::GetRedDotID() const {
    // Asking the role for its id also links that dot below the mercenary page, so the whole chain
    // exists once the unlock dot is linked under it.
    const std::string parent = roleData->GetRedDotID();
    const std::string id = RedDotID::equipView_mercenary_role_unlock + std::to_string(GetRoleID());
    RedDotManager::registerWithChild(parent, id);
    return id;
}

void MercenaryUnLockPanelData::UpdateRedDot() const {
    RedDotManager::setRedDotCount(GetRedDotID(), HasRedDot() ? 1 : 0);
}

// --- One mercenary ---

MercenaryRoleData::MercenaryRoleData(const Configs::MercenaryConfigItem& row)
    : propID(row.ID),
      cfg(&row),
      upgradeQualityPanelData(row.ID),
      upgradeLevelPanelData(row.ID),
      unLockPanelData(*this),
      // A mercenary not yet reported stands at the quality it starts with, as its quality record does.
      quality(row.Quailty) {
    // Until the server reports the mercenary, its panels show level 1 and the starting quality.
    // The unlock record made above keeps a pointer to this role, so a role must stay at one
    // address; the roster therefore holds it through a shared pointer.
    upgradeLevelPanelData.SetCurLevel(1);
    upgradeQualityPanelData.SetCurQuality(row.Quailty);
}

void MercenaryRoleData::UpdateWithInfo(const md::MercenaryData* info) {
    // Having a record is what makes a mercenary unlocked. Null changes nothing, and this method
    // never locks one again; only a rebuilt roster starts from locked.
    if (!info) return;
    isUnlock = true;
    level = info->level();
    quality = info->quality();
    upgradeQualityPanelData.SetCurQuality(quality);
    upgradeLevelPanelData.SetCurLevel(level);
}

int MercenaryRoleData::GetSortIndex() const { return cfg->Order; }

std::vector<MercenaryUpgradePanelBaseData*> MercenaryRoleData::GetPanelDataList() {
    // The pointers lead to members of this role, so they are valid only as long as the role is.
    // Quality comes before level.
    return {&upgradeQualityPanelData, &upgradeLevelPanelData};
}

bool MercenaryRoleData::UpgradePropIsChange(int itemId) const {
    // The current costs of both upgrades are checked, but not the unlock item.
    return upgradeQualityPanelData.UpgradePropIsChange(itemId) || upgradeLevelPanelData.UpgradePropIsChange(itemId);
}

std::string MercenaryRoleData::GetRedDotID() const {
    const std::string id = RedDotID::equipView_mercenary_role + std::to_string(propID);
    RedDotManager::registerWithChild(RedDotID::equipView_mercenary, id);
    return id;
}

void MercenaryRoleData::UpdateRedDot() const {
    // Called for its side effect: it links this mercenary's dot to the page, which the two upgrade
    // records do not do themselves, before any count is set below it.
    GetRedDotID();
    upgradeQualityPanelData.UpdateRedDot();
    upgradeLevelPanelData.UpdateRedDot();
    unLockPanelData.UpdateRedDot();
}

// --- Roster ---

void MercenaryData::InitData() {
    // The lists share ownership of the roles, so all of them are emptied along with the roster;
    // otherwise they would go on showing records that no update reaches.
    roleDic.clear();
    allRoleList.clear();
    unLockRoleList.clear();
    curEquipRoleList.clear();
    for (const auto& row : Configs::MercenaryConfig()) {
        auto role = std::make_shared<MercenaryRoleData>(row);
        // Only open mercenaries enter the roster. The record is built before this test, so a short
        // `ObtainType` is logged for a closed row too.
        if (row.IsOpen == 1) roleDic.emplace(row.ID, std::move(role));
    }
}

void MercenaryData::UpdateDataWithInfo(const md::UserMercenaryData* info) {
    // Null data or an empty map leaves roles, equipped flags and lists as they were; it does not
    // clear them.
    if (!info || info->mercenarydatamap().empty()) return;
    for (const auto& entry : info->mercenarydatamap()) UpdateRoleWithInfo(entry.value());
    const auto& equipped = info->equipidlist();
    // The flag is written for the whole roster, so a mercenary missing from the new list loses it.
    // This must come before the lists are rebuilt, as the line-up is collected from these flags.
    for (const auto& [id, role] : roleDic) role->setIsEquip(std::ranges::find(equipped, id) != equipped.end());
    UpdateUnLockList();
    UpdateEquipRoleList();
    UpdateShowList();
}

void MercenaryData::UpdateRoleWithInfo(const md::MercenaryData& info) {
    // A record whose id is not in the roster is skipped.
    if (MercenaryRoleData* role = GetRoleData(info.id())) role->UpdateWithInfo(&info);
}

void MercenaryData::UpdateShowList() {
    // The list is emptied first, so it stays empty if no list of open mercenaries is available
    // below.
    allRoleList = {};
    const auto* filterRow = Configs::GlobalBaseConfig().Find(kHideUnobtainableRow);
    // The filter is a table switch: it works only if the row exists and holds 1, otherwise locked
    // mercenaries are listed whether or not they can be had.
    const bool filter = filterRow && filterRow->IntPara == 1;
    const std::vector<int>* open = FuncUnlockManager::Instance().GetNowConfigDataList(md::CONFIG_NAME_MERCENARY);
    if (!open) return;
    for (const auto& row : Configs::MercenaryConfig()) {
        if (std::ranges::find(*open, row.ID) == open->end()) continue;
        const auto found = roleDic.find(row.ID);
        // A mercenary that is open for the player but not in the roster gets a record made just
        // for this list. It is locked and at its starting state, and a new one is made at each
        // rebuild.
        RolePtr entry = found != roleDic.end() ? found->second : std::make_shared<MercenaryRoleData>(row);
        if (filter && !entry->getIsUnlock()) {
            if (row.ObtainType.empty()) continue;
            // A mercenary that a turntable offers as its big reward can be had, so it stays in the list.
            const int item = row.ObtainType.ValueOr(1, 0);
            // With the filter on, a locked mercenary needs at least one of its unlock item in hand
            // or a turntable that offers it. Holding 1 of 30 is enough to be listed, though not to
            // light the unlock dot.
            if (SpendableCount(item) < 1 && !LuckyTurntableManager::Instance().CheckHasDataByItemId(item)) continue;
        }
        allRoleList.push_back(std::move(entry));
    }
    SortByOrder(allRoleList);
}

void MercenaryData::UpdateUnLockList() {
    // Rebuilt in full from the role flags, so it has to run after the roles were updated.
    unLockRoleList.clear();
    for (const auto& [id, role] : roleDic) {
        if (role->getIsUnlock()) unLockRoleList.push_back(role);
    }
    SortByOrder(unLockRoleList);
}

void MercenaryData::UpdateEquipRoleList() {
    curEquipRoleList.clear();
    for (const auto& [id, role] : roleDic) {
        if (role->getIsEquip()) curEquipRoleList.push_back(role);
    }
    SortByOrder(curEquipRoleList);
}

MercenaryRoleData* MercenaryData::GetRoleData(int id) const {
    // The roster keeps ownership, and null means that the id is not in it. Do not hold the pointer
    // across `InitData`, which drops the roles.
    const auto found = roleDic.find(id);
    return found == roleDic.end() ? nullptr : found->second.get();
}

std::vector<int> MercenaryData::GetCurEquipRoleIDList() const {
    std::vector<int> ids;
    for (const auto& role : curEquipRoleList) ids.push_back(role->GetRoleID());
    return ids;
}

void MercenaryData::TrySetRoleEquipStatus(int id, bool equip) {
    // An id outside the roster changes no one, yet the line-up is still rebuilt and announced.
    MercenaryRoleData* role = GetRoleData(id);
    // Removal is tested first, so it works with a full line-up. The limit is measured on the list
    // and not on the flags, which is why the list is rebuilt after each change. With two equipped,
    // a request to equip shows the tip and sets no flag.
    if (role && !equip) {
        role->setIsEquip(false);
    } else if (role && std::ssize(curEquipRoleList) >= kMaxLineUp) {
        ViewHelper::showTipView(LanguageManager::Instance().GetText(kLineUpFullText));
    } else if (role) {
        role->setIsEquip(true);
    }
    UpdateEquipRoleList();
    // Fired after the rebuild, so that a listener reading the line-up gets the new one.
    EventDispatcher::Fire(kMercenaryEquipRoleListUpdate);
}

bool MercenaryData::GetIsCanUnlock() const {
    // One collectable mercenary is enough. Those already unlocked or without an unlock item never
    // count, since `HasRedDot` turns them down.
    return std::ranges::any_of(roleDic,
                               [](const auto& entry) { return entry.second->GetUnLockPanelData().HasRedDot(); });
}

}  // namespace wk
