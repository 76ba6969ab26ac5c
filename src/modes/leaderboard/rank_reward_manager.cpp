/*
 * Turns the combat ranking table into tiers and answers which tier a fight value falls into, what
 * its place ranges pay and which tier is selected. Building a tier groups its reward entries by
 * place range, and the manager then keeps the same shared tiers in three containers: reversed for
 * display and value lookup, by id, and in table order. Lookups go through Tiers(), which builds
 * them on demand. The selection flags live on the shared tiers, so a change made through one
 * container shows in the others.
 */
#include "modes/leaderboard/rank_reward_manager.h"

#include <algorithm>

#include "config/tables/ranking_combat_level.h"
#include "core/format.h"
#include "core/res/res_helper.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {
namespace {

constexpr int kFirstPlace = 0;
constexpr int kLastPlace = 1;
constexpr int kItemId = 2;
constexpr int kCount = 3;

}  // namespace

// The list must hold at least one entry, since the range is read from the first. The grouping in
// RankRewardItemData creates a group together with its first entry, so it meets this.
RankRewardShowStageData::RankRewardShowStageData(const std::vector<const Configs::Array<int>*>& entries)
    : cfgInfo(*entries.front()) {
    for (const Configs::Array<int>* entry : entries)
        rewardInfo.emplace_back(entry->ValueOr(kItemId, 0), entry->ValueOr(kCount, 0));
}

// A last place that is absent, zero or negative marks a range without a lower end.
int RankRewardShowStageData::getEndRankVal() const {
    const int last = cfgInfo.ValueOr(kLastPlace, 0);
    return last >= 1 ? last : -1;
}

std::string RankRewardShowStageData::getTipStr() const {
    const int first = getStartRankVal();
    const int last = getEndRankVal();
    // An open range is written by the place before it: a first place of 101 gives "第100+名". A
    // range of 4 to 10 gives "第4-10名", and 1 to 1 gives "第1名".
    if (last == -1) return Format("第{0}{1}名", first - 1, "+");
    if (first == last) return Format("第{0}名", first);
    return Format("第{0}{1}名", first, "-" + std::to_string(last));
}

// The tier keeps a pointer to the row, so the table must outlive it.
RankRewardItemData::RankRewardItemData(const Configs::RankingCombatLevelItem& row) : cfg(&row) {
    // Entries of one range share the key "first_last", and the ranges keep the order in which they first come.
    std::vector<std::pair<std::string, std::vector<const Configs::Array<int>*>>> groups;
    for (const Configs::Array<int>& entry : row.RankingRewards) {
        const std::string key = Format("{0}_{1}", entry.ValueOr(kFirstPlace, 0), entry.ValueOr(kLastPlace, 0));
        auto group = std::ranges::find(groups, key, &decltype(groups)::value_type::first);
        if (group == groups.end()) group = groups.insert(groups.end(), {key, {}});
        group->second.push_back(&entry);
    }
    for (const auto& [key, entries] : groups) stageRewardList.emplace_back(entries);
    // The sort is stable, so ranges with the same first place stay in the order the table names
    // them.
    std::ranges::stable_sort(stageRewardList, {}, &RankRewardShowStageData::getStartRankVal);
}

int RankRewardItemData::getID() const { return cfg->ID; }

const std::string& RankRewardItemData::getName() const { return cfg->Name; }

std::string RankRewardItemData::getIconPath() const { return ResHelper::GetUIResRootFolder() + cfg->Icon; }

int64_t RankRewardItemData::getBottomCombatVal() const { return cfg->CombatPower.ValueOr(0, 0); }

int64_t RankRewardItemData::getTopCombatVal() const { return cfg->CombatPower.size() >= 2 ? cfg->CombatPower[1] : -1; }

std::string RankRewardItemData::getCombatIntervalStr() const {
    const int64_t top = getTopCombatVal();
    // A bottom of 5001 without a top reads "5000+"; with a top of 8000 it reads "5001-8000".
    if (top < 1) return Format("{0}{1}", getBottomCombatVal() - 1, "+");
    return Format("{0}{1}", getBottomCombatVal(), "-" + std::to_string(top));
}

// Both ends belong to the tier, and a top of -1 leaves it unbounded above.
bool RankRewardItemData::isLocalInterval(int64_t fightValue) const {
    const int64_t top = getTopCombatVal();
    return fightValue >= getBottomCombatVal() && (top < 0 || fightValue <= top);
}

bool RankRewardItemData::playerIsLocal() const {
    return isLocalInterval(LobbyPlayerDataManager::Instance().GetBestFightVal());
}

// Rebuilding makes new tier objects: their selection flags start false while selectRankID stays,
// and raw pointers handed out earlier no longer hold. If two rows share an id, the map keeps the
// later one.
void RankRewardManager::initData() {
    rankRewardsList.clear();
    rankRewardsDic.clear();
    tableOrder.clear();
    for (const auto& row : Configs::RankingCombatLevel()) {
        const auto tier = std::make_shared<RankRewardItemData>(row);
        tableOrder.push_back(tier);
        rankRewardsDic[row.ID] = tier;
    }
    // The reversal makes a forward search over this list meet the last table row first, which
    // decides between overlapping tiers.
    rankRewardsList.assign(tableOrder.rbegin(), tableOrder.rend());
}

// Built on the first use when start-up has not built them yet, so that no early reader finds the tiers empty.
const std::vector<RankRewardItemPtr>& RankRewardManager::Tiers() const {
    if (tableOrder.empty()) const_cast<RankRewardManager*>(this)->initData();
    return rankRewardsList;
}

const std::vector<RankRewardItemPtr>& RankRewardManager::getRankRewardsList() const { return Tiers(); }

const RankRewardItemData* RankRewardManager::getRankRewardDataByCombatEffect(int64_t fightValue) const {
    const auto tier = std::ranges::find_if(Tiers(), [&](const auto& t) { return t->isLocalInterval(fightValue); });
    return tier != Tiers().end() ? tier->get() : nullptr;
}

int RankRewardManager::getRankIDByCombatEffect(int64_t fightValue) const {
    const RankRewardItemData* tier = getRankRewardDataByCombatEffect(fightValue);
    return tier ? tier->getID() : -1;
}

std::string RankRewardManager::getRankIconByCombatEffect(int64_t fightValue) const {
    const RankRewardItemData* tier = getRankRewardDataByCombatEffect(fightValue);
    return tier ? tier->getIconPath() : std::string();
}

// Searches in table order, unlike the lookups by fight value. With rows 1 (0 to 100) and 2 (100 to
// 200), a best value of 100 gives 1 here but 2 from getRankIDByCombatEffect.
int RankRewardManager::getCurRankID() const {
    // Called for its side effect: tableOrder may still be empty, and this builds it.
    Tiers();
    const int64_t best = LobbyPlayerDataManager::Instance().GetBestFightVal();
    const auto tier = std::ranges::find_if(tableOrder, [&](const auto& t) { return t->isLocalInterval(best); });
    return tier != tableOrder.end() ? (*tier)->getID() : 1;
}

RankRewardItemData* RankRewardManager::getRankRewardItemData(int rankID) const {
    Tiers();
    const auto tier = rankRewardsDic.find(rankID);
    return tier != rankRewardsDic.end() ? tier->second.get() : nullptr;
}

// An id that no tier has clears every flag but is still stored as the selection.
void RankRewardManager::setItemDataRankSelected(int rankID) {
    for (const auto& tier : Tiers()) tier->isRankPanelSelected = tier->getID() == rankID;
    selectRankID = rankID;
}

void RankRewardManager::setItemDataRankRewardSelected(int rankID) {
    for (const auto& tier : Tiers()) tier->isRankRewardSelected = tier->getID() == rankID;
}

// A choice already made stays. After clearSelectRankID the stored id is -1, so the next call picks
// the player's own tier again.
void RankRewardManager::initSelectRankID() {
    if (selectRankID < 1) setItemDataRankSelected(getCurRankID());
}

// The index counts in the reversed list: of three table rows, the last has index 0.
int RankRewardManager::getIndexByRankID(int rankID) const {
    const auto tier = std::ranges::find_if(Tiers(), [rankID](const auto& t) { return t->getID() == rankID; });
    return tier != Tiers().end() ? static_cast<int>(tier - Tiers().begin()) : -1;
}

}  // namespace wk
