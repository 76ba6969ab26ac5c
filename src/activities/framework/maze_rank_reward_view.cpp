#include "activities/framework/maze_rank_reward_view.h"

#include "ui/widgets/prop_strip.h"

namespace wk {

void MazeRankRewardItem::SetItemData(const MazeRankRewardData& band, int /*index*/) {
    RefreshRewardList(band.GetRewardList().value_or(std::vector<PropData>{}));
    RefreshTop3Bg(band.IsTop3(), band.GetTopBgUrl());
    RefreshRankLevelDesc(band.GetTipStr());
}

// A band without rewards shows none: a reused row would otherwise keep the rewards of the band it showed before.
void MazeRankRewardItem::RefreshRewardList(const std::vector<PropData>& rewards) {
    // The strip clones the propItem template under its own content (the scroll's "Viewport/propContent"), one cell a
    // reward: the row's itemViewList and its createListItem. It hides the cells it does not fill (HideAllPropItem) and
    // ends them with the row (ClearItemViewList).
    GetWidget<PropStrip>("ScrollContent/propScroll")->Show(rewards);
}

void MazeRankRewardItem::RefreshTop3Bg(bool podium, const std::string& path) {
    SetActive("top3Bg", podium);
    if (podium && !path.empty()) SetSprite("top3Bg", path);
}

void MazeRankRewardItem::RefreshRankLevelDesc(const std::string& text) { SetText("tipText", text); }

void MazeRankRewardView::OnInit(const Args& args) { rewardArr = args.GetOr<std::vector<MazeRankRewardData>>(0); }

void MazeRankRewardView::OnLoadComplete() {
    // Its initViewVar and InitAndRegistComp: btnMask and btnClose close it; the template's valTip is left as it stands.
    BindClick("btnMask", &MazeRankRewardView::OnBtnCloseClick);
    BindClick("content/btnClose", &MazeRankRewardView::OnBtnCloseClick);
}

void MazeRankRewardView::OnBtnCloseClick() { CloseSelf(); }

/// Its RefreshPanel, run at each show.
void MazeRankRewardView::OnRefresh() { RefreshRewardList(); }

void MazeRankRewardView::OnDestroy() { rewardArr.clear(); }

void MazeRankRewardView::RefreshRewardList() {
    rewardScrollView.Show(rewardArr);  // one band a cell (its OnGetItemByIndex)
    rewardScrollView.ScrollTo(0);
}

}  // namespace wk
