/*
 * Turns one row of any of five prize tables into a rank band: a start rank, an end rank and an
 * optional reward list. Four tables go through one shared template, while the season table puts
 * its time-limited items in front of its rewards. An update replaces the rewards, and the label
 * and the podium picture are worked out from the stored ranks when asked for.
 */
#include "activities/framework/maze_rank_reward_data.h"

#include "config/tables/activity_rank.h"
#include "config/tables/clan_pvp_season_reward.h"
#include "config/tables/clan_pvp_week_reward.h"
#include "config/tables/explore_reward.h"
#include "config/tables/fishing_ranking.h"
#include "core/format.h"
#include "core/item/prop_helper.h"

namespace wk {
namespace {

constexpr int kPodium = 3;

// An empty list becomes null, so a band from the four shared tables holds either null or at least
// one reward.
std::optional<std::vector<PropData>> RewardsOf(std::span<const Configs::Array<int>> entries) {
    std::vector<PropData> rewards = PropHelper::GetPropDatasWithCfgs(entries);
    if (rewards.empty()) return std::nullopt;
    return rewards;
}

}  // namespace

void MazeRankRewardData::SetRanks(std::span<const int> ranks) {
    // Two entries are the first and last rank, and one entry is a single rank with -1 as its end.
    // With any other count the ranks stay as they were.
    if (ranks.size() == 2) {
        m_startRankIndex = ranks[0];
        m_endRankIndex = ranks[1];
    } else if (ranks.size() == 1) {
        m_startRankIndex = ranks[0];
        m_endRankIndex = -1;
    }
}

template <class Row>
void MazeRankRewardData::FillFrom(const Row& row) {
    SetRanks(row.RankingList);
    m_rewardList = RewardsOf(row.Reward);
}

void MazeRankRewardData::UpdateInfoWithCfgData(const Configs::ExploreRewardItem& row) { FillFrom(row); }
void MazeRankRewardData::UpdateInfoWithCfgData(const Configs::FishingRankingItem& row) { FillFrom(row); }
void MazeRankRewardData::UpdateInfoWithCfgData(const Configs::ActivityRankItem& row) { FillFrom(row); }
void MazeRankRewardData::UpdateInfoWithCfgData(const Configs::ClanPVPWeekRewardItem& row) { FillFrom(row); }

void MazeRankRewardData::UpdateInfoWithCfgData(const Configs::ClanPVPSeasonRewardItem& row) {
    SetRanks(row.RankingList);
    std::vector<PropData> rewards;
    // An id the item table lacks is left out: a cell can show no item of its own.
    for (const int id : row.TimeLimitReward) {
        if (auto item = PropHelper::getPropDataByID(id, 1)) rewards.push_back(*item);
    }
    for (PropData& item : PropHelper::GetPropDatasWithCfgs(row.Reward)) rewards.push_back(std::move(item));
    // Set even when both sources are empty, so here the list can be present without items;
    // IsHaveReward tests for both cases.
    m_rewardList = std::move(rewards);
}

std::string MazeRankRewardData::GetTipStr() const {
    // Ranks {1} store an end of -1 and read "1", {2, 2} reads "2", and {4, 10} falls through to
    // "4~10".
    if (m_endRankIndex < 1) return Format("{0}", m_startRankIndex);
    if (m_endRankIndex <= kPodium && m_endRankIndex == m_startRankIndex) return Format("{0}", m_endRankIndex);
    return Format("{0}~{1}", m_startRankIndex, m_endRankIndex);
}

std::string MazeRankRewardData::GetTopBgUrl() const {
    if (!IsTop3()) return "";
    return Format("Assets/GameAssets/UI/Texture/LeaderBoard/phb_paiming0{0}_img.png", m_startRankIndex);
}

}  // namespace wk
