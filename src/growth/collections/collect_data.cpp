/*
 * Keeps the player's collectibles and suits and derives from them what the collection pages show.
 * CollectSysInfo builds both maps from the tables, lays server replies over them and then answers
 * with filtered lists, scroll rows and merged bonus texts computed at each call. Suits hold
 * pointers into the item map, so the items must be built first and must not be cleared without
 * rebuilding the suits. Costs and the can-do tests compare an item's star and level with the
 * tables and with what the player owns. The last part reads the collection's pass out of the
 * shared pass store.
 */
#include "growth/collections/collect_data.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "commerce/pass/battle_pass_data.h"
#include "commerce/pass/battle_pass_manager.h"
#include "config/tables/collectibles.h"
#include "config/tables/collectibles_level.h"
#include "config/tables/collectibles_set.h"
#include "config/tables/collectibles_set_level.h"
#include "config/tables/collectibles_star.h"
#include "config/tables/prop_synthesis.h"
#include "config/tables/set_skill_type.h"
#include "core/format.h"
#include "core/text/comm_condition_helper.h"
#include "growth/collections/collect_condition_helper.h"
#include "growth/collections/collect_sys_mgr.h"
#include "proto/map.h"

namespace wk {
namespace {

constexpr int kStarCondition = 1;

const CollectSysMgr& Mgr() { return CollectSysMgr::Instance(); }
bool Owns(const Costs& costs) { return LobbyPlayerDataManager::Instance().CheckIsEnough(costs); }

/// The star an [1, star] condition asks for, or `fallback`.
int StarAsked(const Configs::Array<int>& condition, int fallback) {
    // Example: {1, 3} asks for star 3. A condition of another kind, or one with fewer than two
    // values, gives the fallback.
    return condition.Count() > 1 && condition[0] == kStarCondition ? condition[1] : fallback;
}

}  // namespace

// The row is kept by pointer and must outlive the item. Caps and suit are read from the manager
// now and stored, so its tables have to be ready beforehand. A suit id of 0 means the collectible
// belongs to none. The open flag is not set here; it waits for the server's reply.
void CollectItemData::InitWithCfg(const Configs::CollectiblesItem& cfg) {
    m_Cfg = &cfg;
    m_CollectionID = cfg.CollectiblesID;
    m_Quality = cfg.CollectiblesQuality;
    m_MaxStar = Mgr().GetMaxStarByQuality(m_Quality);
    m_MaxLevel = Mgr().GetMaxLevelByQuality(m_Quality);
    m_SuitID = ValueOr(Mgr().collectionSuitDic, m_CollectionID, 0);
    m_ActivateConsumption = cfg.ActivateConsumption;
}

// A record exists only for a collectible taken as unlocked, so its arrival sets the flag; star and
// level are replaced, not added to.
void CollectItemData::UpdateWithServerData(const md::CollectData& data) {
    m_IsUnlock = true;
    m_Star = data.star();
    m_Level = data.level();
}

// Clears just what the server gave. The row, caps and suit stay, so the item can take new records
// without another InitWithCfg.
void CollectItemData::Reset() {
    m_IsOpen = false;
    m_IsUnlock = false;
    m_Star = 0;
    m_Level = 0;
}

Costs CollectItemData::GetLevelUpCosts() const {
    const auto* row = Mgr().GetLevelCfg(m_Quality, Level());
    return row ? row->UpgradeConsumption : Costs{};
}

// Star 1 is the answer both when the level has no row and when its condition is not about stars.
int CollectItemData::GetLevelUpNeedStar() const {
    const auto* row = Mgr().GetLevelCfg(m_Quality, Level());
    return row ? StarAsked(row->UpgradeConditions, 1) : 1;
}

// Two costs in one list: that of the quality's star row, then the collectible's own. When the star
// row has no cost the result is empty, even if the collectible has one of its own. At the star cap
// it is empty too.
Costs CollectItemData::GetStarLevelUpCosts() const {
    if (m_Star >= m_MaxStar) return {};
    const auto* row = Mgr().GetStarCfg(m_Quality, Star());
    if (!row || row->AdditionalStarConsumption.empty()) return {};
    Costs costs = row->AdditionalStarConsumption;
    if (m_Cfg) costs.insert(costs.end(), m_Cfg->StarConsumption.begin(), m_Cfg->StarConsumption.end());
    return costs;
}

bool CollectItemData::IsHadActivate() const {
    const Costs& costs = GetUnlockCosts();
    // One piece of the first cost's item is enough, whatever number the unlock asks for: with 1
    // held of 10 this is true while IsCanUnlock is still false.
    return !costs.empty() && LobbyPlayerDataManager::Instance().GetItemOwnNums(costs[0].ValueOr(0, 0)) >= 1;
}

bool CollectItemData::IsCanUnlock() const { return !m_IsUnlock && Owns(GetUnlockCosts()); }

bool CollectItemData::IsCanLvUpStar() const { return m_Star < m_MaxStar && Owns(GetStarLevelUpCosts()); }

bool CollectItemData::IsCanLvUp() const {
    // Cap and star come first, so payment is looked at only for a level that may be taken.
    if (m_Level >= m_MaxLevel || Star() < GetLevelUpNeedStar()) return false;
    const Costs costs = GetLevelUpCosts();
    if (!CollectSysMgr::IsAutoMerge()) return Owns(costs);
    // all_of is true for an empty list, so a level without a cost row would otherwise pass as
    // payable.
    if (costs.empty()) return false;
    // A card without a merge row is paid from what is held, one with a row from what merging would give; leaving the
    // former untested would offer a level-up that the server then refuses for want of it.
    return std::ranges::all_of(costs, [](const Cost& cost) {
        // A malformed pair names no count to reach, so it can never be paid.
        if (cost.Count() < 2) return false;
        // The flag tells the count whether merging applies to this item; the result is then held
        // against the number the cost asks for.
        const bool merges = Configs::PropSynthesis().Contains(cost[0]);
        return CollectSysMgr::GetCostItemAfterMergeCount(cost[0], merges) >= cost[1];
    });
}

std::vector<float> CollectItemData::GetCurConditions(bool isExtra) const {
    if (!m_Cfg) return {};
    const auto& ratios = isExtra ? m_Cfg->InitialExtraSkillRatio : m_Cfg->InitialBasicSkillRatio;
    return CollectConditionHelper::CalculateConditionsByStarAndLevel(ratios, Star(), Level(), isExtra);
}

int CollectItemData::GetCurConditionID(bool isExtra) const {
    if (!m_Cfg) return 0;
    return isExtra ? m_Cfg->InitialExtraSkillType : m_Cfg->InitialBasicSkillType;
}

std::string CollectItemData::GetIconPath() const { return m_Cfg ? m_Cfg->CollectiblesIcon : ""; }

// The order matters: both lists are built last, as the first reads m_SuitCfg and the second
// m_SuitID.
void CollectSuitData::InitWithCfg(const Configs::CollectiblesSetItem& cfg,
                                  const std::map<int, CollectItemData>& items) {
    m_SuitID = cfg.CollectiblesSet;
    m_SuitName = cfg.SetName;
    m_Sort = cfg.Sort;
    m_Quality = cfg.CollectiblesQuality;
    m_SuitCfg = &cfg;
    InitCollectList(items);
    InitSkillList();
}

// A member absent from the item map leaves a null in its place, so both lists keep the same length
// and order. Whoever walks the list has to test for null. The pointers stay valid while the map's
// entries live, since a std::map does not move them.
void CollectSuitData::InitCollectList(const std::map<int, CollectItemData>& items) {
    collectIDList.assign(m_SuitCfg->SetContent.begin(), m_SuitCfg->SetContent.end());
    m_CollectItemList.clear();
    for (const int id : collectIDList) {
        const auto item = items.find(id);
        m_CollectItemList.push_back(item == items.end() ? nullptr : &item->second);
    }
}

void CollectSuitData::InitSkillList() {
    m_SuitLevelList.clear();
    for (const auto& row : Configs::CollectiblesSetLevel()) {
        if (row.CollectiblesSet == m_SuitID) m_SuitLevelList.push_back(&row);
    }
    // Ascending by Sort; rows with the same Sort stay in table order.
    std::ranges::stable_sort(m_SuitLevelList, {}, [](const auto* row) { return row->Sort; });
}

// Zero marks that no unlocked member has been met yet. Locked ones are left out: unlocked stars 4
// and 2 beside a locked member give 2. With none unlocked the result is 1.
int CollectSuitData::GetLeastStarInCollectList() const {
    int least = 0;
    for (const CollectItemData* item : m_CollectItemList) {
        if (item && item->IsUnlock()) least = least == 0 ? item->Star() : std::min(least, item->Star());
    }
    return std::max(least, 1);
}

// Gives a level for an incomplete suit as well, because locked members do not lower the star.
// Completeness is a separate test, CheckSuitItemsIsAllUnlock.
int CollectSuitData::GetSuitLevelID() const {
    return ColletionCfgHelper::GetCollectionSuitLevelID(m_SuitID, GetLeastStarInCollectList());
}

int CollectSuitData::GetCurConditionID() const {
    const auto* row = Configs::CollectiblesSetLevel().Find(GetSuitLevelID());
    return row ? row->SetSkillType : 0;
}

std::vector<float> CollectSuitData::GetConditionsBySuitID(int suitLevelID) const {
    const auto* row = Configs::CollectiblesSetLevel().Find(suitLevelID);
    return row ? std::vector<float>(row->SetSkillRatio.begin(), row->SetSkillRatio.end()) : std::vector<float>{};
}

// A null member does not hold the suit back.
bool CollectSuitData::CheckSuitItemsIsAllUnlock() const {
    return std::ranges::all_of(m_CollectItemList,
                               [](const CollectItemData* item) { return !item || item->IsUnlock(); });
}

// The highest star asked for that the suit's least star meets: with levels asking 1, 3 and 5 and a
// least star of 4, the answer is 3. Rows without a second value are skipped, and 0 means that no
// level is met.
int CollectSuitData::GetSuitUnlockMaxStar() const {
    const int least = GetLeastStarInCollectList();
    int best = 0;
    for (const auto* row : m_SuitLevelList) {
        if (row->UnlockConditions.Count() <= 1) continue;
        const int star = row->UnlockConditions[1];
        if (star <= least) best = std::max(best, star);
    }
    return best;
}

std::string CollectSuitData::GetConditionDescBySuitLevelID(int suitLevelID) const {
    const auto* row = Configs::CollectiblesSetLevel().Find(suitLevelID);
    if (!row) return "";
    // Green marks just the highest level reached by a complete suit; the lower ones it has passed
    // are white again. The fallback of -1 can't match, as the best star is at least 0.
    const bool reached = CheckSuitItemsIsAllUnlock() && row->UnlockConditions.ValueOr(1, -1) == GetSuitUnlockMaxStar();
    const std::string bonus =
        CommConditionHelper::GetOneConditionDesByIDAndParams(row->SetSkillType, row->SetSkillRatio);
    return std::string(reached ? "<color=green>" : "<color=white>") + row->UnlockConditionsText + "：" + bonus +
           "</color>";
}

// Items before suits, as the suits look up their members in the finished item map.
void CollectSysInfo::Init() {
    InitItemMap();
    InitSuitMap();
}

void CollectSysInfo::InitItemMap() {
    // Clearing destroys the items that the suits point to, so InitSuitMap has to run before a suit
    // is used again.
    m_AllCollectItemMap.clear();
    for (const auto& row : Configs::Collectibles()) {
        if (row.IsOpen == 1) m_AllCollectItemMap[row.CollectiblesID].InitWithCfg(row);
    }
}

// Starts from the whole table, which also brings back suits that a server reply had removed.
void CollectSysInfo::InitSuitMap() {
    m_AllCollectSuitMap.clear();
    for (const auto& row : Configs::CollectiblesSet()) {
        m_AllCollectSuitMap[row.CollectiblesSet].InitWithCfg(row, m_AllCollectItemMap);
    }
}

// The items are reset in place, so pointers to them stay good. The suits are rebuilt because
// UpdateWithServerData may have erased some of them.
void CollectSysInfo::Reset() {
    srvInfo.reset();
    for (auto& [id, item] : m_AllCollectItemMap) item.Reset();
    InitSuitMap();
}

void CollectSysInfo::ApplyRecord(const md::CollectData& data) {
    // A record for a collectible that is not in the map is dropped without a word; no entry is
    // created for it.
    const auto item = m_AllCollectItemMap.find(data.id());
    if (item != m_AllCollectItemMap.end()) item->second.UpdateWithServerData(data);
}

// Takes the full reply in three steps: open the collectibles it lists, remove the suits that have
// a closed member, then apply the player's records. Opening must come first, or suits would be
// judged by flags not yet set.
void CollectSysInfo::UpdateWithServerData(const md::GetUserCollectDataRsp& rsp) {
    srvInfo = rsp.has_data() ? std::optional(rsp.data()) : std::nullopt;
    // An empty map is an absent one on the wire: such a reply opens nothing and so closes no suit.
    if (rsp.configdata_size() > 0) {
        for (const auto& entry : rsp.configdata()) {
            const auto item = m_AllCollectItemMap.find(entry.key());
            // Flags are only switched on here. A collectible that the reply leaves out keeps the
            // flag it had; Reset is what clears it.
            if (item != m_AllCollectItemMap.end()) item->second.UpdateOpenStatus(true);
        }
        std::erase_if(m_AllCollectSuitMap, [](const auto& entry) {
            // A null member does not count as closed, so it alone never removes a suit.
            return std::ranges::any_of(entry.second.GetCollectItemList(),
                                       [](const CollectItemData* item) { return item && !item->IsOpen(); });
        });
    }
    if (!rsp.has_data()) return;
    for (const auto& entry : rsp.data().datamap()) {
        // A record filed under another collectible's key is taken for neither, rather than for the one it names.
        if (entry.value().id() == entry.key()) ApplyRecord(entry.value());
    }
}

// A reply without its record has nothing to store or to apply, here and in the two replies below.
void CollectSysInfo::UpdateSingleWithServerData(const md::UnlockCollectRsp& rsp) {
    if (!rsp.has_data()) return;
    // An unlock may bring a new record, so it is put into the kept reply without asking whether
    // the key is there. The two upgrades below replace a record already present. The item itself
    // is updated in all three cases, even when no reply is kept.
    if (srvInfo) MapPut(srvInfo->mutable_datamap(), rsp.data().id(), rsp.data());
    ApplyRecord(rsp.data());
}

void CollectSysInfo::UpdateUpgradeDataWithServerData(const md::UpgradeCollectLevelRsp& rsp) {
    if (!rsp.has_data()) return;
    if (srvInfo && MapContains(srvInfo->datamap(), rsp.data().id())) {
        MapPut(srvInfo->mutable_datamap(), rsp.data().id(), rsp.data());
    }
    ApplyRecord(rsp.data());
}

void CollectSysInfo::UpdateUpgradeStarWithServerData(const md::UpgradeCollectStarRsp& rsp) {
    if (!rsp.has_data()) return;
    if (srvInfo && MapContains(srvInfo->datamap(), rsp.data().id())) {
        MapPut(srvInfo->mutable_datamap(), rsp.data().id(), rsp.data());
    }
    ApplyRecord(rsp.data());
}

const CollectItemData* CollectSysInfo::GetCollectItemData(int id) const {
    const auto found = m_AllCollectItemMap.find(id);
    return found == m_AllCollectItemMap.end() ? nullptr : &found->second;
}

const CollectSuitData* CollectSysInfo::GetCollectSuitData(int id) const {
    const auto found = m_AllCollectSuitMap.find(id);
    return found == m_AllCollectSuitMap.end() ? nullptr : &found->second;
}

// The common base of the lists: open collectibles, in ascending id, whose base bonus has the
// wanted type. The extra bonus is not looked at, and a type of 0 lets all through.
template <class Keep>
CollectItemList CollectSysInfo::Filtered(int skillType, Keep keep) const {
    CollectItemList list;
    for (const auto& [id, item] : m_AllCollectItemMap) {
        if (!item.IsOpen() || (skillType != 0 && item.GetCurConditionID(false) != skillType)) continue;
        if (keep(item)) list.push_back(&item);
    }
    return list;
}

namespace {

/// Quality, then `Sort`, both descending.
auto ByQualityAndSort(const CollectItemData* item) { return std::tuple(-item->Quality(), -item->Cfg()->Sort); }

}  // namespace

CollectItemList CollectSysInfo::GetIllsSortAllDataList(int skillType) const {
    CollectItemList list = Filtered(skillType, [](const auto&) { return true; });
    std::ranges::stable_sort(list, {}, ByQualityAndSort);
    return list;
}

// With isIncludeDebris the list also takes locked collectibles of which the player holds at least
// one piece, even if that does not yet pay for the unlock.
CollectItemList CollectSysInfo::GetMyCollectUnlockAllDataList(bool isIncludeDebris, int skillType) const {
    CollectItemList list = Filtered(skillType, [isIncludeDebris](const CollectItemData& item) {
        return item.IsUnlock() || (isIncludeDebris && item.IsHadActivate());
    });
    // False sorts before true, so the negated tests put first what can be unlocked, then what can
    // gain a star, then a level; quality and Sort, both descending, decide the rest. A quality 3
    // item ready for a star thus stands before an idle one of quality 5.
    // GetMyCollectLoopScrollAllDataList relies on these groups lying together.
    std::ranges::stable_sort(list, {}, [](const CollectItemData* item) {
        return std::tuple(!item->IsCanUnlock(), !(item->IsUnlock() && item->IsCanLvUpStar()),
                          !(item->IsUnlock() && item->IsCanLvUp()), -item->Quality(), -item->Cfg()->Sort);
    });
    return list;
}

// False for isUnlock means locked and unlocked alike, not just the locked ones. A quality of 0 or
// less means any.
CollectItemList CollectSysInfo::GetAllUnLockCollectItemList(bool isUnlock, int quality, int skillType) const {
    return Filtered(skillType, [=](const CollectItemData& item) {
        return (quality <= 0 || item.Quality() == quality) && (!isUnlock || item.IsUnlock());
    });
}

// Here false for isUnlock picks the locked collectibles with a piece held, unlike in
// GetAllUnLockCollectItemList, where it lifts the test.
CollectItemList CollectSysInfo::GetMyAllShowCollectItemList(bool isUnlock, int quality, int skillType) const {
    return Filtered(skillType, [=](const CollectItemData& item) {
        if (quality > 0 && item.Quality() != quality) return false;
        return isUnlock ? item.IsUnlock() : !item.IsUnlock() && item.IsHadActivate();
    });
}

std::vector<const CollectSuitData*> CollectSysInfo::GetAllUnlockCellectSuitList() const {
    std::vector<const CollectSuitData*> suits;
    for (const auto& [id, suit] : m_AllCollectSuitMap) {
        if (suit.CheckSuitItemsIsAllUnlock()) suits.push_back(&suit);
    }
    return suits;
}

std::vector<const CollectSuitData*> CollectSysInfo::GetAllCollectSuitList() const {
    std::vector<const CollectSuitData*> suits;
    for (const auto& [id, suit] : m_AllCollectSuitMap) suits.push_back(&suit);
    // Higher Sort first; equal ones stay in the map's order of suit ids.
    std::ranges::stable_sort(suits, std::greater<>(), [](const CollectSuitData* suit) { return suit->Sort(); });
    return suits;
}

namespace {

// A full line is closed at this count, and both row builders also close a shorter one where its
// group ends.
constexpr std::size_t kItemsPerLine = 4;

}  // namespace

void CollectTitleData::InitWithCollectItemData(const CollectItemData& item) {
    m_Quality = item.Quality();
    m_QualityName = CollectSysMgr::GetQualityTypeName(item.Quality());
}

// Adds a title row that takes its quality from the given item, the first of its group. m_DataType
// keeps its default, while CloseLine marks its rows as SingleCollectItemData.
void CollectSysInfo::AddTitleData(CollectRows& rows, const CollectItemData& item, CollectTitleType titleType) {
    CollectItemBaseData& row = rows.emplace_back();
    row.title.InitWithCollectItemData(item);
    row.title.SetTitleDataType(titleType);
}

namespace {

/// Closes the pending line into a row.
void CloseLine(CollectRows& rows, CollectItemList& line) {
    // Nothing is added for an empty line, so no blank row can appear. The exchange below moves the
    // items into the row and leaves `line` empty for the next one.
    if (line.empty()) return;
    rows.push_back({.m_DataType = CollectDataType::SingleCollectItemData, .itemDatas = std::exchange(line, {})});
}

bool CanAct(const CollectItemData& item) {
    return item.IsCanUnlock() || (item.IsUnlock() && (item.IsCanLvUpStar() || item.IsCanLvUp()));
}

}  // namespace

std::string CollectTitleData::GetIllsQualityTitleNumStr(int curSelectType) const {
    const CollectSysInfo& info = CollectSysMgr::Instance().collectSysInfo();
    return Format("{0}/{1}", info.GetMyAllShowCollectItemList(true, m_Quality, curSelectType).size(),
                  info.GetAllUnLockCollectItemList(false, m_Quality, 0).size());
}

std::string CollectTitleData::GetMyCollectTitleNumStr(int curSelectType) const {
    const CollectSysInfo& info = CollectSysMgr::Instance().collectSysInfo();
    // Collectibles that can gain a star or level stand under titles of their own, so the first
    // number counts the unlocked ones with neither to take.
    const auto idle =
        std::ranges::count_if(info.GetMyAllShowCollectItemList(true, m_Quality, curSelectType),
                              [](const CollectItemData* item) { return !item->IsCanLvUp() && !item->IsCanLvUpStar(); });
    return Format("{0}/{1}", idle, info.GetAllUnLockCollectItemList(false, m_Quality, 0).size());
}

// Relies on the list being sorted by quality, as a title is added wherever it differs from the
// item before. Six items of quality 5 and one of quality 4 give a title, lines of 4 and 2, a
// second title and a line of 1.
CollectRows CollectSysInfo::GetIllsLoopScrollAllDataList(int skillType) const {
    const CollectItemList items = GetIllsSortAllDataList(skillType);
    CollectRows rows;
    CollectItemList line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CollectItemData& item = *items[i];
        if (i == 0 || items[i - 1]->Quality() != item.Quality()) AddTitleData(rows, item, CollectTitleType::Quality);
        line.push_back(&item);
        const bool last = i + 1 == items.size();
        // `last` has to be tested before items[i + 1], which would read past the end on the final
        // item.
        if (line.size() == kItemsPerLine || last || items[i + 1]->Quality() != item.Quality()) CloseLine(rows, line);
    }
    return rows;
}

// The first match wins, in the same order as the sort of the list: an item ready for both a star
// and a level goes under the star title.
CollectTitleType CollectSysInfo::GetCollectTitleType(const CollectItemData& item) {
    if (item.IsCanUnlock()) return CollectTitleType::Unlock;
    if (!item.IsUnlock()) return CollectTitleType::Quality;
    if (item.IsCanLvUpStar()) return CollectTitleType::canLvUpStar;
    if (item.IsCanLvUp()) return CollectTitleType::canLvUp;
    return CollectTitleType::Quality;
}

// Tells whether the line ends after `current`: true when the next item falls in another group or
// there is none. Within a group ready for action the quality is ignored, so mixed qualities share
// a line; idle items are split by quality. A star-ready item followed by one ready only for a
// level ends its line.
bool CollectSysInfo::ShouldStartNewLine(const CollectItemData& current, const CollectItemData* next) {
    if (current.IsCanUnlock()) return !next || !next->IsCanUnlock();
    if (current.IsUnlock() && current.IsCanLvUpStar()) return !next || !next->IsUnlock() || !next->IsCanLvUpStar();
    if (current.IsUnlock() && current.IsCanLvUp()) return !next || !next->IsUnlock() || !next->IsCanLvUp();
    return !next || next->Quality() != current.Quality();
}

CollectRows CollectSysInfo::GetMyCollectLoopScrollAllDataList(int skillType) const {
    const CollectItemList items = GetMyCollectUnlockAllDataList(true, skillType);
    CollectRows rows;
    CollectItemList line;
    // Titles already given, by action group and by quality. They are kept apart, so a quality 5
    // item under the star title does not use up the title of the idle quality 5 items.
    std::set<CollectTitleType> groupsMet;
    std::set<int> qualitiesMet;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CollectItemData& item = *items[i];
        // An item that can act is titled by its action, any other by its quality, including a
        // locked one whose pieces do not yet suffice.
        if (CanAct(item)) {
            const CollectTitleType type = GetCollectTitleType(item);
            if (groupsMet.insert(type).second) AddTitleData(rows, item, type);
        } else if (qualitiesMet.insert(item.Quality()).second) {
            AddTitleData(rows, item, CollectTitleType::Quality);
        }
        line.push_back(&item);
        const CollectItemData* next = i + 1 < items.size() ? items[i + 1] : nullptr;
        if (line.size() == kItemsPerLine || !next || ShouldStartNewLine(item, next)) CloseLine(rows, line);
    }
    return rows;
}

std::vector<CollectConditionInfo> CollectSysInfo::GetAllConDitionDesList() const {
    std::vector<CollectConditionInfo> blocks;
    for (const auto type : {CollectConditionType::Base, CollectConditionType::Extra, CollectConditionType::Suit}) {
        // A type with no lines gives nullopt and gets no block, so the order stays base, extra,
        // suit with gaps closed.
        if (auto block = GetConDitionDesListByType(type)) blocks.push_back(std::move(*block));
    }
    return blocks;
}

std::optional<CollectConditionInfo> CollectSysInfo::GetConDitionDesListByType(CollectConditionType type) const {
    std::vector<std::string> lines = GetConditionsDescMergeListByType(type);
    if (lines.empty()) return std::nullopt;
    return CollectConditionInfo{type, std::move(lines)};
}

std::vector<std::string> CollectSysInfo::GetConditionsDescMergeListByType(CollectConditionType type) const {
    std::optional<ConditionTable> table;
    if (type == CollectConditionType::Base || type == CollectConditionType::Extra) {
        table = GetAllHadItemConditoins(type == CollectConditionType::Extra);
    } else if (type == CollectConditionType::Suit) {
        table = GetAllSuitConditions();
    }
    if (!table) return {};
    // Copied into a vector so that the entries can be put in display order.
    std::vector<std::pair<int, std::vector<float>>> ordered(table->begin(), table->end());
    std::ranges::stable_sort(ordered, {}, [](const auto& entry) {
        const auto* row = Configs::SetSkillType().Find(entry.first);
        // False sorts first, so types without a row lead the list, followed by the others in
        // ascending ShowSort.
        return std::pair(row != nullptr, row ? row->ShowSort : 0);
    });
    std::vector<std::string> lines;
    for (const auto& [id, values] : ordered)
        lines.push_back(CommConditionHelper::GetOneConditionDesByIDAndParams(id, values));
    return lines;
}

std::optional<ConditionTable> CollectSysInfo::GetAllHadItemConditoins(bool isExtra) const {
    // True with two zeros asks for every unlocked, open collectible, of any quality and type.
    // Having none gives nullopt, which the caller turns into no lines.
    const CollectItemList items = GetAllUnLockCollectItemList(true, 0, 0);
    if (items.empty()) return std::nullopt;
    ConditionTable table;
    for (const CollectItemData* item : items) {
        MergeCondition(table, item->GetCurConditionID(isExtra), item->GetCurConditions(isExtra));
    }
    return table;
}

std::optional<ConditionTable> CollectSysInfo::GetAllSuitConditions() const {
    // Only suits with no locked member get here, so GetSuitLevelID rests on the least star of all
    // the members found.
    const auto suits = GetAllUnlockCellectSuitList();
    if (suits.empty()) return std::nullopt;
    ConditionTable table;
    for (const CollectSuitData* suit : suits) {
        MergeCondition(table, suit->GetCurConditionID(), suit->GetConditionsBySuitID(suit->GetSuitLevelID()));
    }
    return table;
}

int IndexOfCollect(const CollectItemList& list, int collectId) {
    const auto found = std::ranges::find(list, collectId, &CollectItemData::CollectionID);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

const CollectItemData* StepInCollectList(const CollectItemList& list, int collectId, int step) {
    // From a collectible outside the list, the next one is the list's first.
    const int next = IndexOfCollect(list, collectId) + step;
    // There is no wrap at either end: in a list of three, a step of 1 from index 2 gives 3 and so
    // null. A step of -1 from a collectible outside the list gives -2 and also null.
    return next < 0 || next >= std::ssize(list) ? nullptr : list[next];
}

namespace {

constexpr int kCollectPass = md::BATTLE_PASS_TYPE_COLLECT_SYSTEM;

// BattlePassManager's store of every pass (its m_PassData).
const BattlePassData& PassStore() { return BattlePassManager::Instance().PassData(); }

}  // namespace

// Passed on from the shared store at each call, with no copy kept here, so the caller sees the
// store's present state.
const std::vector<PassLevelData>* CollectBattlePassData::GetAllPassLevelData() const {
    return PassStore().GetAllPassLevelDataByPassType(kCollectPass);
}

const std::vector<SinglePassGearData>* CollectBattlePassData::GetAllPassGearDataByPassType() const {
    return PassStore().GetAllPassGearDataByPassType(kCollectPass);
}

// The shared reckoning takes the level before's GetDiffProgress off the total, one and two alike.
int CollectBattlePassData::GetCurProgress() const {
    return GetPassProgress(PassStore().GetSinglePassData(kCollectPass)).current;
}

int CollectBattlePassData::GetNeedProgress() const { return PassStore().GetCurNeedConsumeCnt(kCollectPass); }

float CollectBattlePassData::GetPassProgressPercent() const {
    const int need = GetNeedProgress();
    // A need of 0 shows a full bar and keeps the division from running on zero. Otherwise 30 of
    // 120 gives 0.25, and progress beyond the need stays at 1.
    return need == 0 ? 1.f : std::clamp(static_cast<float>(GetCurProgress()) / static_cast<float>(need), 0.f, 1.f);
}

}  // namespace wk
