#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/item/prop_data.h"

namespace wk::Configs {
struct ActivityRankItem;
struct ClanPVPSeasonRewardItem;
struct ClanPVPWeekRewardItem;
struct ExploreRewardItem;
struct FishingRankingItem;
}  // namespace wk::Configs

namespace wk {

/// One band of a leaderboard's prizes (rank 1, ranks 4 to 10, ...) with its rewards, from a row of a prize table.
class MazeRankRewardData {
public:
    void UpdateInfoWithCfgData(const Configs::ExploreRewardItem& row);
    void UpdateInfoWithCfgData(const Configs::FishingRankingItem& row);
    void UpdateInfoWithCfgData(const Configs::ActivityRankItem& row);
    void UpdateInfoWithCfgData(const Configs::ClanPVPWeekRewardItem& row);
    /// The time-limited items, one of each, come before the row's rewards.
    void UpdateInfoWithCfgData(const Configs::ClanPVPSeasonRewardItem& row);

    /// Null when the row has none.
    const std::optional<std::vector<PropData>>& GetRewardList() const { return m_rewardList; }
    bool IsHaveReward() const { return m_rewardList && !m_rewardList->empty(); }
    /// "1", "2", "4~10": a band of one rank names it alone.
    std::string GetTipStr() const;
    bool IsTop3() const { return m_startRankIndex >= 1 && m_startRankIndex <= 3; }
    /// The podium's background, or empty text.
    std::string GetTopBgUrl() const;

    int StartRank() const { return m_startRankIndex; }
    int EndRank() const { return m_endRankIndex; }

private:
    void SetRanks(std::span<const int> ranks);
    template <class Row>
    void FillFrom(const Row& row);

    int m_startRankIndex = 0;
    /// -1 for a band of the single first rank.
    int m_endRankIndex = -1;
    std::optional<std::vector<PropData>> m_rewardList;
};

}  // namespace wk
