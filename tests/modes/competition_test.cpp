#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "config/enums/item_type.h"
#include "config/tables/damage_type_short_season.h"
#include "config/tables/elite_episode_config.h"
#include "config/tables/short_season_leaderboard.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/selectable.h"
#include "lobby/battle_tab/main_battle_panel.h"
#include "lobby/profile/player_info_manager.h"
#include "lobby/shell/lobby_events.h"
#include "modes/competition/competition_views.h"
#include "modes/competition/short_point_competition_manager.h"
#include "net/login/server_manager.h"
#include "proto/map.h"
#include "standin/features/campaign.h"
#include "standin/world.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/head_item.h"
#include "ui/widgets/prop_strip.h"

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

TEST_F(CompetitionTest, ATierReachingFarPastTheBoardFillsItsPlacesUpToTheBoardsEnd) {
    auto last = Configs::ShortSeasonLeaderboard().At(6);
    last.RankingList = {31, std::numeric_limits<int>::max()};
    const SwappedRows tiers(Configs::ShortSeasonLeaderboard(), {last});
    Fetch();
    Competitions().SetNowSelectCompeteId(1);
    Competitions().SendToGetCompetitionRankReward();
    driver.Advance(0.5f);
    const RankRewards& place50 = Competitions().SearchRewardByNowIndexz(49);
    ASSERT_FALSE(place50.empty());
    EXPECT_EQ(place50.front().quantity(), 30);
}

TEST_F(CompetitionTest, ARowReusedForAPlaceWithoutRewardsShowsNone) {
    Fetch();
    Competitions().SetNowSelectCompeteId(1);
    driver.Open(WindowModel::ShortPointMainView);
    driver.Advance(0.5f);
    const Ref<ShortPointRankItem> row = UIManager::GetWindow(WindowModel::ShortPointMainView)
                                            ->GetWidget<ShortPointRankItem>("Win/mineContent/mineItem");
    const auto rewardsShown = [&row] {
        const auto cells = row->GetWidget<PropStrip>("rewardList")->Cells();
        return std::ranges::count_if(cells, [](const Ref<PropItem>& cell) { return cell->GetNode()->ActiveSelf(); });
    };
    md::LeaderBoardItem item;
    item.set_index(3);
    item.mutable_data()->set_score(500);
    row->SetItemData(LeaderBoardItemData(md::LB_TYPE_RANK_COMPETITION, item), -1);
    ASSERT_GT(rewardsShown(), 0);
    item.set_index(0);
    row->SetItemData(LeaderBoardItemData(md::LB_TYPE_RANK_COMPETITION, item), -1);
    EXPECT_EQ(rewardsShown(), 0);
}

TEST_F(CompetitionTest, ARowsAvatarAsksForThePlayersProfileAfreshEvenWhenItIsCached) {
    Fetch();
    Competitions().SetNowSelectCompeteId(1);
    driver.Open(WindowModel::ShortPointMainView);
    driver.Advance(0.5f);
    std::string uid;
    Server().Edit([&](standin::World& world) { uid = world.Players().at(0)->Uid(); });
    PlayerInfoManager::Instance().getPlayerInfoData(uid, {.isReqInfo = true, .cachePlayer = true});
    driver.Advance(0.5f);
    const int before = Server().TimesHandled(md::CMD_GET_ROLE_BASE_INFO);
    const Ref<ShortPointRankItem> row = UIManager::GetWindow(WindowModel::ShortPointMainView)
                                            ->GetWidget<ShortPointRankItem>("Win/mineContent/mineItem");
    md::LeaderBoardItem item;
    item.set_index(4);
    item.mutable_info()->mutable_roleinfo()->set_uid(uid);
    row->SetItemData(LeaderBoardItemData(md::LB_TYPE_RANK_COMPETITION, item), -1);
    row->GetWidget<HeadItem>("HeadItem")->OnBtnClick();
    driver.WaitFor(WindowModel::PlayerInfoView);
    driver.Advance(0.5f);
    EXPECT_GT(Server().TimesHandled(md::CMD_GET_ROLE_BASE_INFO), before);
}

TEST_F(CompetitionTest, ASummaryShowsTheNewPlaceLessTheEarlierAndNamesEachCompetitionsOwnAttributes) {
    AddRows(Configs::DamageTypeShortSeason(), {{.ID = 9, .DamageTypeID = {5, 6}}});
    md::CompetitionRankDetail damage = Detail(2, 2, 5, 12);
    MapPut(damage.mutable_statvaluemap(), 3, int64_t{900});
    const md::CompetitionRankDetail other = Detail(2, 9, 8, 6);
    driver.Open(WindowModel::ShortPointSummaryView, {std::vector{damage, other}});
    // From 12th to 5th is a change of -7, which shows no box.
    EXPECT_ANY_THROW(driver.Find("idxExtraBox"));
    EXPECT_EQ(driver.TextOf("part1/onePointText"), "(火焰)+");
    EXPECT_THAT(driver.TextOf("part2/twoPoint"), testing::StartsWith("900"));

    // The same window, filled again with another competition, names that one's attributes.
    driver.Open(WindowModel::ShortPointSummaryView, {std::vector{other}});
    EXPECT_EQ(driver.TextOf("part1/onePointText"), "(物理)+");
    EXPECT_EQ(driver.TextOf("part2/twoPointText"), "(爆炸)");
    // From 6th to 8th shows the box with 2.
    EXPECT_EQ(driver.TextOf("idxExtraBox/changeIdx"), "2");
}

TEST_F(CompetitionTest, AScoreSummaryCountsTheKillsByTheKindOfMonsterTheyWereAndShowsItsRateWhole) {
    // Two kinds of common foe, an elite, a boss, and a monster that the table does not know.
    md::CompetitionRankDetail score = Detail(md::COMPETITION_TYPE_SCORE, 0, 3, 3);
    for (const auto& [monster, kills] : std::map<int, int64_t>{{1001, 6}, {1002, 4}, {2001, 2}, {3001, 1}, {999999, 5}})
        MapPut(score.mutable_statvaluemap(), monster, kills);
    score.set_levelrate(1.125f);
    driver.Open(WindowModel::ShortPointSummaryView, {std::vector{score}});
    EXPECT_EQ(driver.TextOf("levelRate"), "1.125") << "a rate in its shortest form, not cut to two decimals";
    for (const auto& [part, count, label] :
         {std::tuple{"part1/onePoint", "10", "(普通)+"}, std::tuple{"part2/twoPoint", "2", "(精英)+"},
          std::tuple{"part3/threePoint", "1", "(首领)"}}) {
        EXPECT_THAT(driver.TextOf(part), testing::StartsWith(std::string(count) + " ")) << part;
        EXPECT_EQ(driver.TextOf(std::string(part) + "Text"), label) << part;
    }
}

TEST_F(CompetitionTest, ARefusedClaimShowsNoRewardsAndTheNextNoticeStillComes) {
    md::NoticeCompetitionSummary notice;
    notice.set_id("nothing-owed");
    md::Reward& reward = *notice.add_rewardlist();
    reward.set_itemid(ToInt(EItemType::Diamond));
    reward.set_quantity(100);
    driver.Open(WindowModel::ShortPointFinishView, {notice});
    // Without its standing the window shows no place.
    EXPECT_EQ(driver.TextOf("rewardIndex"), "0");
    driver.ExpectError("奖励已领取");
    driver.Tap("ShortPointFinishView/Win/btnAgree");
    driver.Advance(1);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));
    EXPECT_FALSE(driver.IsOpen(WindowModel::ShortPointFinishView));
}

TEST_F(CompetitionTest, TheNextNoticeComesWithoutWaitingForAClaimAndAGrantShowsTheNoticesOwnRewards) {
    const auto notice = [](const char* id, int place) {
        md::NoticeCompetitionSummary summary;
        summary.set_id(id);
        summary.mutable_detail()->set_rankidx(place);
        md::Reward& reward = *summary.add_rewardlist();
        reward.set_itemid(ToInt(EItemType::Diamond));
        reward.set_quantity(100 * place);
        return summary;
    };
    Competitions().StartPopPine();
    Server().EditPlayer([&](standin::Player& player) {
        player.Push<md::CMD_NOTICE_COMPETITION_SUMMARY>(notice("first", 1));
        player.Push<md::CMD_NOTICE_COMPETITION_SUMMARY>(notice("second", 2));
    });
    driver.WaitFor(WindowModel::ShortPointFinishView);
    EXPECT_EQ(driver.TextOf("rewardIndex"), "1");

    // The first claim's answer is held back; the second is granted with a list of its own.
    md::TakeCompetitionRewardRsp granted;
    granted.set_id("second");
    md::Reward& coins = *granted.add_rewardlist();
    coins.set_itemid(ToInt(EItemType::Coin));
    coins.set_quantity(5);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TAKE_COMPETITION_REWARD, .seconds = 3});
    Server().Inject({.kind = standin::Fault::Kind::Replace,
                     .command = md::CMD_TAKE_COMPETITION_REWARD,
                     .text = granted.SerializeAsString()});
    driver.ExpectError("奖励已领取");
    driver.Tap("ShortPointFinishView/Win/btnAgree");
    EXPECT_EQ(driver.TextOf("rewardIndex"), "2");
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));

    driver.Tap("ShortPointFinishView/Win/btnAgree");
    driver.WaitFor(WindowModel::CommonRewardView);
    std::vector<int> shown;
    for (const Ref<PropItem>& cell :
         UIManager::GetWindow(WindowModel::CommonRewardView)->GetWidget<PropStrip>("Win/Scroll View")->Cells()) {
        if (cell->GetNode()->ActiveSelf()) shown.push_back(cell->ItemId());
    }
    EXPECT_THAT(shown, ElementsAre(ToInt(EItemType::Diamond)));
}

// Each login and each new day the server tells every result still to claim, so one may be told again before the player
// has seen it: it is shown, and claimed, once.
TEST_F(CompetitionTest, AResultToldAgainBeforeItIsClaimedIsShownOnce) {
    md::NoticeCompetitionSummary result;
    result.set_id("told-twice");
    result.mutable_detail()->set_rankidx(3);
    Server().EditPlayer([&](standin::Player& player) {
        for (int day = 0; day < 2; ++day) player.Push<md::CMD_NOTICE_COMPETITION_SUMMARY>(result);
    });
    driver.Advance(0.2f);
    Competitions().StartPopPine();
    driver.WaitFor(WindowModel::ShortPointFinishView);
    Server().Inject({.kind = standin::Fault::Kind::Replace,
                     .command = md::CMD_TAKE_COMPETITION_REWARD,
                     .text = md::TakeCompetitionRewardRsp().SerializeAsString()});
    driver.Tap("ShortPointFinishView/Win/btnAgree");
    driver.WaitForClosed(WindowModel::ShortPointFinishView);
    driver.Advance(1);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ShortPointFinishView));
}

// After a login whose answer did not decode, the notices that followed it may be another account's than the next
// login's: the results that they tell are left for the next login to tell.
TEST_F(CompetitionTest, AResultHeardWhileNoLoginHasGoneThroughIsNotShown) {
    md::NoticeCompetitionSummary result;
    result.set_id("before-the-login");
    result.mutable_detail()->set_rankidx(3);
    ServerManager::isLoginSuccess = false;
    Server().EditPlayer([&](standin::Player& player) { player.Push<md::CMD_NOTICE_COMPETITION_SUMMARY>(result); });
    driver.Advance(0.2f);
    ServerManager::isLoginSuccess = true;
    Competitions().StartPopPine();
    driver.Advance(1);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ShortPointFinishView));
}

TEST_F(CompetitionTest, AnEmptySummaryNoticeOpensNothing) {
    Competitions().StartPopPine();
    Server().EditPlayer([](standin::Player& player) {
        player.Push<md::CMD_NOTICE_COMPETITION_SUMMARY>(md::NoticeCompetitionSummary{});
    });
    driver.Advance(1);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ShortPointFinishView));
}

TEST_F(CompetitionTest, TheInstructionTurnsOnlyThroughThePagesItHolds) {
    Fetch();
    driver.Open(WindowModel::ShortPointInstructionView, {Competitions().GetNowSelectShortPointData()});
    for (int page = 0; page < 4; ++page) driver.Tap("rightBtn");
    EXPECT_THAT(driver.TextsIn("pages"), testing::Contains(testing::HasSubstr("同组最多50名")));
    EXPECT_FALSE(driver.Find("rightBtn")->Get<Selectable>()->Interactable());
}

TEST_F(CompetitionTest, AnInstructionOpenedAgainStartsOnItsFirstPageWithTheArrowsOfThatPage) {
    Fetch();
    const Args competition{Competitions().GetNowSelectShortPointData()};
    driver.Open(WindowModel::ShortPointInstructionView, competition);
    for (int page = 0; page < 2; ++page) driver.Tap("rightBtn");
    ASSERT_FALSE(driver.Find("rightBtn")->Get<Selectable>()->Interactable());

    driver.Open(WindowModel::ShortPointInstructionView, competition);
    EXPECT_THAT(driver.TextsIn("pages"), ElementsAre(testing::HasSubstr("挑战主线关卡即可获得积分")));
    EXPECT_FALSE(driver.Find("leftBtn")->Get<Selectable>()->Interactable());
    EXPECT_TRUE(driver.Find("rightBtn")->Get<Selectable>()->Interactable());
}

TEST_F(CompetitionTest, AnEndedCompetitionThatTheServerStillListsShowsNoTimeLeftAndKeepsCounting) {
    constexpr int64_t kStandInLag = 5;
    Fetch();
    const auto running = Competitions().GetNowShortPointList();
    ASSERT_FALSE(running.empty());
    // The stand-in's clock lags the client's, so that the list it sends when the client sees the end still holds the
    // ended competition. Just after a heartbeat, which puts the client's clock right, none sets it back before the end.
    ServerManager::SetServerTime(Server().GetClock().Now() - kStandInLag);
    driver.WaitUntil("a heartbeat", [this] { return ServerManager::ServerTime() + 1 >= Server().GetClock().Now(); });
    Server().GetClock().Set(running.front()->OverTime() - 1 - kStandInLag);
    ServerManager::SetServerTime(running.front()->OverTime() - 1);
    driver.Open(WindowModel::ShortPointGeneralView);
    driver.Advance(3);
    ASSERT_LT(Competitions().GetNowShortPointList().front()->GetOpenTime(), 0);
    // The manager still lists the ended competition: its cell shows no time left and goes on watching for the reply
    // that removes it, as the running ones count down.
    EXPECT_THAT(driver.TextsIn("content/rankScroll"), testing::Contains("0时0分"));
    const auto view = UIManager::GetWindow<ShortPointGeneralView>(WindowModel::ShortPointGeneralView);
    ASSERT_TRUE(view);
    const auto cells = driver.Find("content/rankScroll")->Get<RecyclingList>()->ShownItems();
    EXPECT_TRUE(std::ranges::all_of(cells, [&view](const Ref<ListCell>& cell) {
        return view->GetWidget<ShortPointGeneralItem>(cell->GetNode())->IsCountingDown();
    }));
}

TEST_F(CompetitionTest, TappingACellOfTheListSelectsItsCompetitionForTheMainWindow) {
    Fetch();
    const auto running = Competitions().GetNowShortPointList();
    ASSERT_GT(running.size(), 1u);
    const int chosen = running[1]->GroupId();
    Competitions().SetNowSelectCompeteId(running[0]->GroupId());
    ASSERT_NE(running[0]->GroupId(), chosen);
    driver.Open(WindowModel::ShortPointGeneralView);
    const auto view = UIManager::GetWindow<ShortPointGeneralView>(WindowModel::ShortPointGeneralView);
    const auto cells = driver.Find("content/rankScroll")->Get<RecyclingList>()->ShownItems();
    const auto second = std::ranges::find_if(cells, [&view](const Ref<ListCell>& cell) {
        return view->GetWidget<ShortPointGeneralItem>(cell->GetNode())->Index() == 1;
    });
    ASSERT_NE(second, cells.end());
    const auto point = drive::ReachablePoint((*second)->GetNode());
    ASSERT_TRUE(point);
    driver.TapAt(*point);
    driver.WaitFor(WindowModel::ShortPointMainView);
    ASSERT_TRUE(Competitions().GetNowSelectShortPointData());
    EXPECT_EQ(Competitions().GetNowSelectShortPointData()->GroupId(), chosen);
}

/// The battle tab's competition button and its arrows to the nearest levels that still earn points.
class CompetitionButtonTest : public ClientTest {
protected:
    static constexpr int kHidden = -1;
    static constexpr const char* kButton = "ShortPointBtn/ShortPointBtnView/btnShortPoint";
    static constexpr const char* kLeft = "ShortPointBtn/ShortPointBtnView/btnLShortPointLevel";
    static constexpr const char* kRight = "ShortPointBtn/ShortPointBtnView/btnRShortPointLevel";

    /// Logs in having passed `passed` levels, with these best results (level number to stars); other levels have no
    /// record.
    void Enter(int passed, std::map<int, int> best) {
        EnterLobby([passed, best](standin::Player& player) {
            player.Role().set_battlelevel(passed);
            auto& levels = player.State<standin::Campaign>().levels;
            levels.clear();
            for (const auto [level, stars] : best) {
                md::BattleLevelData& record = levels[level];
                record.set_id(level);
                record.set_battleresult(static_cast<md::BATTLE_RESULT>(stars));
                record.set_bestbattleresult(static_cast<md::BATTLE_RESULT>(stars));
            }
        });
        driver.WaitUntil("competitions", [] { return Competitions().HasShortPointCompete(); });
    }
    static Ref<MainBattlePanel> Tab() {
        return UIManager::GetWindow(WindowModel::UIMainView)->GetPanel<MainBattlePanel>(PanelModel::MainBattlePanel);
    }
    void Select(int index) {
        EventDispatcher::Fire(kLobbySelectLevelJump, index);
        driver.Advance(0.4f);
        ASSERT_EQ(Tab()->CurSelectLevelIndex(), index);
    }
    static bool Shown(const char* path) { return Tab()->Get(path)->ActiveInHierarchy(); }
    /// The level an arrow turns to, or `kHidden`.
    int TapArrow(const char* arrow, int from) {
        Select(from);
        if (!Shown(arrow)) return kHidden;
        driver.Tap(arrow);
        driver.Advance(0.4f);
        return Tab()->CurSelectLevelIndex();
    }
};

TEST_F(CompetitionButtonTest, ALevelCountsUntilItHasThreeStarsAndTheArrowsFindTheNearestThatStillCounts) {
    // Ten levels passed; level 6 has no record and level 11 is the first not yet passed.
    Enter(10, {{1, 3}, {2, 3}, {3, 2}, {4, 3}, {5, 2}, {7, 3}, {8, 1}, {9, 3}, {10, 3}});
    const struct {
        int index;
        bool counts;
        int right;
        int left;
    } cases[] = {
        {10, true, kHidden, 7},   // the first level not passed; no arrow beyond it
        {4, true, 7, 2},          // two stars; level 6 without a record and level 7 with three are passed over
        {2, true, 4, kHidden},    // nothing below lacks three stars
        {3, false, 4, kHidden},   // three stars: the button hides, and with it the left arrow
        {5, false, 7, kHidden},   // no record
        {8, false, 10, kHidden},  // nothing above lacks three stars: the first level not passed
        {0, false, 10,
         kHidden},  // from the first level the right arrow goes to the first not passed, whatever the stars
    };
    for (const auto& [index, counts, right, left] : cases) {
        SCOPED_TRACE(index);
        Select(index);
        EXPECT_EQ(Shown(kButton), counts);
        EXPECT_EQ(TapArrow(kRight, index), right);
        EXPECT_EQ(TapArrow(kLeft, index), left);
    }

    // Elite levels earn no points: neither the button nor an arrow shows.
    Select(4);
    driver.Tap("toggleElite");
    driver.Advance(0.4f);
    for (const char* part : {kButton, kLeft, kRight}) EXPECT_FALSE(Shown(part)) << part;
}

TEST_F(CompetitionButtonTest, TheLastLevelJustPassedStillCountsAndHasNoArrowBeyondIt) {
    const int last = Configs::EliteEpisodeConfig().Count();
    std::map<int, int> best;
    for (int level = 1; level <= last; ++level) best[level] = 3;
    Enter(last, best);
    Select(last - 1);
    EXPECT_TRUE(Shown(kButton));
    EXPECT_FALSE(Shown(kRight));
    EXPECT_FALSE(Shown(kLeft));
}

TEST_F(CompetitionButtonTest, EnteringTheBattleTabAsksForTheCompetitionsOnce) {
    Enter(10, {});
    // The tab's data requests ask; the button it holds asks nothing of its own.
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_COMPETITION_DATA), 1);
}

TEST_F(CompetitionButtonTest, TappingItOpensTheListOfSeveralCompetitions) {
    Enter(10, {});
    ASSERT_GT(Competitions().GetNowShortPointList().size(), 1u);
    Select(10);
    driver.Tap(kButton);
    driver.WaitFor(WindowModel::ShortPointGeneralView);
}

TEST_F(CompetitionButtonTest, WithSeveralCompetitionsTheBannerTurnsEdgeOnAtAnEvenPaceAndBack) {
    Enter(10, {});
    ASSERT_GT(Competitions().GetNowShortPointList().size(), 1u);
    Select(10);
    const Ref<Node> banner = Tab()->Get(kButton);
    const auto angle = [&banner] { return banner->LocalEulerAngles().x; };
    driver.WaitUntil("the banner to start turning", [&] { return angle() > 1; });
    // Sampled every 0.05 s through most of the turn out, it is never still, as a turn made in jumps would be.
    float last = angle();
    for (int frame = 0; frame < 14; ++frame) {
        driver.Advance(0.05f);
        EXPECT_GT(angle(), last) << frame;
        last = angle();
    }
    EXPECT_LT(last, 90);
    driver.Advance(2);
    EXPECT_NEAR(angle(), 0, 0.01f);
}

TEST_F(CompetitionButtonTest, ACompetitionThatRunsOutHidesTheButtonAfterAtMostThreeRequests) {
    Enter(10, {});
    Select(10);
    ASSERT_TRUE(Shown(kButton));
    // The client's clock is set past every end while the stand-in's is not, so each reply still lists the ended
    // competitions. A heartbeat's reply would set the clock back: the clock is moved just after one.
    const int64_t now = ServerManager::ServerTime();
    constexpr int64_t kMarker = 100;
    ServerManager::SetServerTime(now - kMarker);
    driver.WaitUntil("a heartbeat", [now] { return ServerManager::ServerTime() > now - kMarker / 2; });
    int64_t lastEnd = 0;
    for (const auto* competition : Competitions().GetNowShortPointList())
        lastEnd = std::max(lastEnd, competition->OverTime());
    ServerManager::SetServerTime(lastEnd + 60);

    const int asked = Server().TimesHandled(md::CMD_GET_COMPETITION_DATA);
    driver.Advance(6);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_COMPETITION_DATA) - asked, 3);
    for (const char* part : {kButton, kLeft, kRight}) EXPECT_FALSE(Shown(part)) << part;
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
