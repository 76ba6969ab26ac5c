/*
 * Loads the season's tiers from the rank table once, sorted by threshold, and derives score
 * ranges, the tier of a score and the selection from that order. The other lookups call
 * rankInfoList() before touching tiers_, so no separate set-up call is needed.
 */
#include "modes/leaderboard/season_tiers.h"

#include <algorithm>

#include "config/tables/rank.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/player/db_user.pb.h"

namespace wk {

const std::vector<SeasonRankInfoItemData>& SeasonTiers::rankInfoList() {
    if (!tiers_.empty()) return tiers_;
    for (const auto& rank : Configs::Rank()) tiers_.push_back({rank.Id, rank.RankName, rank.Icon, rank.RankScore});
    std::ranges::stable_sort(tiers_, {}, &SeasonRankInfoItemData::bottomScore);
    return tiers_;
}

int SeasonTiers::getIndexByRankID(int rankID) {
    const auto& tiers = rankInfoList();
    const auto tier = std::ranges::find(tiers, rankID, &SeasonRankInfoItemData::rankID);
    return tier != tiers.end() ? static_cast<int>(tier - tiers.begin()) : -1;
}

const SeasonRankInfoItemData* SeasonTiers::GetRankInfo(int rankID) {
    const int index = getIndexByRankID(rankID);
    return index >= 0 ? &tiers_[index] : nullptr;
}

std::string SeasonTiers::GetRankScoreStr(int rankID) {
    const int index = getIndexByRankID(rankID);
    if (index < 0) return {};
    const int64_t low = tiers_[index].bottomScore;
    // A tier ends one point below the next threshold: thresholds 0, 100 and 300 give "0-99",
    // "100-299" and "300+".
    if (index + 1 == std::ssize(tiers_)) return std::to_string(low) + "+";
    return std::to_string(low) + "-" + std::to_string(tiers_[index + 1].bottomScore - 1);
}

int SeasonTiers::GetRankIDByScore(int64_t score) {
    int reached = 0;
    for (const SeasonRankInfoItemData& tier : rankInfoList()) {
        // Thresholds ascend, so the last match is the highest tier reached; with those of 0, 100
        // and 300, a score of 150 stops at the second.
        if (tier.bottomScore <= score) reached = tier.rankID;
    }
    return reached;
}

int SeasonTiers::initSelectRankID() {
    if (selected_ > 0) return selected_;
    const md::RoleInfo* role = LobbyPlayerDataManager::Instance().RoleInfo();
    const int own = GetRankIDByScore(role ? role->lvrankscore() : 0);
    // Without role data the score counts as 0. An empty table selects 0, which still means no
    // selection.
    setItemDataRankSelected(own > 0 ? own : (rankInfoList().empty() ? 0 : rankInfoList().front().rankID));
    return selected_;
}

void SeasonTiers::setItemDataRankSelected(int rankID) {
    // Fills the list first, or there would be no tiers to mark.
    rankInfoList();
    for (SeasonRankInfoItemData& tier : tiers_) tier.isSelected = tier.rankID == rankID;
    selected_ = rankID;
}

}  // namespace wk
