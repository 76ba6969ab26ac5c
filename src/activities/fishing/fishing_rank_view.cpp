#include "activities/fishing/fishing_rank_view.h"

#include "activities/fishing/fishing_activity_manager.h"
#include "activities/framework/maze_rank_reward_data.h"
#include "config/tables/fishing_ranking.h"
#include "core/text/language_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kTitle = 2020, kInfoTitle = 2009, kInfoText = 2021;

}  // namespace

void FishingRankView::OnLoadComplete() {
    InitAndRegistComp();
    board_->SetTitle(LanguageManager::Instance().GetText(kTitle));
    board_->Watch(FishingActivityManager::kRankId);
}

void FishingRankView::InitAndRegistComp() {
    board_->OnInfo(Own(&FishingRankView::OnClickInfoBtn));
    board_->OnShowRewards(Own(&FishingRankView::OnBtnShowRewardClick));
    BindClick("Bot/btnReturn", &FishingRankView::CloseSelf);
}

void FishingRankView::OnShow() {
    requested_ = true;
    FishingActivityManager::Instance().ReqRankInfo();
}

/// Only this board's rows are emptied: the other activities' stay for their windows.
void FishingRankView::OnDestroy() {
    if (requested_) LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY).clearDicData();
}

void FishingRankView::OnBtnShowRewardClick() const {
    const int game = FishingActivityManager::Instance().GetCurrentConstantId();
    std::vector<MazeRankRewardData> bands;
    for (const auto& row : Configs::FishingRanking()) {
        if (row.MiniGameID == game && !row.RankingList.empty()) bands.emplace_back().UpdateInfoWithCfgData(row);
    }
    UIManager::OpenWindow(WindowModel::MazeRankRewardView, {bands});
}

void FishingRankView::OnClickInfoBtn() const {
    ViewHelper::ShowCommonDescPopView(LanguageManager::Instance().GetText(kInfoTitle),
                                      LanguageManager::Instance().GetText(kInfoText));
}

}  // namespace wk
