#include "activities/lottery/smash_gold_eggs_rank_views.h"

#include "activities/lottery/smash_gold_eggs_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kRulesTitle = 2033, kRulesBody = 2034;

SmashGoldEggsManager& Eggs() { return SmashGoldEggsManager::Instance(); }

}  // namespace

/// One board, so no tab strip: its title and score column. The shared rank window writes both for every board; the
/// title is the template's own, and the column names what this board counts rather than the kit's header.
std::vector<ActivityRankTab> SmashGoldEggsRankView::tabNameData() const { return {{"", "砸金蛋排行", "砸蛋数"}}; }

/// The board's rank id is the activity's own. The shared page hands it to the own row too, where a lone board's row
/// would take 0: a row looks the id up only to borrow the fishing, turtle or fireworks score, so the eggs' row shows
/// the server's count either way.
std::vector<int> SmashGoldEggsRankView::RankIds() const {
    const auto& info = Eggs().ActivityInfo();
    if (!info) return {};  // before the activity is known there is no board to ask for
    return {info->ActivityID()};
}

void SmashGoldEggsRankView::RequestRanks() const { Eggs().ReqRankInfo(); }

std::pair<int, int> SmashGoldEggsRankView::RulesTexts() const { return {kRulesTitle, kRulesBody}; }

void SmashGoldEggsRankView::OnClickRewardPreviewBtn() { UIManager::OpenWindow(WindowModel::SmashGoldRankRewardView); }

// The bands are taken as the window opens: each opening is a new window, so this is the show they are drawn at.
void SmashGoldRankRewardView::OnInit(const Args&) { MazeRankRewardView::OnInit({Eggs().GetRankRewardList()}); }

}  // namespace wk
