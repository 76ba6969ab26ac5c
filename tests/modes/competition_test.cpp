#include <gmock/gmock.h>

#include "config/tables/damage_type_short_season.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/selectable.h"
#include "modes/competition/competition_views.h"
#include "modes/competition/short_point_competition_manager.h"
#include "net/login/server_manager.h"
#include "proto/map.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using testing::ElementsAre;

ShortPointCompetitionManager& Competitions() { return ShortPointCompetitionManager::Instance(); }

md::CompetitionRankDetail Detail(int type, int child, int rank, int before) {
    md::CompetitionRankDetail detail;
    detail.set_seasonid(type);
    detail.set_type(type);
    detail.set_childshortseasonid(child);
    detail.set_rankidx(rank);
    detail.set_beforerankidx(before);
    detail.set_score(500);
    detail.set_changescore(50);
    return detail;
}

class CompetitionTest : public LobbyTest {
protected:
    void Fetch() {
        Competitions().SendToGetCompetitionData();
        driver.WaitUntil("competitions", [] { return Competitions().HasShortPointCompete(); });
    }
};

TEST_F(CompetitionTest, PlacesPastTheBoardGetTheLastPlacesRewardAndAnUnrankedRowNone) {
    Fetch();
    Competitions().SetNowSelectCompeteId(1);
    Competitions().SendToGetCompetitionRankReward();
    driver.Advance(0.5f);
    const auto quantityOf = [](const RankRewards& rewards) { return rewards.empty() ? 0 : rewards.front().quantity(); };
    EXPECT_EQ(quantityOf(Competitions().SearchRewardByNowIndexz(0)), 300);
    EXPECT_EQ(quantityOf(Competitions().SearchRewardByNowIndexz(4)), 100);
    EXPECT_EQ(quantityOf(Competitions().SearchRewardByNowIndexz(69)),
              quantityOf(Competitions().SearchRewardByNowIndexz(49)));
    EXPECT_TRUE(Competitions().SearchRewardByNowIndexz(-1).empty());
}

TEST_F(CompetitionTest, ASummaryCountsPlacesGainedAndNamesEachCompetitionsOwnAttributes) {
    AddRows(Configs::DamageTypeShortSeason(), {{.ID = 9, .DamageTypeID = {5, 6}}});
    md::CompetitionRankDetail damage = Detail(2, 2, 5, 12);
    MapPut(damage.mutable_statvaluemap(), 3, int64_t{900});
    const md::CompetitionRankDetail other = Detail(2, 9, 8, 6);
    driver.Open(WindowModel::ShortPointSummaryView, {std::vector{damage, other}});
    EXPECT_EQ(driver.TextOf("idxExtraBox/changeIdx"), "7");
    EXPECT_EQ(driver.TextOf("part1/onePointText"), "(火焰)+");
    EXPECT_THAT(driver.TextOf("part2/twoPoint"), testing::StartsWith("900"));

    // The same window, filled again with another competition, names that one's attributes.
    driver.Open(WindowModel::ShortPointSummaryView, {std::vector{other}});
    EXPECT_EQ(driver.TextOf("part1/onePointText"), "(物理)+");
    EXPECT_EQ(driver.TextOf("part2/twoPointText"), "(爆炸)");
    // A battle that leaves the place worse shows no gain.
    EXPECT_ANY_THROW(driver.Find("idxExtraBox"));
}

TEST_F(CompetitionTest, ARefusedClaimShowsNoRewardsAndTheNextNoticeStillComes) {
    md::NoticeCompetitionSummary notice;
    notice.set_id("nothing-owed");
    md::Reward& reward = *notice.add_rewardlist();
    reward.set_itemid(10101002);
    reward.set_quantity(100);
    driver.Open(WindowModel::ShortPointFinishView, {notice});
    // Without its standing the window shows no place.
    EXPECT_EQ(driver.TextOf("rewardIndex"), "0");
    driver.ExpectError("奖励已领取");
    driver.Tap("ShortPointFinishView/Win/btnSure");
    driver.Advance(1);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));
    EXPECT_FALSE(driver.IsOpen(WindowModel::ShortPointFinishView));
}

TEST_F(CompetitionTest, TheInstructionTurnsOnlyThroughThePagesItHolds) {
    Fetch();
    driver.Open(WindowModel::ShortPointInstructionView, {Competitions().GetNowSelectShortPointData()});
    for (int page = 0; page < 4; ++page) driver.Tap("rightBtn");
    EXPECT_THAT(driver.TextsIn("pages"), testing::Contains(testing::HasSubstr("同组最多50名")));
    EXPECT_FALSE(driver.Find("rightBtn")->Get<Selectable>()->Interactable());
}

TEST_F(CompetitionTest, TheEndOfACompetitionReloadsTheListOnceAndLeavesTheEndedOneStill) {
    Fetch();
    const auto running = Competitions().GetNowShortPointList();
    ASSERT_FALSE(running.empty());
    // The stand-in keeps the same time, or a heartbeat in between would set the client's clock back.
    Server().GetClock().Set(running.front()->OverTime() - 1);
    ServerManager::SetServerTime(running.front()->OverTime() - 1);
    driver.Open(WindowModel::ShortPointGeneralView);
    driver.Advance(3);
    ASSERT_LT(Competitions().GetNowShortPointList().front()->GetOpenTime(), 0);
    // The manager still lists the ended competition; its cell must not count down and reload the list again.
    const auto view = UIManager::GetWindow<ShortPointGeneralView>(WindowModel::ShortPointGeneralView);
    ASSERT_TRUE(view);
    int counting = 0;
    for (const Ref<ListCell>& cell : driver.Find("Win/list")->Get<RecyclingList>()->ShownItems())
        counting += view->GetWidget<ShortPointGeneralItem>(cell->GetNode())->IsCountingDown();
    const auto stillRunning = std::ranges::count_if(
        Competitions().GetNowShortPointList(), [](const auto* competition) { return competition->GetOpenTime() >= 0; });
    EXPECT_EQ(counting, stillRunning);
}

TEST_F(CompetitionTest, AReturnToLoginForgetsTheAccountsCompetitions) {
    Fetch();
    Competitions().SetNowSelectCompeteId(2);
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(Competitions().HasShortPointCompete());
    EXPECT_FALSE(Competitions().GetPopNoticePage());
    EXPECT_EQ(Competitions().GetNowSelectShortPointData(), nullptr);
}

}  // namespace
}  // namespace wk
