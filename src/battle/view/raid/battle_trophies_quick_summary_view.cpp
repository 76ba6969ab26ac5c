/*
 * Draws the result of a raid from the reply given at opening. OnInit keeps that reply, or nothing
 * when there are no arguments, and OnRefresh fills in loot, score and rank icon from it. OnInit
 * must therefore run before OnRefresh, which throws without a reply.
 */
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
    if (args.empty()) return data.reset();
    data = args.Get<md::UpdateRankBattleResultRsp>(0);
}

void BattleTrophiesQuickSummaryView::OnRefresh() {
    if (!data) throw Error("BattleTrophiesQuickSummaryView: opened without the rank result");
    const md::UpdateRankBattleResultRsp& reply = *data;
    // A list of empty rewards counts as no loot, so the tip appears and the panel stays closed.
    const bool hasLoot = HasLoot(reply.rewardlist());
    if (hasLoot) OpenPanel(PanelModel::CommonRewardPanel, {reply.rewardlist(), kLootPos, kLootSize, 0, true, -1});
    SetActive("tipRewards", hasLoot);
    SetActive("tipNoRewards", !hasLoot);
    SetText("rectScoreChange/textNowScore", reply.afterlvrankscore());
    SetText("rectScoreChange/textScoreChange", ScoreChangeText(reply.additionrankscore()));
    // The view's resources stand in for the atlas loader (LoadSpriteAsyncByAtlas) and drop the icon once it has closed.
    if (const auto* rank = Configs::Rank().Find(reply.afterlvrankid())) SetSprite("imgRankIcon", rank->Icon);
}

}  // namespace wk
