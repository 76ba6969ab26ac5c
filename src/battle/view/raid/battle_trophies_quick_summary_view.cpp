#include "battle/view/raid/battle_trophies_quick_summary_view.h"

#include "battle/view/raid/raid_summary.h"
#include "config/tables/rank.h"

namespace wk {
namespace {

const Vec2 kLootPos{0, -200};
const Vec2 kLootSize{776, 190};

}  // namespace

void BattleTrophiesQuickSummaryView::OnRefresh() {
    const bool hasLoot = HasLoot(data_.rewardlist());
    if (hasLoot) OpenPanel(PanelModel::CommonRewardPanel, {data_.rewardlist(), kLootPos, kLootSize, 0, true, -1});
    SetActive("tipRewards", hasLoot);
    SetActive("tipNoRewards", !hasLoot);
    SetText("rectScoreChange/textNowScore", data_.afterlvrankscore());
    SetText("rectScoreChange/textScoreChange", ScoreChangeText(data_.additionrankscore()));
    if (const auto* rank = Configs::Rank().Find(data_.afterlvrankid())) SetSprite("imgRankIcon", rank->Icon);
}

}  // namespace wk
