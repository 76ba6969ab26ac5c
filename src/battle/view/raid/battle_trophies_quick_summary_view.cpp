#include "battle/view/raid/battle_trophies_quick_summary_view.h"

#include "battle/view/raid/raid_summary.h"
#include "config/tables/rank.h"
#include "engine/base/error.h"

namespace wk {
namespace {

const Vec2 kLootPos{0, -200};
const Vec2 kLootSize{776, 190};

}  // namespace

void BattleTrophiesQuickSummaryView::OnInit(const Args& args) {
    if (args.empty()) return data_.reset();
    data_ = args.Get<md::UpdateRankBattleResultRsp>(0);
}

void BattleTrophiesQuickSummaryView::OnRefresh() {
    if (!data_) throw Error("BattleTrophiesQuickSummaryView: opened without the rank result");
    const md::UpdateRankBattleResultRsp& data = *data_;
    const bool hasLoot = HasLoot(data.rewardlist());
    if (hasLoot) OpenPanel(PanelModel::CommonRewardPanel, {data.rewardlist(), kLootPos, kLootSize, 0, true, -1});
    SetActive("tipRewards", hasLoot);
    SetActive("tipNoRewards", !hasLoot);
    SetText("rectScoreChange/textNowScore", data.afterlvrankscore());
    SetText("rectScoreChange/textScoreChange", ScoreChangeText(data.additionrankscore()));
    // The view's resources stand in for the atlas loader (LoadSpriteAsyncByAtlas) and drop the icon once it has closed.
    if (const auto* rank = Configs::Rank().Find(data.afterlvrankid())) SetSprite("imgRankIcon", rank->Icon);
}

}  // namespace wk
