#include "base/plunder/season_rank_info_view.h"

#include <algorithm>

#include "base/plunder/season_manager.h"
#include "engine/ui/rect_transform.h"

namespace wk {
namespace {

/// The reward strip grows by a cell for each reward, up to a width at which it scrolls.
constexpr float kRewardCellWidth = 140;
constexpr float kRewardListMaxWidth = 285;

}  // namespace

// A rank row needs only its rank, so the list's index is not passed.
void SeasonRankInfoItem::SetItemData(SeasonRankInfoItemData* rank) {
    itemData = rank;
    rankIconView->UpdateView(rank);
    // A rank without a row keeps its texts and rewards blank.
    if (!rank) return;
    SetText("rankName", rank->GetName());
    SetText("rankScoreInfo", rank->GetRankScoreStr());
    UpdateRewards();
}

void SeasonRankInfoItem::UpdateRewards() {
    const std::vector<PropData>& rewards = itemData->GetRewardList();
    rewardList.Show(rewards);
    const float width = std::min(kRewardCellWidth * static_cast<float>(rewards.size()), kRewardListMaxWidth);
    RectTransform::Of(*rewardList.GetNode()).SetWidth(width);
}

void SeasonRankInfoItem::SetItemForMine(const SeasonPlayerData* mine) {
    if (!mine) return;
    // The own rank may have no row: the badge then hides, and the row still shows the own score. The rank is the one
    // `GetCurRankInfoData` finds, asked of the ladder itself because the row builds its rewards on first use.
    SetItemData(SeasonManager::Instance().Data().GetRankInfo(mine->GetRankID()));
    if (!itemData) SetText("rankName", "");
    SetText("rankScoreInfo", mine->GetCurRankScore());
}

// The ladder and the own record are read here and not held, so the window's end has nothing of its own to drop.
void SeasonRankInfoView::OnLoadComplete() {
    SeasonData& season = SeasonManager::Instance().Data();
    std::vector<SeasonRankInfoItemData*> rankInfoList;
    for (SeasonRankInfoItemData& rank : season.GetRankInfoList()) rankInfoList.push_back(&rank);
    list.Show(rankInfoList);
    const SeasonPlayerData* mineData = season.GetMineSeasonInfo();
    mineItem->SetItemForMine(mineData);
    BindClick("btnMask", &SeasonRankInfoView::CloseSelf);
    BindClick("content/closeBtn", &SeasonRankInfoView::CloseSelf);
}

}  // namespace wk
