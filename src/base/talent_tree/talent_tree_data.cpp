/*
 * Joins the talent records sent by the server with the rows of the talent tables, and answers what
 * a talent needs, costs and grants. Records are stored first by `UpdateItemWithInfo`;
 * `ClassifyItemData` then sorts them into tabs and floors and links prerequisites to dependents.
 * `UpdateTalentEffectDic` must follow, because it sums effects through the tabs. Tree and tabs
 * share the same talent objects, so a new record shows in both at once, while the effect sums wait
 * for the next rebuild. Research times read those sums back through `TalentTreeManager`.
 */
#include "base/talent_tree/talent_tree_data.h"

#include <algorithm>
#include <cmath>

#include "base/home_base/home_base_build_data.h"
#include "base/home_base/home_base_enums.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "core/util/math_util.h"
#include "core/util/time_utils.h"
#include "net/login/server_manager.h"

namespace wk {
namespace {

constexpr int kUnlockTipText = 39004;
// Titles by talent type, counted from 1: `TalentTreePanelData::GetName` reads the entry at type -
// 1.
constexpr int kTabNames[] = {39001, 39002, 39003};
// The first number of an unlock condition. It tells whether the id that follows is a talent's or a
// building's; the third number is the level needed.
enum ConditionKind { kTalentCondition = 1, kBuildingCondition = 2 };

std::string Text(int key, const std::vector<std::string>& args = {}) {
    return LanguageManager::Instance().GetText(key, args);
}

}  // namespace

// --- One effect ---

TalentTreePropertyStruct::TalentTreePropertyStruct(int id, float value) : ID(id), val(value) {
    // An id without a table row still gives a usable object: it keeps its id and value, and
    // `GetDesc` returns an empty text.
    cfg = Configs::TalentEffect().Find(id);
    if (cfg) {
        valType = static_cast<TalentTreePropertyValueType>(cfg->ValueType);
    } else {
        Log::LogError("TalentEffect 配置表 缺少配置， ID: {0}", id);
    }
}

// The value for calculations. Type2 and Type4 come out negative whatever sign the table uses, and
// Type3 and Type4 turn percent into a fraction: 15 gives 0.15 as Type3 and -0.15 as Type4.
float TalentTreePropertyStruct::GetRealVal() const {
    switch (valType) {
        case TalentTreePropertyValueType::Type1: return val;
        case TalentTreePropertyValueType::Type2: return -std::fabs(val);
        case TalentTreePropertyValueType::Type3: return val * 0.01f;
        case TalentTreePropertyValueType::Type4: return -std::fabs(val * 0.01f);
        default: return 0;
    }
}

// The text keeps percents as the table writes them: 15 of Type3 reads "+15%", where `GetRealVal`
// gives 0.15. Type2 drops the value's own sign before adding the minus, so -5 does not read "--5".
std::string TalentTreePropertyStruct::GetValStr() const {
    switch (valType) {
        case TalentTreePropertyValueType::Type1: return "+" + ToText(val);
        case TalentTreePropertyValueType::Type2: return "-" + ToText(std::fabs(val));
        case TalentTreePropertyValueType::Type3: return "+" + ToText(val) + "%";
        case TalentTreePropertyValueType::Type4: return "+" + ToText(std::fabs(val)) + "%";
        default: return {};
    }
}

std::string TalentTreePropertyStruct::GetDesc() const { return cfg ? Text(cfg->EffectName) : std::string(); }

// --- Table side of a talent ---

std::string TalentTreeCfgDataCell::GetName() const { return Text(cfg.TalentName); }
std::string TalentTreeCfgDataCell::GetDesc() const { return Text(cfg.TalentEffectDesc); }

const Configs::TalentLevelItem* TalentTreeCfgDataCell::GetLevelCfg(int level) const {
    return Configs::TalentLevel().FindIf([&](const auto& row) { return row.TalentID == ID && row.Level == level; });
}

// `level` is the level to be reached, so callers pass the current one plus 1. A level without a
// row and a level that costs nothing both give nullopt.
std::optional<std::vector<PropData>> TalentTreeCfgDataCell::GetUpgradeConsume(int level) const {
    const auto* row = GetLevelCfg(level);
    if (!row || row->ItemConsume.empty()) return std::nullopt;
    return PropHelper::GetPropDatasWithCfgs(row->ItemConsume);
}

const std::vector<TalentTreePropertyStruct>& TalentTreeCfgDataCell::GetpropertyEffect(int level) const {
    // Results are kept by level. `GetUpgradeTipStrList` holds the reference for one level while it
    // asks for the next, so the cache must not move its entries when it grows.
    const auto cached = propertyEffectDic.find(level);
    if (cached != propertyEffectDic.end()) return cached->second;
    std::vector<TalentTreePropertyStruct> effects;
    // Level 0 borrows the row of level 1 for its effect ids and sets the values to 0. A row entry
    // {7, 5} thus gives effect 7 with value 0 at level 0 and 5 at level 1, so an untrained talent
    // can still name its effects.
    if (const auto* row = GetLevelCfg(std::max(level, 1))) {
        for (const auto& entry : row->TalentEffect) {
            // An entry that names no value grants nothing, rather than reading past its end.
            if (entry.size() < 2) continue;
            effects.emplace_back(static_cast<int>(entry[0]), level >= 1 ? entry[1] : 0.0f);
        }
    }
    // A level without a row is stored too, as an empty list, and is not searched for again.
    return propertyEffectDic.emplace(level, std::move(effects)).first->second;
}

int TalentTreeCfgDataCell::GetUpgradeTimeConsume(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? GetUpgradeTimeConsumeForTalentTreeVal(row->TimeConsume) : 0;
}

int TalentTreeCfgDataCell::GetUpgradeTimeConsumeForTalentTreeVal(int seconds) {
    const float research = TalentTreeManager::Instance().data.GetTalentEffectVal(Configs::TALENT_EFFECT_RESEARCH_SPEED);
    float building = 0;
    // Without a talent-tree building on the map only the talents shorten research.
    const auto& base = MainHomeBasePanelManager::Instance().data;
    if (const auto* item = base.GetTopLevelMapItemDataByBuildID(ToId(BaseBuildTypeEnum::TalentTree))) {
        // A position holding the building always has its kind; the test only spares a read through null.
        if (const auto* kind = item->GetBuildData()) building = kind->GetEffectDes1Val(item->GetLevel());
    }
    // The talents' part is already a fraction, the building's is in percent. The two add up rather
    // than multiply: with -0.1 from talents and 20 from the building the factor is 0.9 - 0.2 =
    // 0.7, and 1000 seconds become 700.
    const float factor = (research + 1.0f) + building * -0.01f;
    return static_cast<int>(MathUtil::NumberRound(factor * static_cast<float>(seconds), 0));
}

std::string TalentTreeCfgDataCell::GetUpgradeTimeConsumeStr(int level) const {
    return TimeUtils::FormatSecondToHHMMSS(GetUpgradeTimeConsume(level));
}

const std::vector<std::pair<int, int>>& TalentTreeCfgDataCell::GetUnlockTalentIDList() const {
    if (unlockTalentIDList) return *unlockTalentIDList;
    // Set before the loop, so that a talent without prerequisites counts as built and is not
    // parsed at each call.
    unlockTalentIDList.emplace();
    // An entry {1, 205, 3} becomes the pair (205, 3): talent 205 at level 3. Building conditions
    // are left out here and appear only among the tips.
    for (const auto& entry : cfg.UnlockCondition) {
        // A condition without its talent and level names no prerequisite, rather than reading past its end.
        if (entry.size() >= 3 && entry[0] == kTalentCondition) unlockTalentIDList->emplace_back(entry[1], entry[2]);
    }
    return *unlockTalentIDList;
}

// `level` is the level this talent must reach for `talentId`. Nothing here filters duplicates, so
// the links have to be cleared before they are filled again.
void TalentTreeCfgDataCell::AddControlOther(int level, int talentId) {
    controlOtherTalentIDList[level].push_back(talentId);
}

const std::vector<std::string>& TalentTreeCfgDataCell::GetUnlockTipList() const {
    if (unlockTipList) return *unlockTipList;
    std::vector<std::string>& tips = unlockTipList.emplace();
    // Each condition gives one tip, in table order. A kind other than the two known ones, or an id
    // not found in the talent table, still gives its tip, with an empty name.
    for (const auto& entry : cfg.UnlockCondition) {
        const int kind = entry.ValueOr(0, 0), id = entry.ValueOr(1, 0), level = entry.ValueOr(2, 0);
        // Names come from the tables, so a tip still names a talent or building that the player does not have yet.
        std::string name;
        if (kind == kTalentCondition) {
            if (const auto* row = Configs::TalentTree().Find(id)) name = Text(row->TalentName);
        } else if (kind == kBuildingCondition) {
            name = MainHomeBasePanelManager::GetBuildName(id);
        }
        tips.push_back(Text(kUnlockTipText, {name, ToText(level)}));
    }
    return tips;
}

// --- One talent ---
// A talent the tables do not know has no table side: it has no name, icon, floor, cost, effects or links.

void TalentTreeItemData::UpdateWithInfo(const md::CityTalent& record) {
    ID = record.id();
    // The table side is made once and outlives later records, which keeps its cached lists and its
    // links. While the id has no row, each new record looks it up and logs again.
    if (!cfgData) {
        if (const auto* row = Configs::TalentTree().Find(ID)) {
            cfgData = std::make_unique<TalentTreeCfgDataCell>(*row);
        } else {
            Log::LogError("后台发过来的天赋ID 在 TalentTree表没有，ID： {0}", ID);
        }
    }
    curLevel = record.level();
    maxLevel = record.maxlevel();
    upgradeEndTime = record.upgradeendtime();
    isUnlock = record.isunlock();
    talentType = record.type();
}

std::string TalentTreeItemData::GetLevelStr() const { return Format("{0}/{1}", curLevel, maxLevel); }

// The order of the tests decides: a locked talent is Lock whatever its level, and a talent at its
// top level is not UpgradeIng even with an end time set. An end time that has passed still counts
// as UpgradeIng until a record replaces it.
TalentTreeItemDataStatus TalentTreeItemData::GetCurStatus() const {
    if (!isUnlock) return TalentTreeItemDataStatus::Lock;
    if (IsTopLevel()) return TalentTreeItemDataStatus::TopLevel;
    if (upgradeEndTime > 0) return TalentTreeItemDataStatus::UpgradeIng;
    return TalentTreeItemDataStatus::CanUpgrade;
}

// Negative once the end time has passed, and far below zero when the end time is 0, so it means
// something only while an upgrade runs.
int64_t TalentTreeItemData::GetHandleLeftTime() const { return upgradeEndTime - ServerManager::ServerTime(); }

std::string TalentTreeItemData::GetHandleLeftTimeStr() const {
    return TimeUtils::FormatSecondToHHMMSS(GetHandleLeftTime());
}

std::string TalentTreeItemData::GetUpgradeTimeConsumeStr() const {
    return cfgData ? cfgData->GetUpgradeTimeConsumeStr(curLevel + 1) : TimeUtils::FormatSecondToHHMMSS(0);
}

std::optional<std::vector<PropData>> TalentTreeItemData::GetUpgradeConsume() const {
    return cfgData ? cfgData->GetUpgradeConsume(curLevel + 1) : std::nullopt;
}

std::vector<TalentTreePropertyStruct> TalentTreeItemData::GetCurPropertyEffect() const {
    return cfgData ? cfgData->GetpropertyEffect(curLevel) : std::vector<TalentTreePropertyStruct>();
}

std::vector<std::string> TalentTreeItemData::GetUnlockTipList() const {
    return cfgData ? cfgData->GetUnlockTipList() : std::vector<std::string>();
}

// The first row holds the level headings, and each further row one effect. Below the top level a
// row has a second column for the next level: at level 2 the headings are 等级2 and 等级3.
std::vector<std::vector<std::string>> TalentTreeItemData::GetUpgradeTipStrList() const {
    const bool top = IsTopLevel();
    std::vector<std::vector<std::string>> rows;
    rows.push_back({Format("等级{0}", curLevel)});
    if (!top) rows.back().push_back(Format("等级{0}", curLevel + 1));
    if (!cfgData) return rows;
    const auto& now = cfgData->GetpropertyEffect(curLevel);
    const auto& next = cfgData->GetpropertyEffect(curLevel + 1);
    // The two levels are paired by position, not by effect id, so the table has to list a talent's
    // effects in the same order at each level.
    for (size_t i = 0; i < now.size(); ++i) {
        rows.push_back({now[i].GetDesc() + now[i].GetValStr()});
        // A next level that lists fewer effects leaves the row without its next column, rather than reading past.
        if (!top && i < next.size()) rows.back().push_back(next[i].GetDesc() + next[i].GetValStr());
    }
    return rows;
}

// One prerequisite talent at its needed level is enough. Building conditions are not considered, a
// talent absent from the tree does not count, and a talent without prerequisites gives false.
bool TalentTreeItemData::DependentHasOneUnlock() const {
    if (!cfgData) return false;
    const auto& tree = TalentTreeManager::Instance().data;
    return std::ranges::any_of(cfgData->GetUnlockTalentIDList(), [&](const auto& need) {
        const auto talent = tree.GetItemData(need.first);
        return talent && talent->GetCurLevel() >= need.second;
    });
}

// True once this talent's own level reaches the lowest level that a dependent asks for. The links
// come from `ParseItemDataDependent`, so before the first classification the answer is false.
bool TalentTreeItemData::ControlOtherHasOneUnlock() const {
    if (!cfgData) return false;
    return std::ranges::any_of(cfgData->GetControlOtherTalentIDList(),
                               [&](const auto& entry) { return curLevel >= entry.first; });
}

// --- A tab ---

void TalentTreePanelData::AddItemData(const TalentPtr& item) {
    if (!itemDataDic.contains(item->GetID())) itemDataDic.emplace(item->GetID(), item);
}

void TalentTreePanelData::ParseFloor() {
    // The ordered map puts the floors in ascending order. Empty floors leave no gap: talents on
    // floors 1 and 3 give lists at index 0 and 1, so an index is not a floor number.
    std::map<int, std::vector<TalentPtr>> floors;
    for (const auto& [id, item] : itemDataDic) floors[item->GetFloor()].push_back(item);
    itemDataList.clear();
    for (auto& [floor, items] : floors) itemDataList.push_back(std::move(items));
}

std::vector<TalentTreePropertyStruct> TalentTreePanelData::GetAllProperty() const {
    std::vector<TalentTreePropertyStruct> sums;
    for (const auto& [id, item] : itemDataDic) {
        for (const auto& effect : item->GetCurPropertyEffect()) {
            // Raw values are summed, and the conversion waits for `GetRealVal` on the sum: 5 and
            // 10 of Type3 add up to 15, which then reads as 0.15. Effects keep the order in which
            // they are first met.
            auto sum = std::ranges::find(sums, effect.GetID(), &TalentTreePropertyStruct::GetID);
            // Growing the vector can invalidate iterators, so `sum` is taken anew from what
            // `insert` returns.
            if (sum == sums.end()) sum = sums.insert(sums.end(), TalentTreePropertyStruct(effect.GetID(), 0));
            sum->AddVal(effect.GetVal());
        }
    }
    return sums;
}

std::string TalentTreePanelData::GetName() const {
    const int index = static_cast<int>(type) - 1;
    return index >= 0 && index < 3 ? Text(kTabNames[index]) : std::string();
}

// --- The tree ---

void TalentTreeData::UpdateItemWithInfo(const md::CityTalent& record) {
    // A known talent is updated in place, never replaced, because the tabs hold the same object.
    auto found = itemDataDic.find(record.id());
    if (found == itemDataDic.end())
        found = itemDataDic.emplace(record.id(), std::make_shared<TalentTreeItemData>()).first;
    found->second->UpdateWithInfo(record);
}

void TalentTreeData::ClassifyItemData() {
    // Talents the server adds later are placed, linked and counted too, rather than left out until the next start.
    if (isClassify && classified == itemDataDic.size()) return;
    isClassify = true;
    classified = itemDataDic.size();
    // The tabs are made anew below, so their selection is saved by type first. A type that had no
    // tab before reads false from the map. Tab pointers taken before this rebuild no longer belong
    // to the tree.
    std::map<int, bool> selected;
    for (const auto& tab : panelDataList) selected[tab->GetTalentType()] = tab->GetIsSelected();
    panelDataDic.clear();
    panelDataList.clear();
    for (const auto& [id, item] : itemDataDic) {
        auto tab = panelDataDic.find(item->GetTalentType());
        if (tab == panelDataDic.end()) {
            tab = panelDataDic
                      .emplace(item->GetTalentType(), std::make_shared<TalentTreePanelData>(item->GetTalentType()))
                      .first;
            tab->second->SetIsSelected(selected[item->GetTalentType()]);
            panelDataList.push_back(tab->second);
        }
        tab->second->AddItemData(item);
    }
    std::ranges::stable_sort(panelDataList, {}, &TalentTreePanelData::GetTalentType);
    // Floors and links wait until all talents are placed: a floor list is built from the tab's
    // full set, and a link needs both of its talents in the tree.
    for (const auto& tab : panelDataList) tab->ParseFloor();
    ParseItemDataDependent();
}

void TalentTreeData::ParseItemDataDependent() {
    // Turns the prerequisites around, as talent, then level, then dependents. If talent 12 needs
    // talent 5 at level 3, `dependents[5][3]` holds 12, and talent 5 learns that its level 3
    // matters to 12.
    std::map<int, std::map<int, std::vector<int>>> dependents;
    for (const auto& [id, item] : itemDataDic) {
        const auto* cell = item->GetCfgData();
        // A talent without a table row names no prerequisites and can record no dependents.
        if (!cell) continue;
        for (const auto& [talent, level] : cell->GetUnlockTalentIDList()) {
            if (itemDataDic.contains(talent)) dependents[talent][level].push_back(id);
        }
    }
    for (const auto& [id, item] : itemDataDic) {
        auto* cell = item->GetCfgData();
        if (!cell) continue;
        // The table side survives a new classification, so without this the old links would stay
        // and be added a second time.
        cell->ClearControlOther();
        for (const auto& [level, others] : dependents[id]) {
            for (const int other : others) cell->AddControlOther(level, other);
        }
    }
}

void TalentTreeData::UpdateTalentEffectDic() {
    // Starting from nothing lets this run after any change of level without counting twice. An
    // effect granted on several tabs becomes one sum, and talents not yet placed in a tab are not
    // counted.
    talentEffectDic.clear();
    for (const auto& [type, tab] : panelDataDic) {
        for (const auto& sum : tab->GetAllProperty()) {
            auto found = talentEffectDic.find(sum.GetID());
            if (found == talentEffectDic.end())
                found = talentEffectDic.emplace(sum.GetID(), TalentTreePropertyStruct(sum.GetID(), 0)).first;
            found->second.AddVal(sum.GetVal());
        }
    }
}

TalentPtr TalentTreeData::GetItemData(int id) const {
    const auto found = itemDataDic.find(id);
    return found != itemDataDic.end() ? found->second : nullptr;
}

TalentTabPtr TalentTreeData::GetPanelData(md::CITY_TALENT_TYPE type) const {
    const auto found = panelDataDic.find(type);
    return found != panelDataDic.end() ? found->second : nullptr;
}

void TalentTreeData::SetPanelIsSelected(md::CITY_TALENT_TYPE type) {
    // Selecting one tab deselects the others; a type that has no tab leaves none selected.
    for (const auto& tab : panelDataList) tab->SetIsSelected(tab->GetTalentType() == type);
}

OrderedMap<md::CITY_TALENT_TYPE, std::vector<TalentTreePropertyStruct>> TalentTreeData::GetAllAddPropertyOverViewDic()
    const {
    OrderedMap<md::CITY_TALENT_TYPE, std::vector<TalentTreePropertyStruct>> sums;
    // Summed from the current levels at each call, so the overview can be ahead of
    // `GetTalentEffectVal` until `UpdateTalentEffectDic` runs again.
    for (const auto& [type, tab] : panelDataDic) sums.emplace(type, tab->GetAllProperty());
    return sums;
}

// Gives the converted sum, or 0 for an effect that no counted talent grants. For research time
// that 0 leaves the talents' part of the factor at 1.
float TalentTreeData::GetTalentEffectVal(int effectId) const {
    const auto found = talentEffectDic.find(effectId);
    return found != talentEffectDic.end() ? found->second.GetRealVal() : 0;
}

}  // namespace wk
