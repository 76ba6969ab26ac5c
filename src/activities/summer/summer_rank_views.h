#pragma once

#include <map>
#include <vector>

#include "activities/boardgame/maze_rank_reward_view.h"
#include "activities/fishing/fishing_rank_view.h"
#include "activities/framework/rank_tab.h"

namespace wk {

/// The summer boards (363): the fishing board's podium, places and own row, over the summer function's rank ids with
/// a tab strip that chooses one; the total-score tab previews the rank rewards.
class SummerScoreRankView : public FishingRankView {
public:
    const std::vector<int>& IdList() const { return idList; }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    int RankId() const override;
    void ReqRanks() override;
    void RefreshPanel() override;
    /// The template's show-reward button has no use here: the preview is the reward-preview button.
    void OnBtnShowRewardClick() const override {}

    void OnTabClick(int index, bool isForceUpdate);
    void UpdataTab();
    void UpdateTitle();
    void RefreshRewardTip();
    void OnClickRewardPreviewBtn();

    int curIndex = 0;
    std::map<int, Ref<Node>> buttonsDic;
    std::vector<int> idList;
    std::vector<TurTleMatchRankTab::Entry> tabNameList;
    CellList<TurTleMatchRankTab> tabListScroll{this, "tabListScroll", "commonTab"};
};

/// A band of the summer rank rewards: the prize table's row.
using SummerRankRewardItem = MazeRankRewardItem;

/// The summer rank rewards (364): the prize table in the summer frame. Argument: the bands.
class SummerRankRewardView : public MazeRankRewardView {};

}  // namespace wk
