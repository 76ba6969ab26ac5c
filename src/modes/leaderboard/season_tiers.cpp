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

int SeasonTiers::GetRankIDByScore(int64_t score) {
    int reached = 0;
    for (const SeasonRankInfoItemData& tier : rankInfoList()) {
        if (tier.bottomScore <= score) reached = tier.rankID;
    }
    return reached;
}

int SeasonTiers::initSelectRankID() {
    if (selected_ > 0) return selected_;
    const md::RoleInfo* role = LobbyPlayerDataManager::Instance().RoleInfo();
    const int own = GetRankIDByScore(role ? role->lvrankscore() : 0);
    setItemDataRankSelected(own > 0 ? own : (rankInfoList().empty() ? 0 : rankInfoList().front().rankID));
    return selected_;
}

void SeasonTiers::setItemDataRankSelected(int rankID) {
    rankInfoList();
    for (SeasonRankInfoItemData& tier : tiers_) tier.isSelected = tier.rankID == rankID;
    selected_ = rankID;
}

}  // namespace wk
