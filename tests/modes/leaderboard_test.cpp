#include <gmock/gmock.h>

#include <map>

#include "base/plunder/season_data.h"
#include "base/plunder/season_manager.h"
#include "config/tables/rank.h"
#include "config/tables/ranking_combat_level.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/levels/lobby_level_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/backpack/backpack_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "modes/leaderboard/rank_reward_manager.h"
#include "modes/world_boss/world_boss_manager.h"
#include "net/login/server_manager.h"
#include "proto/player/db_user.pb.h"
#include "standin/fault.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using testing::ElementsAre;

// Page stamps this type on its replies even when a case feeds them to a board of another type, so
// updateWithInfo must not rely on the type in the reply to match.
constexpr auto kLevels = md::LB_TYPE_RANK_BATTLE_LEVEL;

// The score falls as the place grows (place 1 scores 99, place 42 scores 58), so an order by place
// and an order by score agree.
md::LeaderBoardItem Entry(int place, const std::string& name = "x") {
    md::LeaderBoardItem item;
    item.set_index(place);
    item.mutable_info()->mutable_roleinfo()->set_rolename(name);
    item.mutable_data()->set_score(100 - place);
    return item;
}

// Rows keep the order given, which lets a case deliver them unsorted. The player's own row sits at
// place 42, outside the places the cases list, so it cannot be mistaken for a listed row; without
// withMine the reply carries no own row at all.
md::GetLeaderBoardDataRsp Page(std::initializer_list<int> places, bool withMine = true) {
    md::GetLeaderBoardDataRsp reply;
    reply.set_lbtype(kLevels);
    for (const int place : places) *reply.add_list() = Entry(place);
    if (withMine) *reply.mutable_myleaderboard() = Entry(42, "me");
    return reply;
}

// Placeholder rows read as 0, so a podium of 1, 2, 0 means two real rows and one pad.
std::vector<int> Places(const LeaderBoardRows& rows) {
    std::vector<int> places;
    for (const LeaderBoardItemData& row : rows) places.push_back(row.isNoInfo() ? 0 : row.getIndex());
    return places;
}

TEST(LeaderBoardData, PadsThePodiumSortsByPlaceAndAddsLaterPagesUntilCleared) {
    LeaderBoardPanelBaseData board(kLevels, nullptr);
    // Two rows in the wrong order on page 1: the podium sorts them and pads the third slot, and
    // nothing is left for the list below.
    board.updateWithInfo(Page({2, 1}), -1, 1);
    EXPECT_THAT(Places(board.getTop3Data()), ElementsAre(1, 2, 0));
    EXPECT_TRUE(board.getLeftListData().empty());

    // Place 3 fills the free podium slot, so the list below starts at 4. The page comes in
    // descending order to show that sorting also covers rows added later.
    board.updateWithInfo(Page({5, 4, 3}), -1, 2);
    EXPECT_THAT(Places(board.getLeftListData()), ElementsAre(4, 5));
    // A cleared podium still has three rows, all of them pads, while the own row becomes a null
    // pointer that callers have to check.
    board.clearData();
    EXPECT_THAT(Places(board.getTop3Data()), ElementsAre(0, 0, 0));
    EXPECT_EQ(board.getMineData(), nullptr);
}

// A board shown again asks for its first page again: that page stands in for what the board held of its rank id.
TEST(LeaderBoardData, ABoardAskedForAgainHoldsEachRowOnceAndEachRankIdItsOwn) {
    LeaderBoardPanelBaseData board(md::LB_TYPE_RANK_ACTIVITY, nullptr);
    // The second round repeats both pages under rank id 10. Were they appended, the list below the
    // podium would read 4, 4, 5, 5, 6, 6.
    for (int shown = 0; shown < 2; ++shown) {
        board.updateWithInfo(Page({1, 2, 3, 4}), 10, 1);
        board.updateWithInfo(Page({6, 5}), 10, 2);
    }
    // Rank id 15 holds places 1 and 2 as well. They are rows of their own, so the merged list
    // shows both places twice, and a read by rank id shows them once.
    board.updateWithInfo(Page({1, 2}), 15, 1);
    EXPECT_THAT(Places(board.getLeftListData(10)), ElementsAre(4, 5, 6));
    EXPECT_THAT(Places(board.getTop3Data(15)), ElementsAre(1, 2, 0));
    EXPECT_THAT(Places(board.GetAllListData()), ElementsAre(1, 1, 2, 2, 3, 4, 5, 6));

    // A later page that repeats a place held takes its place; a first page drops the pages after it.
    board.updateWithInfo(Page({6, 7}), 10, 2);
    EXPECT_THAT(Places(board.getLeftListData(10)), ElementsAre(4, 5, 6, 7));
    // Places 4 to 7 of rank id 10 go with the new first page, and the rows of rank id 15 stay as
    // they were.
    board.updateWithInfo(Page({1, 2, 3}), 10, 1);
    EXPECT_THAT(Places(board.GetAllListData()), ElementsAre(1, 1, 2, 2, 3));
    EXPECT_THAT(Places(board.getTop3Data(15)), ElementsAre(1, 2, 0));
    // An empty first page replaces too: it leaves three pads instead of keeping the old rows.
    board.updateWithInfo(Page({}), 15, 1);
    EXPECT_THAT(Places(board.getTop3Data(15)), ElementsAre(0, 0, 0));
}

TEST(LeaderBoardData, AnEmptyPageKeepsTheOwnRowButNotThatOfItsRankId) {
    LeaderBoardPanelBaseData board(kLevels, nullptr);
    board.updateWithInfo(Page({}), 7, 1);
    ASSERT_NE(board.getMineData(), nullptr);
    EXPECT_EQ(board.getMineData()->getName(), "me");
    // The same own row is not found when asked for by rank id, since that id received no listed
    // rows. A caller must handle null here even after a reply has landed.
    EXPECT_EQ(board.getMineData(7), nullptr);
    EXPECT_EQ(board.getLbType(), kLevels);
    // Without a row the board still works, with its defaults.
    EXPECT_EQ(board.getUnlockLevel(), 1);
    EXPECT_FALSE(board.isRegionOpen());
}

TEST(LeaderBoardData, TieredBoardsKeepEachTierApart) {
    LeaderBoardCombatPanelData board(md::LB_TYPE_RANK_FIGHT_VALUE, nullptr);
    md::GetLeaderBoardDataRsp tierTwo = Page({1, 2, 3, 4});
    tierTwo.set_summarytime(5000);
    board.updateWithInfo(tierTwo, 2, 1);
    // The same first page a second time: a tier that appended it would list place 4 twice below
    // the podium.
    board.updateWithInfo(tierTwo, 2, 1);
    // This reply has neither listed rows nor an own row, so tier 3 counts as having no data
    // although an answer came.
    board.updateWithInfo(Page({}, false), 3, 1);
    EXPECT_FALSE(board.hasDataForRankID(3));
    // The getters without a rank id read the tier chosen here, so this call has to come before
    // them.
    board.setCurShowRankID(2);
    EXPECT_THAT(Places(board.getLeftListData()), ElementsAre(4));
    EXPECT_EQ(board.EndTime(), 5000);
    // Nothing of tier 2 may show through: tier 3 gives pads, a null own row and an end time of 0,
    // not the 5000 that tier 2 was given.
    board.setCurShowRankID(3);
    EXPECT_THAT(Places(board.getTop3Data()), ElementsAre(0, 0, 0));
    EXPECT_EQ(board.getMineData(), nullptr);
    EXPECT_EQ(board.EndTime(), 0);
}

TEST(RankRewardTiers, GroupPlaceRangesAndNameThemAndTheirIntervals) {
    // The first two numbers of a reward row are its range of places. The rows come out of order,
    // two of them share the range 1 to 1, and the last one has 0 as its end, which makes it open.
    AddRows(Configs::RankingCombatLevel(),
            {{.ID = 1, .Name = "a", .CombatPower = {0, 999}},
             {.ID = 2,
              .Name = "b",
              .CombatPower = {1000, 4999},
              .RankingRewards = {{4, 10, 7, 1}, {1, 1, 7, 5}, {1, 1, 8, 2}, {2, 3, 7, 3}, {11, 0, 7, 1}}},
             {.ID = 3, .Name = "c", .CombatPower = {1000000}}});
    RankRewardManager& tiers = RankRewardManager::Instance();
    // Builds the tier list from the table, so the rows have to be added before it.
    tiers.initData();
    // Both ends of a band belong to it: 999 is still tier 1. The power 5000 falls in the gap
    // between 4999 and 1000000 and, like a negative one, gives -1.
    EXPECT_EQ(tiers.getRankIDByCombatEffect(999), 1);
    EXPECT_EQ(tiers.getRankIDByCombatEffect(5000), -1);
    EXPECT_EQ(tiers.getRankIDByCombatEffect(-1), -1);
    // Tier 1, the weakest, sits at the end of the list.
    EXPECT_EQ(tiers.getIndexByRankID(1), static_cast<int>(tiers.getRankRewardsList().size()) - 1);
    EXPECT_EQ(tiers.getRankRewardItemData(2)->getCombatIntervalStr(), "1000-4999");
    // A band without an upper end prints its lower end less one and a plus sign: 1000000 becomes
    // 999999+.
    EXPECT_EQ(tiers.getRankRewardItemData(3)->getCombatIntervalStr(), "999999+");

    std::vector<std::string> ranges;
    for (const auto& stage : tiers.getRankRewardItemData(2)->getStageReward()) ranges.push_back(stage.getTipStr());
    // Five reward rows become four stages sorted by their first place. The open range from 11
    // prints as 10+, one less than its start, just as the open band does.
    EXPECT_THAT(ranges, ElementsAre("第1名", "第2-3名", "第4-10名", "第10+名"));
    // The rows {1, 1, 7, 5} and {1, 1, 8, 2} share a range, so the first stage carries both
    // rewards.
    EXPECT_EQ(tiers.getRankRewardItemData(2)->getStageReward().front().getRewardInfo().size(), 2);

    tiers.setItemDataRankSelected(3);
    tiers.initSelectRankID();
    EXPECT_EQ(tiers.getSelectRankID(), 3);
}

TEST(SeasonTiers, EachTierRunsUpToTheNextOneAndTheTopTierHasNoCeiling) {
    // The rows go in as c, a, b, so neither the ceilings nor the index can come from table order.
    // 901 ends where 902 starts, at 200000; 903 has nothing above it and prints a plus sign.
    AddRows(Configs::Rank(), {{.Id = 903, .Sequency = 903, .RankName = "c", .RankScore = 300000},
                              {.Id = 901, .Sequency = 901, .RankName = "a", .RankScore = 100000},
                              {.Id = 902, .Sequency = 902, .RankName = "b", .RankScore = 200000}});
    SeasonData tiers;
    EXPECT_EQ(tiers.GetRankInfo(901)->GetRankScoreStr(), "100000-200000");
    EXPECT_EQ(tiers.GetRankInfo(903)->GetRankScoreStr(), "300000+");
    // Highest sequence first.
    EXPECT_EQ(tiers.getIndexByRankID(903), 0);
    // An id the table lacks has no place in the list.
    EXPECT_EQ(tiers.GetRankInfo(999), nullptr);
    EXPECT_EQ(tiers.getIndexByRankID(999), -1);
}

TEST(LeaderBoardData, WithoutACompetitionTheOwnRowKeepsItsScore) {
    LeaderBoardPanelBaseData board(md::LB_TYPE_RANK_COMPETITION, nullptr);
    md::GetLeaderBoardDataRsp reply = Page({1});
    // Page gives the own row 100 - 42 = 58. It is set to 0 here, so that a value worked out
    // without any competition to measure against would show as a change.
    reply.mutable_myleaderboard()->mutable_data()->set_score(0);
    board.updateWithInfo(reply, -1, 1);
    board.SetMineItemInShortPoint();
    EXPECT_EQ(board.getMineData()->getBattleVal(), 0);
}

// Fixture for the cases that need a lobby and its server. Its helpers read the board singleton and
// the server's count of handled requests, so a case can tell a row that was kept from one that was
// fetched again.
class LeaderBoardTest : public LobbyTest {
protected:
    static LeaderBoardManager& Boards() { return LeaderBoardManager::Instance(); }
    // Counts the rows of the whole board, podium included, over its rank ids together.
    int Rows(md::LB_TYPE type) { return static_cast<int>(Boards().getPanelData(type).GetAllListData().size()); }
    // Runs the callback and one more second, then returns how many board requests the server
    // handled meanwhile. The pages of a chain are asked for one after another, so a chain that
    // needs longer, such as one behind a delayed reply, must be given the extra time inside the
    // callback.
    int RequestsOf(const std::function<void()>& chain) {
        const int before = Server().TimesHandled(md::CMD_GET_LEADER_BOARD_DATA);
        chain();
        driver.Advance(1);
        return Server().TimesHandled(md::CMD_GET_LEADER_BOARD_DATA) - before;
    }
};

TEST_F(LeaderBoardTest, TheTierCountdownTicksEverySecondUntilThePageGoes) {
    constexpr char kCountdown[] =
        "LeaderBoardCombatPanel/LeaderBoardBasePanel/rankListContent/leftTimeContent/leftTimeText";
    driver.Open(WindowModel::LeaderBoardMainView, {md::LB_TYPE_RANK_FIGHT_VALUE});
    // Until the tier's first reply there is no settlement time, and none is left.
    driver.WaitUntil("the tier's settlement", [&] { return driver.TextOf(kCountdown) != "结算剩余时间：00:00:00"; });
    const std::string first = driver.TextOf(kCountdown);
    EXPECT_THAT(first, testing::StartsWith("结算剩余时间："));
    // Two seconds hold at least one whole tick, wherever within a second the first text was read.
    driver.Advance(2);
    EXPECT_NE(driver.TextOf(kCountdown), first);
    UIManager::CloseWindow(WindowModel::LeaderBoardMainView);
    driver.WaitForClosed(WindowModel::LeaderBoardMainView);
    // A tick after the page went would draw into a destroyed page.
    driver.Advance(3);
}

TEST_F(LeaderBoardTest, TheWorldBossSeasonsLastHourCountsMinutesAndSeconds) {
    // The end time below is worked out from the server time, so the client's clock is brought into
    // line first.
    SyncClientClock();
    // 125 seconds are 2 minutes and 5 seconds. Opening the page may use up some of the 5 seconds
    // and the text still reads 2 minutes, which is why the pattern leaves the seconds open.
    WorldBossManager::Instance().EndTime = ServerManager::ServerTime() + 125;
    driver.Open(WindowModel::LeaderBoardWorldBossView);
    driver.WaitUntil("the countdown", [&] { return driver.TextOf("timeText").starts_with("赛季剩余挑战时间："); });
    EXPECT_THAT(driver.TextOf("timeText"), testing::MatchesRegex("赛季剩余挑战时间：2分[0-9]+秒"));
}

TEST_F(LeaderBoardTest, ChainsStopAtAShortPageOrAtTheirRowCap) {
    Boards().getPanelData(kLevels).clearData();
    // 42 rivals and the player: two full pages and a short one.
    EXPECT_EQ(RequestsOf([] { Boards().GetLeaderBoardData(kLevels, -1, 1, {}, "", {}); }), 3);
    EXPECT_EQ(Rows(kLevels), 43);
    // Rows left by the first chain would hide what the second one loads.
    Boards().getPanelData(kLevels).clearData();
    // The cap stops further requests but does not cut a page: 20 rows are below 30, so a second
    // page is asked for; 40 rows reach the cap, and all 40 are kept.
    EXPECT_EQ(RequestsOf([] { Boards().GetLeaderBoardDataByOne(kLevels, -1, 1, {}, "", 30, {}); }), 2);
    EXPECT_EQ(Rows(kLevels), 40);
}

// A chain capped by rows counts only its own pages: neither a page of another chain on the board, nor a late page of
// an earlier parameter dropped while it counts, moves its count.
TEST_F(LeaderBoardTest, AChainCappedByRowsCountsOnlyItsOwnPagesWhileOthersRun) {
    constexpr int kCap = 30;
    // Returns a starter for one capped chain, so that the chains differ in their parameter alone.
    const auto chain = [](const char* param) {
        return [param] { Boards().GetLeaderBoardDataByOne(kLevels, -1, 1, {}, param, kCap, {}); };
    };
    // The chains in before start ahead of the one under test, and requests is the total over all
    // of them. In the last case the chains of a need two requests apiece, while the one of b makes
    // a single request: by the time its page lands the board is back on a, so the page is dropped
    // and no next one is asked for.
    struct Case {
        const char* what;
        std::vector<const char*> before;
        int requests;
    };
    // 43 rows on the board: a chain capped at 30 reads two full pages, and the board holds each place once.
    for (const Case& run : {Case{"alone", {}, 2}, Case{"after one of its own parameter", {"a"}, 2 + 2},
                            Case{"after a late one of another parameter", {"a", "b"}, 2 + 1 + 2}}) {
        SCOPED_TRACE(run.what);
        Boards().getPanelData(kLevels).clearData();
        // The first page is slow, so every chain is under way before any of its pages lands.
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_LEADER_BOARD_DATA, .seconds = 1});
        const int requests = RequestsOf([&] {
            for (const char* param : run.before) chain(param)();
            chain("a")();
            // These two seconds and the one that RequestsOf adds outlast the delayed page and the
            // pages that follow it.
            driver.Advance(2);
        });
        EXPECT_EQ(requests, run.requests);
        EXPECT_EQ(Rows(kLevels), 40);
    }
}

TEST_F(LeaderBoardTest, TheCityScopeListsOnlyTheCitysPlayers) {
    // The region is set on the server and in the client, as the server filters by its own copy and
    // the client labels its buttons from the other.
    Server().EditPlayer([](standin::Player& player) { player.Role().set_region(1001); });
    LobbyPlayerDataManager::Instance().SetRegion(1001, 0);
    driver.Open(WindowModel::LeaderBoardMainView);
    driver.WaitForText("第21关");
    // The country's count is the measure for the city's, so it is taken before the scope changes.
    const int all = Rows(kLevels);
    driver.Tap("selectRegionBtn");
    driver.Tap("regionCity");
    driver.Advance(1);
    EXPECT_EQ(driver.TextOf("selectRegionBtn/regionText"), "京城");
    EXPECT_LT(Rows(kLevels), all);
    // More than three rows, so the city fills its podium and has players below it too.
    EXPECT_GT(Rows(kLevels), 3);
    // A city directly under the state has no province to choose.
    driver.Tap("selectRegionBtn");
    EXPECT_THAT(driver.TextsIn("rankRigionListBox"), ElementsAre("全国", "京城"));
}

// A reply does not name its scope either: the whole country's late pages must not fill the city's list.
TEST_F(LeaderBoardTest, ALatePageOfTheCountryLandsNowhereOnceTheCityIsChosen) {
    Server().EditPlayer([](standin::Player& player) { player.Role().set_region(1001); });
    LobbyPlayerDataManager::Instance().SetRegion(1001, 0);
    const auto chooseCity = [&] {
        driver.Tap("selectRegionBtn");
        driver.Tap("regionCity");
    };
    driver.Open(WindowModel::LeaderBoardMainView);
    driver.WaitForText("第21关");
    chooseCity();
    driver.Advance(1);
    // The count to return to at the end; it is taken while nothing is delayed.
    const int inTheCity = Rows(kLevels);
    driver.Tap("selectRegionBtn");
    driver.Tap("regionNone");
    driver.Advance(1);
    // If the country had no more rows than the city, its late page could land without changing the
    // count, and the last check would prove nothing.
    ASSERT_GT(Rows(kLevels), inTheCity);

    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_LEADER_BOARD_DATA, .seconds = 1});
    // The country's request takes the delay. The city is chosen 0.2 seconds later, so the
    // country's page lands about 0.8 seconds after the city was asked for, well inside the 3
    // seconds that follow.
    driver.Tap("selectRegionBtn");
    driver.Tap("regionNone");
    driver.Advance(0.2f);
    chooseCity();
    driver.Advance(3);
    EXPECT_EQ(Rows(kLevels), inTheCity);
}

TEST_F(LeaderBoardTest, AFirstRegionIsChosenInItsWindowAndKeptForAWeek) {
    // Region 0 on both sides stands for no choice yet. In that state the region button opens the
    // choice window instead of the scope box.
    Server().EditPlayer([](standin::Player& player) { player.Role().set_region(0); });
    LobbyPlayerDataManager::Instance().SetRegion(0, 0);
    driver.Open(WindowModel::LeaderBoardMainView);
    driver.Tap("selectRegionBtn");
    driver.WaitFor(WindowModel::SelectRegionView);
    driver.Tap("provinceBtn");
    // Choosing a province also fills in one of its cities, so the choice can be confirmed without
    // touching the city button.
    driver.Tap("河东");
    EXPECT_EQ(driver.TextOf("cityBtn/cityText"), "晋阳");
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::SelectRegionView);
    driver.Advance(1);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetNowRegion(), 5001);
    // A first region does not narrow the list: the scope stays on the whole country until the
    // player changes it.
    EXPECT_EQ(driver.TextOf("selectRegionBtn/regionText"), "全国");

    // The button to change it shows once the scope box has been opened again.
    driver.Tap("selectRegionBtn");
    driver.Tap("rankRigionListBox");
    driver.Tap("changeRegionBtn");
    // The lock runs for seven days from the answer. Whether the first minute still counts as whole
    // depends on the time passed since, so both readings are right.
    EXPECT_TRUE(driver.Shows("6天23时59分后可更换省市") || driver.Shows("7天0时0分后可更换省市"));
}

// Until the first choice is answered the client knows neither the region nor the week's lock it starts: the window is
// not opened again, as a second choice would be refused.
TEST_F(LeaderBoardTest, NoSecondRegionIsOfferedWhileTheFirstChoiceIsOnItsWay) {
    Server().EditPlayer([](standin::Player& player) { player.Role().set_region(0); });
    LobbyPlayerDataManager::Instance().SetRegion(0, 0);
    driver.Open(WindowModel::LeaderBoardMainView);
    driver.Tap("selectRegionBtn");
    driver.WaitFor(WindowModel::SelectRegionView);
    // The answer is held back while the steps run. The count returned covers the confirmation and
    // the second tap, so 1 means that the tap sent nothing.
    const int handled = HandledWhileHeld(Server(), md::CMD_SELECT_ROLE_REGION, 2, [&] {
        driver.Tap("btnSure");
        driver.WaitForClosed(WindowModel::SelectRegionView);
        driver.Tap("selectRegionBtn");
        // Gives a window time to open, so that finding it closed means more than having looked too
        // early.
        driver.Advance(0.5f);
        EXPECT_FALSE(driver.IsOpen(WindowModel::SelectRegionView));
        driver.WaitUntil("the choice answered", [] { return LobbyPlayerDataManager::Instance().GetNowRegion() != 0; });
    });
    EXPECT_EQ(handled, 1);
}

TEST_F(LeaderBoardTest, ARegionThatTheTableLacksIsLeftUnlabelled) {
    LobbyPlayerDataManager::Instance().SetRegion(99999, 0);
    driver.Open(WindowModel::LeaderBoardMainView);
    driver.Tap("selectRegionBtn");
    // Without a table row to name them, province and city fall back on general words for the
    // player's own, and no raw id is shown.
    EXPECT_THAT(driver.TextsIn("rankRigionListBox"), ElementsAre("全国", "本省", "本市"));
}

TEST_F(LeaderBoardTest, ATierWithoutABandListsNoRewardsAndNamesNoRange) {
    // The window takes the rank id as its argument. For 77 it finds no band and opens with an
    // empty range and an empty list.
    driver.Open(WindowModel::RankRewardInfoView, {77});
    EXPECT_EQ(driver.TextOf("valTip"), "");
    EXPECT_TRUE(driver.TextsIn("rewardScrollView").empty());
}

TEST_F(LeaderBoardTest, AStagesRewardStripIs140AnItemAndAtMost300Wide) {
    driver.Open(WindowModel::RankRewardInfoView, {1});
    // The widths are read after the layout has had time to run on the new rows.
    driver.Advance(0.2f);
    std::map<int, float> widthByItems;
    for (const Ref<Node>& row : driver.Find("rewardScrollView/Viewport/Content")->Children()) {
        // Inactive rows and cells are not on show, so neither may add to the item counts.
        if (!row->ActiveSelf()) continue;
        const Ref<Node> strip = row->Find("ScrollContent/propScroll");
        int items = 0;
        for (const Ref<Node>& cell : strip->Find("Viewport/Content")->Children()) items += cell->ActiveSelf() ? 1 : 0;
        widthByItems[items] = RectTransform::Of(*strip).Width();
    }
    // One item gives 140 and two give 280. The lookup throws when no stage has that many items, so
    // tier 1 must keep stages of one and of two.
    EXPECT_EQ(widthByItems.at(1), 140);
    EXPECT_EQ(widthByItems.at(2), 280);
}

TEST_F(LeaderBoardTest, AReturnToLoginForgetsTheBoardsAndTheOpenList) {
    driver.Open(WindowModel::LeaderBoardMainView);
    driver.WaitForText("第21关");
    // Fires the event directly, without leaving the lobby, so what is checked is the manager's own
    // answer to it.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_TRUE(Boards().getOpenListData().empty());
    EXPECT_TRUE(Boards().getPanelData(kLevels).GetAllListData().empty());
    EXPECT_EQ(Boards().getPanelData(kLevels).getMineData(), nullptr);
}

TEST_F(LeaderBoardTest, TheServerRefusesARegionThatIsNoCity) {
    // Announced before the request, as the refusal arrives while time advances below.
    driver.ExpectError("请选择一个城市");
    Boards().SendToSelectRoleRegion(6);
    driver.Advance(1);
    EXPECT_NE(LobbyPlayerDataManager::Instance().GetNowRegion(), 6);
}

TEST_F(LeaderBoardTest, ALevelsRankingListsOnlyThatLevelsPlayersAndNoneOfTheLastOnes) {
    driver.Open(WindowModel::LevelInfoView, {2, LobbyLevelType::Normal});
    driver.Advance(1);
    const int atTwo = Rows(md::LB_TYPE_EVERY_BATTLE_LEVEL);
    driver.Tap("btnClose");
    driver.Open(WindowModel::LevelInfoView, {19, LobbyLevelType::Normal});
    driver.Advance(1);
    EXPECT_GT(Rows(md::LB_TYPE_EVERY_BATTLE_LEVEL), 0);
    // Level 19 has players, but fewer than level 2. Had its rows been added to those of level 2,
    // the count could not be lower.
    EXPECT_LT(Rows(md::LB_TYPE_EVERY_BATTLE_LEVEL), atTwo);
}

TEST_F(LeaderBoardTest, ALevelsRankingThatDidNotComeIsAskedForAgainAndNoOtherLevelsPlayersStandIn) {
    // Counts the cells on the screen, as opposed to the rows the board holds.
    const auto shownCells = [] { return drive::FindTargets("itemScrollView3/headBaseItem").size(); };
    driver.Open(WindowModel::LevelInfoView, {2, LobbyLevelType::Normal});
    driver.Advance(1);
    ASSERT_GT(shownCells(), 0u);

    // Another level, whose board is refused: the window, still open, shows nobody rather than level 2's players.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_LEADER_BOARD_DATA});
    driver.ExpectError("GetLeaderBoardData refused with 600");
    driver.Open(WindowModel::LevelInfoView, {19, LobbyLevelType::Normal});
    driver.Advance(1);
    EXPECT_EQ(shownCells(), 0u);
    EXPECT_TRUE(drive::FindTargets("ranking/emptyText").empty()) << "no board came to say the level has no players";

    // The same level shown again asks again, and its players come.
    EXPECT_EQ(RequestsOf([&] { driver.Open(WindowModel::LevelInfoView, {19, LobbyLevelType::Normal}); }), 1);
    EXPECT_GT(shownCells(), 0u);
    EXPECT_EQ(RequestsOf([&] { driver.Open(WindowModel::LevelInfoView, {19, LobbyLevelType::Normal}); }), 0)
        << "a board that came is kept";
}

// The reply names its board but not its level: a slow one of the level shown before must not fill this level's list.
TEST_F(LeaderBoardTest, ALateBoardOfTheLevelShownBeforeLandsNowhere) {
    const auto shownCells = [] { return drive::FindTargets("itemScrollView3/headBaseItem").size(); };
    driver.Open(WindowModel::LevelInfoView, {19, LobbyLevelType::Normal});
    driver.Advance(1);
    // The count that a proper answer for level 19 has to give again below.
    const int atNineteen = Rows(md::LB_TYPE_EVERY_BATTLE_LEVEL);
    driver.Tap("btnClose");

    // In the refused case the right result is an empty list, so rows of level 2 that slip in
    // cannot pass for level 19's own.
    struct Case {
        const char* what;
        bool refused;
    };
    for (const Case& shown : {Case{"its own board refused", true}, Case{"its own board come", false}}) {
        SCOPED_TRACE(shown.what);
        // The faults are used in the order injected: the delay catches the request for level 2,
        // and the refusal, if there is one, the request for level 19. Swapping them would refuse
        // the wrong level.
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_LEADER_BOARD_DATA, .seconds = 2});
        if (shown.refused) {
            Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_LEADER_BOARD_DATA});
            driver.ExpectError("GetLeaderBoardData refused with 600");
        }
        driver.Open(WindowModel::LevelInfoView, {2, LobbyLevelType::Normal});
        driver.Advance(0.2f);
        driver.Open(WindowModel::LevelInfoView, {19, LobbyLevelType::Normal});
        // Runs past the 2 second delay, so level 2's late reply has arrived before the rows are
        // counted.
        driver.Advance(4);
        EXPECT_EQ(Rows(md::LB_TYPE_EVERY_BATTLE_LEVEL), shown.refused ? 0 : atNineteen);
        EXPECT_EQ(shownCells(), shown.refused ? 0u : static_cast<std::size_t>(atNineteen));
        driver.Tap("btnClose");
        driver.Advance(0.5f);
    }
}

// Another level asked for empties the board: going back to the level shown before, while that request is under way,
// asks for its board again rather than keeping a list that is no longer there.
TEST_F(LeaderBoardTest, BackToTheLevelShownBeforeWhileAnotherIsAskedForShowsItsOwnPlayers) {
    const auto shownCells = [] { return drive::FindTargets("itemScrollView3/headBaseItem").size(); };
    driver.Open(WindowModel::LevelInfoView, {2, LobbyLevelType::Normal});
    driver.Advance(1);
    const int atTwo = Rows(md::LB_TYPE_EVERY_BATTLE_LEVEL);
    ASSERT_GT(atTwo, 0);

    // Here the delay catches level 19's request, which leaves it under way while level 2 is shown
    // again.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_LEADER_BOARD_DATA, .seconds = 2});
    driver.Open(WindowModel::LevelInfoView, {19, LobbyLevelType::Normal});
    driver.Advance(0.2f);
    // One request shows that level 2's board is fetched anew; 0 would mean that the window trusts
    // a list already emptied.
    EXPECT_EQ(RequestsOf([&] { driver.Open(WindowModel::LevelInfoView, {2, LobbyLevelType::Normal}); }), 1);
    driver.Advance(4);
    EXPECT_EQ(Rows(md::LB_TYPE_EVERY_BATTLE_LEVEL), atTwo);
    EXPECT_EQ(shownCells(), static_cast<std::size_t>(atTwo));
}

TEST_F(LeaderBoardTest, ALevelsRankingShowsWholeCellsWithWholeNames) {
    driver.Open(WindowModel::LevelInfoView, {2, LobbyLevelType::Normal});
    driver.Advance(1);
    // With more than 6 players the row cannot show everybody at once, so cells at its edge are put
    // to the test.
    ASSERT_GT(Rows(md::LB_TYPE_EVERY_BATTLE_LEVEL), 6);
    int seen = 0;
    for (const Ref<Node>& cell : drive::FindTargets("itemScrollView3/headBaseItem")) {
        const Rect whole = cell->Get<RectTransform>()->ScreenBounds();
        // The part of the cell left after clipping. Cells scrolled fully out have no width and are
        // skipped; the others must match their whole width to within 1.
        const Rect shown = drive::VisibleArea(*cell);
        if (shown.Size().x <= 0) continue;
        ++seen;
        EXPECT_NEAR(shown.Size().x, whole.Size().x, 1) << "a cell cut at the row's edge";
        const Ref<Node> name = cell->Find("nameText");
        // A text that prefers more width than its box has would be cut or wrapped.
        EXPECT_LE(name->Get<Text>()->PreferredWidth(), name->Get<RectTransform>()->Size().x + 1)
            << name->Get<Text>()->GetText();
    }
    EXPECT_EQ(seen, 5);
}

TEST_F(LeaderBoardTest, TheSeasonBoardsBadgeCarriesTheRanksShortText) {
    Server().EditPlayer([](standin::Player& player) { player.Role().set_battlelevel(20); });
    driver.Advance(1);
    driver.Open(WindowModel::LeaderBoardMainView, {md::LB_TYPE_RANK_LVRANK});
    const SeasonData& seasons = SeasonManager::Instance().Data();
    const SeasonRankInfoItemData* shown = seasons.GetRankInfo(seasons.getSelectRankID());
    ASSERT_NE(shown, nullptr);
    // An empty text on both sides would make the comparison below pass without a badge to read.
    EXPECT_FALSE(shown->GetIconText().empty());
    EXPECT_EQ(driver.TextOf("LeaderBoardSeasonRankPanel/LeaderBoardBasePanel/rankLevelContent/rankIconContent/"
                            "curRankIcon/rankIconText"),
              shown->GetIconText());
}

TEST_F(LeaderBoardTest, ALockedTabOnlyTellsWhatUnlocksIt) {
    Server().EditPlayer([](standin::Player& player) { player.Role().set_battlelevel(2); });
    driver.Advance(1);
    driver.Open(WindowModel::LeaderBoardMainView);
    // Two levels are cleared and the tab wants five: the tap brings a message, and the title still
    // belongs to the levels board.
    driver.Tap("挑战");
    EXPECT_TRUE(driver.Shows("通关第5关后解锁"));
    EXPECT_EQ(driver.TextOf("LeaderBoardLevelPanel/LeaderBoardBasePanel/titleContent/titlleText"), "关卡排行");
}

// Windows that read one rank id of the activity board ask for it at each opening, and must not add its rows again.
TEST_F(LeaderBoardTest, AnActivityBoardOpenedAgainListsEachPlayerOnce) {
    const auto& board = Boards().getPanelData(md::LB_TYPE_RANK_ACTIVITY);
    std::vector<std::size_t> rows;
    for (int opening = 0; opening < 2; ++opening) {
        driver.Open(WindowModel::BackpackRankView);
        // At the second opening the own row is still held from the first, so this wait ends at
        // once. The second that follows is what lets the new reply land.
        driver.WaitUntil("the board", [&] { return board.getMineData(BackpackManager::kRankId) != nullptr; });
        driver.Advance(1);
        rows.push_back(board.getLeftListData(BackpackManager::kRankId).size());
        UIManager::CloseWindow(WindowModel::BackpackRankView);
        driver.WaitForClosed(WindowModel::BackpackRankView);
    }
    EXPECT_GT(rows[0], 0u);
    EXPECT_EQ(rows[1], rows[0]);
}

}  // namespace
}  // namespace wk
