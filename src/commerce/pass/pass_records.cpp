/*
 * Groups the rows of the pass tables into look-ups and builds level, reward and gear records from
 * them. Each look-up lives in a function-local static and gives out pointers into itself, or null
 * for an unknown key. PassLevelData asks for the gears of its type or group and makes one cell a
 * gear; the cell then finds its own level row by a composed id. Tables supply only prices, rewards
 * and texts: status and ownership start as disabled and unbought, and change through
 * UpdateRewardStatu.
 */
#include "commerce/pass/pass_records.h"

#include <algorithm>
#include <map>

#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "engine/base/error.h"

namespace wk {
namespace {

// With this buy type the first number of an activity gear's activation is a recharge id, not an
// item.
constexpr int kBuyTypeRecharge = 3;
constexpr int kBuyTypeItem = 1;

/// Rows of a table grouped by one of their columns, in table order.
template <class Row, class Key>
std::map<int, std::vector<const Row*>> GroupRows(const auto& table, Key key) {
    // The groups hold addresses of table rows, so the table must outlive them unmoved. A group is
    // made by its first row and is therefore never empty: keys 7, 9, 7 give 7 the first and third
    // rows, and 9 the second.
    std::map<int, std::vector<const Row*>> groups;
    for (const Row& row : table) groups[key(row)].push_back(&row);
    return groups;
}

// Searches with find because operator[] would add the missing key. The result points into the map,
// so it must not be called on a temporary one.
template <class Map>
const typename Map::mapped_type* Lookup(const Map& map, int key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// The lookups of the normal passes' tables.
namespace normal {

/// By gear id.
const auto& m_LevelListDic() {
    // Filled from the table as it stands at the first call and never refilled, so the table has to
    // be loaded by then. The other look-ups here work alike.
    static const auto map = GroupRows<Configs::BattlePassLevelItem>(Configs::BattlePassLevel(),
                                                                    [](const auto& row) { return row.BattlePassId; });
    return map;
}

/// By pass type.
const auto& m_PassIdListDic() {
    static const auto map =
        GroupRows<Configs::BattlePassItem>(Configs::BattlePass(), [](const auto& row) { return row.BattlePassType; });
    return map;
}

}  // namespace normal

// The lookups of the activity passes' tables.
namespace activity {

/// By pass id.
const auto& m_LevelListDic() {
    static const auto map = GroupRows<Configs::ActivityBattlePassLevelItem>(Configs::ActivityBattlePassLevel(),
                                                                            [](const auto& row) { return row.PassId; });
    return map;
}

/// By group id.
const auto& m_PassIdListDic() {
    static const auto map = GroupRows<Configs::ActivityBattlePassItem>(Configs::ActivityBattlePass(),
                                                                       [](const auto& row) { return row.GroupId; });
    return map;
}

/// The groups of each activity pass type, ascending.
const auto& m_PassTypeGroupIdsDic() {
    static const auto map = [] {
        std::map<int, std::vector<int>> groups;
        for (const auto& row : Configs::ActivityBattlePass()) {
            auto& list = groups[row.BattlePassType];
            // Several gears share a group, so its id comes up repeatedly and is kept once: rows of
            // groups 20, 10, 20 give 20, 10, which the sort below turns into 10, 20.
            if (std::ranges::find(list, row.GroupId) == list.end()) list.push_back(row.GroupId);
        }
        for (auto& [type, list] : groups) std::ranges::sort(list);
        return groups;
    }();
    return map;
}

/// By pass id, then level. A repeated (pass, level) is a table fault.
const auto& m_PassIdLevelDic() {
    static const auto map = [] {
        std::map<int, std::map<int, const Configs::ActivityBattlePassLevelItem*>> index;
        for (const auto& row : Configs::ActivityBattlePassLevel()) {
            // emplace keeps the first row and reports false for a repeat. The throw leaves the
            // static uninitialised, so the next call builds it again and throws again.
            if (!index[row.PassId].emplace(row.Level, &row).second) {
                throw Error("ActivityBattlePassLevel repeats pass " + std::to_string(row.PassId) + " level " +
                            std::to_string(row.Level));
            }
        }
        return index;
    }();
    return map;
}

}  // namespace activity

// The lowest gear id ends up in front, and IsAchieve, GetFreeGearConsume and GetShowLevel read the
// front cell as the free gear's. Re-sort after every insertion.
void SortByGear(std::vector<SinglePassRewardData>& cells) {
    std::ranges::sort(cells, {}, &SinglePassRewardData::m_PassRewardType);
}

}  // namespace

const BattlePassCfgHelper::LevelRows* BattlePassCfgHelper::GetBattlePassLevelListByType(int gearId) {
    return Lookup(normal::m_LevelListDic(), gearId);
}

const BattlePassCfgHelper::GearRows* BattlePassCfgHelper::GetBattlePassItemListByPassType(int passType) {
    return Lookup(normal::m_PassIdListDic(), passType);
}

const ActBattlePassCfgHelper::LevelRows* ActBattlePassCfgHelper::GetBattlePassLevelListByType_Act(int gearId) {
    return Lookup(activity::m_LevelListDic(), gearId);
}

// Takes a group id, where the normal helper's method of the same name takes a pass type.
const ActBattlePassCfgHelper::GearRows* ActBattlePassCfgHelper::GetBattlePassItemListByPassType(int groupId) {
    return Lookup(activity::m_PassIdListDic(), groupId);
}

const std::vector<int>* ActBattlePassCfgHelper::GetBattlePassGroupIdsByPassType(int passType) {
    return Lookup(activity::m_PassTypeGroupIdsDic(), passType);
}

const Configs::ActivityBattlePassLevelItem* ActBattlePassCfgHelper::GetActBattlePassLevelCfg(int passId, int level) {
    const auto* levels = Lookup(activity::m_PassIdLevelDic(), passId);
    // The inner map's values are pointers themselves, so Lookup returns a pointer to a pointer;
    // hence the extra dereference in the return.
    const auto* row = levels ? Lookup(*levels, level) : nullptr;
    return row ? *row : nullptr;
}

// Gear and level must be set before the loaders run, as both compose the row id from them.
// Category None loads nothing.
SinglePassRewardData::SinglePassRewardData(int gearId, int level, BattlePassMainCategory category)
    : m_PassRewardType(gearId), m_Level(level), m_CategoryType(category) {
    if (category == BattlePassMainCategory::Normal) InitInfoWithCfgData();
    if (category == BattlePassMainCategory::Activity) InitInfoWithCfgData_Act();
}

void SinglePassRewardData::InitInfoWithCfgData() {
    // Gear 12 at level 5 reads row 1205. Without a row the cell remains, with pass id 0 and no
    // rewards.
    const auto* row = Configs::BattlePassLevel().Find(LevelRowId(m_PassRewardType, m_Level));
    if (!row) return;
    m_ID = row->Id;
    m_PassId = row->BattlePassId;
    ConsumeNum = row->Consume;
    m_UnlockNum = row->UnlockNum;
    m_UpType = row->UpType;
    m_RewardList = PropHelper::GetPropDatasWithCfgs(row->Award);
}

// Leaves m_UnlockNum and m_UpType at 0, so GetShowLevel gives 0 for an activity level.
void SinglePassRewardData::InitInfoWithCfgData_Act() {
    const auto* row = Configs::ActivityBattlePassLevel().Find(LevelRowId(m_PassRewardType, m_Level));
    if (!row) return;
    m_ID = row->Id;
    m_PassId = row->PassId;
    ConsumeNum = row->Consume;
    m_RewardList = PropHelper::GetPropDatasWithCfgs(row->Award);
}

// `id` is the normal pass's type, kept as an int like every pass type here, or the activity pass's group.
void PassLevelData::InitDataWithType(BattlePassMainCategory category, int level, int id) {
    // Set first, because AddCells passes it to each new cell. Cells are appended and the list is
    // not cleared, so this belongs on a fresh record.
    m_level = level;
    if (category == BattlePassMainCategory::Activity) {
        m_GroupId = id;
        InitRewardData_Act();
    } else if (category == BattlePassMainCategory::Normal) {
        m_PassType = id;
        InitRewardData();
    }
}

template <class Rows>
void PassLevelData::AddCells(const Rows* gears, BattlePassMainCategory category) {
    if (!gears) return;
    for (const auto* gear : *gears) m_RewardList.emplace_back(gear->Id, m_level, category);
    SortByGear(m_RewardList);
}

void PassLevelData::InitRewardData() {
    AddCells(BattlePassCfgHelper::GetBattlePassItemListByPassType(m_PassType), BattlePassMainCategory::Normal);
}

void PassLevelData::InitRewardData_Act() {
    AddCells(ActBattlePassCfgHelper::GetBattlePassItemListByPassType(m_GroupId), BattlePassMainCategory::Activity);
}

// The pointer goes into m_RewardList and is good only until a cell is added or the list sorted.
const SinglePassRewardData* PassLevelData::FindReward(int gearId) const {
    const auto found = std::ranges::find(m_RewardList, gearId, &SinglePassRewardData::m_PassRewardType);
    return found == m_RewardList.end() ? nullptr : &*found;
}

void PassLevelData::UpdateRewardStatu(md::REWARD_STATUS status, int gearId, bool isBought,
                                      BattlePassMainCategory category) {
    // The cast takes off the const that FindReward adds; this method is not const and may write to
    // its own cells.
    auto* cell = const_cast<SinglePassRewardData*>(FindReward(gearId));
    if (!cell) {
        m_RewardList.emplace_back(gearId, m_level, category);
        SortByGear(m_RewardList);
        // Looked up afresh, since the insertion may move the storage and the sort moves cells:
        // gear 20 added to 10 and 30 ends up in the middle, not at the back.
        cell = const_cast<SinglePassRewardData*>(FindReward(gearId));
    }
    cell->UpdateRewardStatu(status);
    cell->UpdateIsBuy(isBought);
}

bool PassLevelData::IsAchieve() const { return !m_RewardList.empty() && m_RewardList.front().IsUnlocked(); }

// Unclaimed alone is not enough: of one bought unclaimed cell, one unbought unclaimed cell and one
// received cell, only the first counts.
int PassLevelData::GetCanReceiveCnt() const {
    return static_cast<int>(std::ranges::count_if(m_RewardList, &SinglePassRewardData::IsCanRecieve));
}

std::string PassLevelData::GetFreeLvShowString() const {
    const auto* row = m_RewardList.empty()
                          ? nullptr
                          : ActBattlePassCfgHelper::GetActBattlePassLevelCfg(m_RewardList[0].m_PassId, m_level);
    if (row && !row->ProgressDesc.empty()) {
        // Entry 0 is a text id and the rest fill that text. At level 4, {1500, 20, 3} gives text
        // 1500 with "20" and "3"; {0, 20} gives plain "20"; {0} or an empty list gives "4".
        if (row->ProgressDesc[0] != 0) {
            std::vector<std::string> values;
            for (size_t i = 1; i < row->ProgressDesc.size(); ++i)
                values.push_back(std::to_string(row->ProgressDesc[i]));
            return LanguageManager::Instance().GetText(row->ProgressDesc[0], values);
        }
        if (row->ProgressDesc.size() > 1) return std::to_string(row->ProgressDesc[1]);
    }
    return std::to_string(m_level);
}

void SinglePassGearData::Init(int id, BattlePassMainCategory category) {
    m_Category = category;
    // Must come before GetBuyType below, which finds the row through Id.
    Id = id;
    if (category == BattlePassMainCategory::Activity) {
        const auto* row = Configs::ActivityBattlePass().Find(id);
        if (!row) return;
        IsDefaultActive = row->IsDefaultActivation == 1;
        // Any other buy type is paid in items. For a recharge the item list is left alone, so on a
        // fresh record GetActiveConsumProp returns null and RechargeId tells what to buy.
        if (GetBuyType() != kBuyTypeRecharge) {
            m_ActiveConsumProps = PropHelper::GetPropDatasWithCfgs(row->Activation);
        } else if (!row->Activation.empty() && !row->Activation[0].empty()) {
            // An empty first entry has no recharge id to read: it counts as no activation.
            rechargeId = row->Activation[0][0];
        } else {
            Log::LogError("ActivityBattlePassItem {0} has no activation", id);
        }
    } else if (category == BattlePassMainCategory::Normal) {
        const auto* row = Configs::BattlePass().Find(id);
        if (!row) return;
        IsDefaultActive = row->IsDefaultActivation == 1;
        m_ActiveConsumProps = PropHelper::GetPropDatasWithCfgs(row->Activation);
    }
}

// Asks the activity table alone, whatever m_Category holds; an id without a row there counts as
// paid in items.
int SinglePassGearData::GetBuyType() const {
    const auto* row = Configs::ActivityBattlePass().Find(Id);
    return row ? row->BuyType : kBuyTypeItem;
}

}  // namespace wk
