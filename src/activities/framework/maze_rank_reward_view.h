#pragma once

#include <vector>

#include "activities/framework/maze_rank_reward_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One band of the prize table: its label, the podium medal of the first three places, and its rewards. The cell is
/// its own root and finds its children as it fills them, so it keeps no transform, gameObject or resComp (initViewVar),
/// nor its band (`data`): the list holds the band and fills the row again from it.
class MazeRankRewardItem : public ListItem {
public:
    /// The row index is the cell's own; a band reads the same in any row.
    void SetItemData(const MazeRankRewardData& band, int index);
    void RefreshRewardList(const std::vector<PropData>& rewards);
    void RefreshTop3Bg(bool podium, const std::string& path);
    void RefreshRankLevelDesc(const std::string& text);
};

/// The prize table of any ranked activity: one row per rank band. Argument: the bands
/// (`std::vector<MazeRankRewardData>`); without it the table is empty. Rank windows of other activities open it with
/// their own bands, or derive from it with a template of their own.
class MazeRankRewardView : public UIWindowBase {
public:
    void RefreshRewardList();
    void OnBtnCloseClick();

protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnDestroy() override;

    std::vector<MazeRankRewardData> rewardArr;

private:
    CellList<MazeRankRewardItem> rewardScrollView{this, "content/rewardDetailContent/rewardScrollView"};
};

}  // namespace wk
