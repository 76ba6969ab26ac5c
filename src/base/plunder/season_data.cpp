/*
 * Builds the rank ladder from the `Rank` table and holds the season configuration and the player's
 * own record beside it. Ranks are read straight from their table rows; their score intervals come
 * from the row with the following id, while their list order comes from `Sequency`. Replies reach
 * the data through the two update methods, and until they do, the queries fall back to fixed
 * answers such as rank 1 or a suspended season. The selection is kept twice, as an id and as a
 * flag on each rank, and both have to change together.
 */
#include "base/plunder/season_data.h"

#include <algorithm>

#include "core/item/prop_helper.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "net/login/server_manager.h"

namespace wk {

SeasonRankInfoItemData::SeasonRankInfoItemData(const Configs::RankItem& row) : rankID(row.Id), cfg(&row) {}

// A rank row without a name key has no name; asking for key 0 would only warn of a missing text.
std::string SeasonRankInfoItemData::GetName() const {
    return cfg->RankNameKey > 0 ? LanguageManager::Instance().GetText(cfg->RankNameKey) : std::string();
}

std::string SeasonRankInfoItemData::GetIconPath() const { return cfg->Icon; }
std::string SeasonRankInfoItemData::GetIconText() const { return cfg->IconText; }
int SeasonRankInfoItemData::GetSortIndex() const { return cfg->Sequency; }
int64_t SeasonRankInfoItemData::RankMinScore() const { return cfg->RankScore; }

const std::vector<PropData>& SeasonRankInfoItemData::GetRewardList() {
    if (!rewardList) rewardList = PropHelper::GetPropDatasWithCfgs(cfg->RankRewardId);
    return *rewardList;
}

// The neighbour is found by id, not by list position, so ids must run without gaps: a missing id
// makes the rank below it open-ended.
int64_t SeasonRankInfoItemData::RankMaxScore() const {
    const auto* next = Configs::Rank().Find(rankID + 1);
    return next ? next->RankScore : -1;
}

std::string SeasonRankInfoItemData::GetRankScoreStr() const {
    const int64_t top = RankMaxScore();
    return std::to_string(RankMinScore()) + (top < 1 ? std::string("+") : "-" + std::to_string(top));
}

bool SeasonRankInfoItemData::isLocalInterval(int64_t score) const {
    const int64_t top = RankMaxScore();
    // Neighbours share their boundary: with lowest scores 100 and 200, a score of 200 lies in both
    // intervals, and the search by score settles it by list order.
    return score >= RankMinScore() && (top < 0 || top >= score);
}

void SeasonPlayerData::UpdateInfoWithInfo(const md::PlayerSeason& record) {
    info = record;
    rankID = record.lvrankid();
    rankScore = record.lvrankscore();
}

SeasonData::SeasonData() {
    for (const auto& row : Configs::Rank()) rankInfoList.emplace_back(row);
    // Sorting happens before any pointer to an element is handed out; reordering or resizing the
    // list later would leave such pointers on the wrong rank or dangling.
    std::ranges::stable_sort(rankInfoList, std::greater{}, &SeasonRankInfoItemData::GetSortIndex);
}

// The configuration and the own record are held as copies of what the replies carried: a received message never
// changes, so a copy reads the same as the reply itself.
void SeasonData::UpdateInfoWithInfo(const md::SeasonCfg* cfg) {
    if (cfg) cfgInfo = *cfg;
}

void SeasonData::UpdateMineInfo(const md::PlayerSeason* record) {
    if (record) mineSeasonInfo.emplace().UpdateInfoWithInfo(*record);
}

int SeasonData::GetMineRankID() const { return mineSeasonInfo ? mineSeasonInfo->GetRankID() : 1; }

SeasonRankInfoItemData* SeasonData::GetRankInfo(int rankId) {
    const auto rank = std::ranges::find(rankInfoList, rankId, &SeasonRankInfoItemData::GetRankID);
    return rank != rankInfoList.end() ? &*rank : nullptr;
}

const SeasonRankInfoItemData* SeasonData::GetRankInfo(int rankId) const {
    // Casting const away is sound here because the other overload only searches.
    return const_cast<SeasonData&>(*this).GetRankInfo(rankId);
}

bool SeasonData::IsBenned() const {
    if (!cfgInfo) return true;
    const int64_t now = ServerManager::ServerTime();
    // With start 1000, end 5000 and suspensions of 100 and 200, the season is open from 1100 to
    // 4800, both ends included.
    return now < cfgInfo->starttime() + cfgInfo->aftersuspension() ||
           now > cfgInfo->endtime() - cfgInfo->beforesuspension();
}

std::string SeasonData::GetSeasonShowTimeStr() const {
    if (!cfgInfo) return {};
    return TimeUtils::GetTimeYYMMDDHHMM(cfgInfo->starttime() + cfgInfo->aftersuspension()) + "-" +
           TimeUtils::GetTimeYYMMDDHHMM(cfgInfo->endtime() - cfgInfo->beforesuspension());
}

const SeasonRankInfoItemData* SeasonData::GetItemDataDataByScore(int64_t score) const {
    const auto rank =
        std::ranges::find_if(rankInfoList, [score](const auto& item) { return item.isLocalInterval(score); });
    return rank != rankInfoList.end() ? &*rank : nullptr;
}

int SeasonData::GetRankIDByScore(int64_t score) const {
    const auto* rank = GetItemDataDataByScore(score);
    return rank ? rank->GetRankID() : -1;
}

void SeasonData::setItemDataRankSelected(int rankId) {
    for (auto& rank : rankInfoList) rank.setIsRankPanelSelected(rank.GetRankID() == rankId);
    selectRankID = rankId;
}

void SeasonData::initSelectRankID() {
    // An existing selection wins; the own rank is only the default.
    if (selectRankID >= 1) return;
    setItemDataRankSelected(GetMineRankID());
}

int SeasonData::getIndexByRankID(int rankId) const {
    const auto rank = std::ranges::find(rankInfoList, rankId, &SeasonRankInfoItemData::GetRankID);
    return rank != rankInfoList.end() ? static_cast<int>(rank - rankInfoList.begin()) : -1;
}

void SeasonData::Forget() {
    mineSeasonInfo.reset();
    // This resets the id alone, so the flags are cleared separately below.
    clearSelectRankID();
    for (auto& rank : rankInfoList) rank.setIsRankPanelSelected(false);
}

}  // namespace wk
