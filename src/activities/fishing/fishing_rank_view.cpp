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

void FishingRankView::OnShow() { FishingActivityManager::Instance().ReqRankInfo(); }

/// The rows it read, by rank id, are emptied (the rankInfo's clearData) once they have come: closed before the reply,
/// it leaves other windows'. The own row (mineItemView), the podium's widgets and the listener are the page's and end
/// with the window.
void FishingRankView::OnDestroy() {
    // A window closed before its template came has no page, and so read no rows.
    if (board_ && board_->HasRankInfo())
        LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY).clearDicData();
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
