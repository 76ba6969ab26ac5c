#include <gmock/gmock.h>

#include "activities/fireworks/fireworks_battle_pass_view.h"
#include "activities/fireworks/fireworks_change_shop_view.h"
#include "activities/fireworks/fireworks_shop_view.h"
#include "activities/fireworks/fireworks_view.h"
#include "activities/framework/activity_enum.h"
#include "activities/framework/activity_shop_manager.h"
#include "activities/lottery/lucky_turntable_manager.h"
#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/pass_events.h"
#include "commerce/shop/shop_enum.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "config/tables/turntable_reward_content.h"
#include "core/effect/effect_item.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/math.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/session/socket_manager.h"
#include "standin/fault.h"
#include "tests/support/client_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// One store serves the boards of all activities; its getters take the activity id to tell them
// apart.
LeaderBoardPanelBaseData& ActivityBoards() {
    return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY);
}

constexpr int kTube = 10600008;
constexpr int kFireworksTurntable = 1037;

class FireworksTest : public LobbyTest {
protected:
    // Grants the tubes first, then waits in two steps. The window and its data may not exist right
    // after opening, so the first wait tests both for null before the second asks the data whether
    // the turntable is open.
    Ref<FireworksView> Open(int tubes) {
        Server().EditPlayer([=](standin::Player& player) { player.Grant(kTube, tubes); });
        driver.Open(WindowModel::FireworksView);
        driver.WaitUntil("the fireworks turntable", [] { return View() && View()->ViewData(); });
        driver.WaitUntil("its data", [] { return View()->ViewData()->isOpen(); });
        driver.Advance(0.5f);
        return View();
    }
    static Ref<FireworksView> View() { return UIManager::GetWindow<FireworksView>(WindowModel::FireworksView); }
    static int Tubes() { return LobbyPlayerDataManager::Instance().GetItemOwnNums(kTube); }
    // After a draw that was not skipped this wait also spans the reveal, as the reward window
    // comes only when the fireworks are over.
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
};

TEST_F(FireworksTest, TheWindowShowsPricesGuaranteesScoresAndBubblesFromTheActivity) {
    Open(12);
    EXPECT_EQ(driver.TextOf("btnOne/btnGetText"), "放烟花1次");
    EXPECT_THAT(driver.TextsIn("btnOne/CostItem"), testing::Contains("X1"));
    EXPECT_THAT(driver.TextsIn("btnMore/CostItem"), testing::Contains("X10"));
    EXPECT_THAT(driver.TextsIn("rectCost/PropItemBar"), testing::Contains("12"));
    // Level 2 comes first, each with its counter from the server and its name from the prize row.
    EXPECT_EQ(driver.TextOf("desc1"), "15次抽必得璀璨烟花，60次抽必得至尊烟花");
    EXPECT_EQ(driver.TextOf("allScoreText"), "0");
    EXPECT_EQ(driver.TextOf("todayScoreText"), "0");
    EXPECT_THAT(driver.TextOf("timeText"), testing::StartsWith("剩余时间:"));
    // Four show rows, four slots: every bubble shows its prize.
    for (const char* slot : {"reward1", "reward2", "reward3", "reward4"}) {
        EXPECT_TRUE(driver.Find(std::string(slot) + "/CostItem")) << slot;
    }
    EXPECT_THAT(driver.TextsIn("reward4/CostItem"), testing::Contains("300"));
    EXPECT_GT(View()->DayRefreshTimer(), 0) << "tomorrow's refresh is ahead";
}

TEST_F(FireworksTest, ASkippedTenDrawShowsTheRewardsAtOnceAndTheScoresFollowTheDrawnPrizes) {
    const auto view = Open(10);
    driver.Tap("skipAnimToggle");
    driver.Tap("btnMore");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_TRUE(view->Effects().empty()) << "no firework goes up when skipped";
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    // The scores reach the view data apart from the rewards, so a closed reward window does not
    // mean that they have arrived.
    driver.WaitUntil("the scores", [&] { return view->ViewData()->GetTotalScore() > 0; });
    driver.Advance(0.3f);
    EXPECT_FALSE(view->IsLuckyIng());
    // Every prize is worth at least the lowest level's points, and today's score is all of it on a first day.
    EXPECT_GE(view->ViewData()->GetTotalScore(), 10 * 10);
    EXPECT_EQ(driver.TextOf("allScoreText"), std::to_string(view->ViewData()->GetTotalScore()));
    EXPECT_EQ(driver.TextOf("todayScoreText"), driver.TextOf("allScoreText"));
    // The counter stood at 15 when the window opened; ten draws later 5 remain until the
    // guaranteed prize.
    EXPECT_THAT(driver.TextOf("desc1"), testing::StartsWith("5次抽必得璀璨烟花"));
}

TEST_F(FireworksTest, TenFireworksGoUpBeforeTheRewardsAndEveryOtherButtonWaits) {
    const auto view = Open(10);
    const int before = Tubes();
    driver.Tap("btnMore");
    // The flag together with ten effects marks the middle of the reveal, the moment at which the
    // taps below have to be ignored.
    driver.WaitUntil("the reveal", [&] { return view->IsLuckyIng() && view->Effects().size() == 10; });
    // None of the three taps may take effect now: no rules window opens, the fireworks window
    // stays, and no second draw starts.
    driver.Tap("btnInfo");
    driver.Tap("btnReturn");
    driver.Tap("btnOne");
    driver.Advance(0.2f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::LuckyTurntableTipView)) << "the rules wait for the fireworks";
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::FireworksView));
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView));
    CloseRewards();
    EXPECT_FALSE(view->IsLuckyIng());
    EXPECT_TRUE(view->Effects().empty());
    EXPECT_LE(Tubes(), before) << "ten tubes for ten fireworks, a few perhaps won back";
}

TEST_F(FireworksTest, OneClaimOfTheTaskWindowClaimsEveryFinishedFireworksTask) {
    const auto view = Open(10);
    driver.Tap("skipAnimToggle");
    driver.Tap("btnMore");
    CloseRewards();
    driver.Tap("btnTask");
    driver.WaitFor(WindowModel::FireworksTaskView);
    driver.Advance(0.5f);
    // The dot reads 1 although three tasks can be claimed: it marks that something is waiting and
    // does not count the tasks.
    EXPECT_EQ(RedDotManager::getRedDotCount("FireworksTask"), 1);
    // The login, the first launch and ten launches are done; the last row's claim takes all three.
    driver.Tap("task_3704003/btnGet");
    CloseRewards();
    for (const char* task : {"task_3704001", "task_3704002", "task_3704003"}) {
        EXPECT_TRUE(driver.Find(std::string(task) + "/rectFinished")) << task;
    }
    EXPECT_THAT(driver.TextsIn("task_3704004"), testing::Contains("未完成"));
    EXPECT_EQ(RedDotManager::getRedDotCount("FireworksTask"), 0);
}

TEST_F(FireworksTest, TheTaskWindowTakesItsFunctionAsATypeAsWellAsAsANumber) {
    constexpr int kNormalTasks = 2;
    // Starts capturing before the window opens, so that errors logged during its opening are
    // caught as well.
    const LogCapture logs;
    // The function is passed as the enum itself here. The arguments keep their types on the way to
    // the window, so it has to accept this form as well as a plain number.
    driver.Open(WindowModel::FireworksTaskView, {EFuncType::Fireworks, std::string(), kNormalTasks});
    driver.WaitUntil("the fireworks tasks", [this] { return static_cast<bool>(driver.Find("task_3704001")); });
    EXPECT_THAT(logs.errors, testing::IsEmpty());
}

TEST_F(FireworksTest, TheShopSellsTubesForItsCoinAndRedrawsTheLimitAfterThePurchase) {
    // 60 coins cover one purchase: it costs 50 and brings five tubes, so 10 coins remain and the
    // limit moves from 0/5 to 1/5.
    Server().EditPlayer([](standin::Player& player) { player.Grant(FireworksShopView::coinId, 60); });
    driver.Open(WindowModel::FireworksShopView, {4});
    driver.WaitForText("烟花筒");
    driver.Advance(0.3f);
    EXPECT_THAT(driver.TextsIn("shop_37010003"), testing::Contains(testing::HasSubstr("0/5")));
    EXPECT_THAT(driver.TextsIn("coinPropItem2"), testing::Contains("60"));
    const int before = Tubes();
    driver.Tap("shop_37010003/btnBuy");
    driver.Advance(0.5f);
    if (UIManager::IsOpen(WindowModel::CommonRewardView)) UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    EXPECT_EQ(Tubes(), before + 5);
    EXPECT_THAT(driver.TextsIn("shop_37010003"), testing::Contains(testing::HasSubstr("1/5")));
    EXPECT_THAT(driver.TextsIn("coinPropItem2"), testing::Contains("10")) << "the coin follows the purchase";
}

TEST_F(FireworksTest, BothCoinBarsOfTheShopTopUpOnTheShopTabsRechargePage) {
    std::vector<int> pages;
    EventDispatcher::Add(kOpenShopView, [&pages](int page) { pages.push_back(page); });
    for (const char* bar : {"content/PropItemBar/addBtn", "content/PropItemBar_1/addBtn"}) {
        // The window is opened anew for each bar, so the second tap does not depend on what the
        // first one left behind.
        driver.Open(WindowModel::FireworksShopView, {4});
        driver.WaitForText("烟花筒");
        driver.Tap(bar);
        driver.Advance(0.3f);
        UIManager::CloseWindow(WindowModel::FireworksShopView);
        driver.Advance(0.3f);
    }
    EXPECT_THAT(pages, testing::ElementsAre(ToInt(PageType::RechargeShop), ToInt(PageType::RechargeShop)));
}

TEST_F(FireworksTest, TheBoardsOwnRowReadsTodaysOrTheTotalScoreByTheRankKind) {
    // Boards 3791 and 3792 belong to the turntable's function, one ranked by the single day's
    // score and the other by the total. Board 3793 has the total kind too, but under another
    // function, so it must not answer with the fireworks score.
    AddRows(Configs::Activity(), {{.ID = 3791,
                                   .FunctionId = Configs::SYSTEM_FUNCTION_SPRINGFESTIVALTURNTABLE,
                                   .SpecificType = ActivityEnum::SingleScoreRank},
                                  {.ID = 3792,
                                   .FunctionId = Configs::SYSTEM_FUNCTION_SPRINGFESTIVALTURNTABLE,
                                   .SpecificType = ActivityEnum::TotalScoreRank},
                                  {.ID = 3793,
                                   .FunctionId = Configs::SYSTEM_FUNCTION_SMASHINGGOLDENEGGS,
                                   .SpecificType = ActivityEnum::TotalScoreRank}});
    const auto view = Open(10);
    driver.Tap("skipAnimToggle");
    driver.Tap("btnMore");
    CloseRewards();
    driver.WaitUntil("the scores", [&] { return view->ViewData()->GetTotalScore() > 0; });
    EXPECT_EQ(ports::ActivityOwnScore(3791), view->ViewData()->GetTodayScore());
    EXPECT_EQ(ports::ActivityOwnScore(3792), view->ViewData()->GetTotalScore());
    EXPECT_EQ(ports::ActivityOwnScore(3793), std::nullopt) << "another function's board";
}

TEST(FireworksFan, AnglesAlternateOutwardsByTenDegrees) {
    const std::pair<int, float> cases[] = {{0, 0}, {1, 10}, {2, -10}, {3, 20}, {4, -20}, {5, 30}};
    // Odd indexes lean to the positive side and even ones to the negative, and the angle grows by
    // ten with each pair: index 3 gives 20, index 4 gives -20, index 5 gives 30.
    for (const auto& [index, angle] : cases) EXPECT_EQ(FireworksView::LaunchAngle(index), angle) << index;
}

TEST_F(FireworksTest, APrizeWithoutAFireworkStillEndsTheDrawWithItsRewards) {
    // One prize of the turntable carries no level type, and it is the only one that can be drawn.
    constexpr int kPlainPrize = 103710;
    for (const auto& row : Configs::TurntableRewardContent()) {
        // Rows of other turntables stay as they are.
        if (row.TurntableID != kFireworksTurntable) continue;
        // The loop yields const rows, so the changes are made on a copy that is handed back under
        // the same ID.
        auto changed = row;
        // Emptied for all the turntable's prizes first; the plain prize alone gets a weight again
        // below, which leaves it as the only possible result.
        changed.FakeWeight = {};
        if (row.ID == kPlainPrize) {
            changed.GrandPrizeType = {};
            changed.FakeWeight = {{1000, 1}};
        }
        AddRows(Configs::TurntableRewardContent(), {changed});
    }
    const auto view = Open(1);
    driver.Tap("btnOne");
    CloseRewards();
    // Both flags have to be cleared even though no firework went up whose end could do it. The
    // data's flag outlives the window, so left on it would also hold up the next one.
    EXPECT_FALSE(view->IsLuckyIng());
    EXPECT_FALSE(view->ViewData()->isLuckyIng);
}

TEST_F(FireworksTest, TheShopPanelClosesTheWindowMidDrawAndTheRewardsAreStillShown) {
    const auto view = Open(1);
    // Held separately from the view, because the flag is read after the window has closed.
    const auto data = view->ViewData();
    driver.Tap("btnOne");
    driver.WaitUntil("the reveal", [&] { return view->IsLuckyIng(); });
    EventDispatcher::Fire(kOnShopPanelOpen);
    driver.Advance(0.2f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::FireworksView));
    EXPECT_FALSE(data->isLuckyIng) << "the turntable is free for the next window";
    // The prizes were already drawn when the window closed, so the player still has to be shown
    // them without it.
    driver.WaitFor(WindowModel::CommonRewardView);
}

TEST_F(FireworksTest, TheRankWindowShowsTodaysBoardThenTheTotalEachWithItsOwnRowAndBands) {
    const auto view = Open(10);
    driver.Tap("skipAnimToggle");
    driver.Tap("btnMore");
    CloseRewards();
    driver.WaitUntil("the scores", [&] { return view->ViewData()->GetTotalScore() > 0; });
    const auto data = view->ViewData();
    driver.Tap("btnRank");
    driver.WaitFor(WindowModel::FireworksRankView);
    // The player's own row comes with the board data from the server, so the texts of that row are
    // compared only after it is in the store.
    driver.WaitUntil("the own row", [] { return ActivityBoards().getMineData(3705) != nullptr; });
    driver.Advance(0.3f);
    EXPECT_EQ(driver.TextOf("titleContent/titlleText"), "单日积分排行");
    EXPECT_EQ(driver.TextOf("scrollTitleContent/titlle3"), "单日积分");
    EXPECT_THAT(driver.TextsIn("mineContent"), testing::Contains(std::to_string(data->GetTodayScore())));
    EXPECT_FALSE(driver.Shows("暂无更多玩家上榜")) << "the seeded players stand below the podium";

    // Today's score is not the whole of the total for a seeded player: the second tab is its own board.
    driver.Tap("总积分");
    driver.Advance(0.3f);
    EXPECT_EQ(driver.TextOf("titleContent/titlleText"), "总积分排行");
    EXPECT_THAT(driver.TextsIn("mineContent"), testing::Contains(std::to_string(data->GetTotalScore())));
    driver.Tap("btnRewardPreview");
    driver.WaitFor(WindowModel::MazeRankRewardView);
    driver.Advance(0.3f);
    // The total board's first band, not the day board's.
    EXPECT_THAT(driver.TextsIn("rewardScrollView"), testing::Contains("11~50"));
    EXPECT_THAT(driver.TextsIn("rewardScrollView"), testing::Not(testing::Contains("11~20")));
}

TEST_F(FireworksTest, TheRankWindowDrawsItsBoardsOnlyWhenTheirDataArrives) {
    Open(0);
    // Two delayed answers, one for each of the window's two boards, keep the list without data
    // while the first check runs.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_LEADER_BOARD_DATA, .times = 2});
    driver.Tap("btnRank");
    driver.WaitFor(WindowModel::FireworksRankView);
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.Shows("暂无更多玩家上榜")) << "an empty list is not drawn before the board has come";
    // The left list holds the players below the podium; once it has entries the text for an empty
    // board has no reason to appear.
    driver.WaitUntil("the board", [] { return !ActivityBoards().getLeftListData(3705).empty(); });
    driver.Advance(0.3f);
    EXPECT_FALSE(driver.Shows("暂无更多玩家上榜"));
    EXPECT_TRUE(driver.Find("mineContent"));
}

TEST_F(FireworksTest, ARankWindowWithoutBoardsShowsTheEmptyBoardWhenAnotherActivitysBoardArrives) {
    Open(0);
    Configs::ActivityItem day = Configs::Activity().At(3705), total = Configs::Activity().At(3706);
    // With the kind set to 0 the rows are neither a day board nor a total board, so the window
    // finds none of its own.
    day.SpecificType = total.SpecificType = 0;
    // A named object, so that the swapped rows live until the end of the test and not just to the
    // end of this statement.
    const SwappedRows noBoards(Configs::Activity(), {day, total});
    driver.Tap("btnRank");
    driver.WaitFor(WindowModel::FireworksRankView);
    driver.Advance(0.3f);
    EXPECT_FALSE(driver.Shows("暂无更多玩家上榜"));
    // The event names only the board type, which all activity boards share, so it reaches this
    // window although the data is not for it. Only now is the empty text drawn; before the event
    // the window showed nothing.
    EventDispatcher::Fire(kGetLeaderBoardDataSuccess, md::LB_TYPE_RANK_ACTIVITY);
    driver.Advance(0.1f);
    EXPECT_TRUE(driver.Shows("暂无更多玩家上榜"));
}

TEST_F(FireworksTest, ThePassCountsLoginDaysAndOneClaimTakesEveryReachedRewardAndPutsItsDotOut) {
    Open(0);
    driver.Tap("btnZhanling");
    driver.WaitFor(WindowModel::FireworksBattlePassView);
    driver.WaitForText("累计登录");
    EXPECT_EQ(driver.TextOf("Win/titleBg/textTitle"), "烟花通行证");
    EXPECT_EQ(driver.TextOf("Win/rectTitle/textProcess"), "累计登录:1");
    // The pass ends with the activity's week, begun today at noon.
    EXPECT_EQ(driver.TextOf("rectRestTime/textRestTime"), "6天");
    // A reference to the live store, so the count after the claim reads what the claim has
    // changed.
    auto& store = BattlePassManager::Instance().PassData();
    constexpr int kGroup = 3710;
    ASSERT_EQ(store.GetCanReceiveRewardCnt_Act(kGroup), 1) << "the first login day reaches level 1";
    // Taken before the claim, because the free reward consists of tubes and the check below
    // compares against this count.
    const int tubes = Tubes();
    driver.Tap("btnGetAll");
    CloseRewards();
    EXPECT_EQ(store.GetCanReceiveRewardCnt_Act(kGroup), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount("FireworksBattlePass"), 0);
    EXPECT_GT(Tubes(), tubes) << "level 1 of the free track gives tubes";
    driver.Tap("rectLvBtns/btnLv1");
    driver.WaitFor(WindowModel::ActivityPassCheckBuyPreviewView);
}

TEST_F(FireworksTest, ALevelsClaimRedrawsThePassOnTheActivityStoresEventAlone) {
    Open(0);
    driver.Open(WindowModel::FireworksBattlePassView);
    driver.WaitForText("累计登录");
    int fetches = 0;
    const Delegate<const md::GetActivityBattlePassDataRsp&> counting = [&] { ++fetches; };
    // Registered only after the window has loaded, so the fetches made by opening it are not in
    // the count.
    SocketManager::RegisteHandler<md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA>(counting);
    driver.Tap("Root/btnFree");
    CloseRewards();
    // The claim's reply redraws the window and counts the dot again; the level's own claim counts it once more.
    EXPECT_EQ(fetches, 3);
    EXPECT_EQ(RedDotManager::getRedDotCount("FireworksBattlePass"), 0);
}

TEST_F(FireworksTest, ARedrawOfThePassLeavesTheLevelsWhereThePlayerScrolledThem) {
    Open(0);
    driver.Open(WindowModel::FireworksBattlePassView);
    driver.WaitForText("累计登录");
    const Ref<ScrollRect> scroll = driver.Find("Win/passItemList")->Get<ScrollRect>();
    // Shrinks the visible part to a height of 200 so that the levels overflow it; with nothing to
    // scroll, the position could not show whether the redraw had moved the list.
    scroll->viewport->SetSize({scroll->viewport->Width(), 200});
    // 0 is the far end of the list, where the last levels are.
    scroll->SetVerticalNormalizedPosition(0);
    ASSERT_LT(scroll->VerticalNormalizedPosition(), 0.01f) << "the levels scroll";
    int fetches = 0;
    const Delegate<const md::GetActivityBattlePassDataRsp&> counting = [&] { ++fetches; };
    SocketManager::RegisteHandler<md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA>(counting);
    // The event alone makes the window fetch the pass again, without a claim or a reopening that
    // could move the list for another reason.
    EventDispatcher::Fire(kOnActivityBattlePassDataRefresh);
    driver.WaitUntil("the pass fetched again", [&] { return fetches > 0; });
    // The fetch is counted as its reply is handled; one more step lets the redraw take place
    // before the position is read.
    driver.Step();
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.01f) << "the levels stayed at the last";
}

TEST_F(FireworksTest, APassOpenedBeforeTheActivityIsKnownShowsNoPassWithAFullBar) {
    // The activity data went with the last account, and this one has not asked for it yet: the pass group is 0.
    EventDispatcher::Fire(kOnBackToLogIn);
    std::optional<EFuncType> currencies;
    // Listens before the window opens, because the request for the coin bar is made during the
    // opening.
    EventDispatcher::Add(kNeedRefreshCoinBar, [&currencies](EFuncType page) { currencies = page; });
    driver.Open(WindowModel::FireworksBattlePassView);
    driver.WaitForText("已满级");
    // With no pass group the window asks for the coin bar of the Shop page.
    EXPECT_EQ(currencies, EFuncType::Shop);
    EXPECT_FALSE(driver.Shows("累计登录")) << "no pass, no login days";
    const auto pass = UIManager::GetWindow<FireworksBattlePassView>(WindowModel::FireworksBattlePassView);
    EXPECT_FALSE(pass->GetNode()->Find("Win/GameObject/rectRestTime")->ActiveSelf());
}

constexpr int kFu = 10600010, kFirecracker = 10600011, kDiamond = ToInt(EItemType::Diamond);
/// 10 lucky characters and 5 firecrackers for 100 diamonds; the daily free lucky character; the first firecracker
/// exchange.
constexpr int kTwoCostGoods = 37080003, kFreeGoods = 37080001, kFirecrackerGoods = 37070001;

class FireworksExchangeTest : public FireworksTest {
protected:
    // Both currencies are granted before the opening, as the rows' counts and the tabs' dots are
    // worked out from them. The activity id stays at 0 until a tab has been chosen, so waiting for
    // a positive id waits for the goods to be there.
    Ref<FireworksChangeShopView> OpenExchange(int fu, int firecrackers) {
        Server().EditPlayer([=](standin::Player& player) {
            player.Grant(kFu, fu);
            player.Grant(kFirecracker, firecrackers);
        });
        Open(0);
        driver.Tap("btnChangeShop");
        driver.WaitFor(WindowModel::FireworksChangeShopView);
        const auto view = UIManager::GetWindow<FireworksChangeShopView>(WindowModel::FireworksChangeShopView);
        driver.WaitUntil("the goods", [&] { return view->ActivityId() > 0; });
        driver.Advance(0.3f);
        return view;
    }
    /// The goods as the shop store holds it now.
    static md::ShopGoods Goods(int activityId, int goodsId) {
        for (const auto& goods : ActivityShopManager::Instance().GetShopGoodsListByActId(activityId)) {
            if (goods.goodsid() == goodsId) return goods;
        }
        // For an id that is not listed the default message is returned, and its counts read 0,
        // just as those of a sold-out goods do.
        return {};
    }
    // Builds the path of a node within one row, for example shop_37080003/textTitle.
    static std::string Row(int goodsId, std::string_view child) {
        return "shop_" + std::to_string(goodsId) + "/" + std::string(child);
    }
};

TEST_F(FireworksExchangeTest, ARowReadsCostsEqualsGoodsWithTheOwnedCountsRedWhileShort) {
    // Against costs of 10 and 5, the 12 lucky characters are enough and show green, while the 3
    // firecrackers are short and show red.
    OpenExchange(12, 3);
    const std::vector<std::string> line = driver.TextsIn(Row(kTwoCostGoods, "Scroll View"));
    // Costs, the equals sign, then the goods.
    EXPECT_THAT(line, testing::ElementsAre("<color=green>12</color>/10", "<color=red>3</color>/5", "=", "100"));
    EXPECT_THAT(driver.TextOf(Row(kTwoCostGoods, "textTitle")), testing::StartsWith("新春钻石 (每周限购0/3次)"));
    // A goods that costs nothing has nothing before the equals sign, and is taken with the free button.
    EXPECT_THAT(driver.TextsIn(Row(kFreeGoods, "Scroll View")), testing::ElementsAre("=", "1"));
    EXPECT_TRUE(driver.Find(Row(kFreeGoods, "rectShop/btnFree")));
}

TEST_F(FireworksExchangeTest, AnExchangePaysEveryCostAndTheRowsComeBackWithTheirLimits) {
    // After costs of 10 and 5, 2 and 1 remain. That is too little for a second exchange, which the
    // refusal further down relies on.
    OpenExchange(12, 6);
    const int diamonds = LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond);
    driver.Tap(Row(kTwoCostGoods, "rectShop/btnBuy"));
    CloseRewards();
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kFu), 2);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kFirecracker), 1);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond), diamonds + 100);
    // The store is refreshed first and the row is redrawn from it, so the test waits for the store
    // and then gives the row a moment. One of three exchanges is used, which leaves 2.
    driver.WaitUntil("the new limit", [] { return Goods(3708, kTwoCostGoods).canbuyitemcount() == 2; });
    driver.Advance(0.3f);
    EXPECT_THAT(driver.TextOf(Row(kTwoCostGoods, "textTitle")), testing::HasSubstr("1/3"));
    EXPECT_THAT(driver.TextsIn(Row(kTwoCostGoods, "Scroll View")), testing::Contains("<color=red>2</color>/10"));

    // Short of a cost the server refuses, and nothing is taken.
    driver.ExpectError("兑换材料不足");
    driver.Tap(Row(kTwoCostGoods, "rectShop/btnBuy"));
    driver.Advance(0.5f);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kFu), 2);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kFirecracker), 1);

    // The free goods is taken once a day; then it is sold out.
    driver.Tap(Row(kFreeGoods, "rectShop/btnFree"));
    CloseRewards();
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kFu), 3);
    driver.WaitUntil("sold out", [] { return Goods(3708, kFreeGoods).canbuyitemcount() == 0; });
    driver.Advance(0.3f);
    EXPECT_TRUE(driver.Find(Row(kFreeGoods, "rectShop/imgSoldOut")));
}

TEST_F(FireworksExchangeTest, TheNewestExchangeIsTheFirstTabAndEachTabsDotCountsWhatCanBeExchanged) {
    const auto view = OpenExchange(5, 5);
    // The tabs run from the newest activity to the oldest: 3708 comes first, and 3707 is reached
    // with the second tab.
    EXPECT_EQ(view->ActivityId(), 3708);
    EXPECT_TRUE(driver.Find(Row(kFreeGoods, "textTitle")));
    // The free goods and the tube for 5 lucky characters; 5 firecrackers buy the gold.
    EXPECT_EQ(RedDotManager::getRedDotCount("FireworksChangeShopFuZiRed"), 2);
    EXPECT_EQ(RedDotManager::getRedDotCount("FireworksChangeShopBianPaoRed"), 1);
    driver.Tap("鞭炮兑换");
    driver.Advance(0.3f);
    EXPECT_TRUE(driver.Find(Row(kFirecrackerGoods, "textTitle")));
    EXPECT_EQ(view->CurIndex(), 1);
    EXPECT_EQ(view->ActivityId(), 3707);
    driver.Tap("鞭炮兑换");
    EXPECT_EQ(view->CurIndex(), 1) << "the current tab again changes nothing";
    // The shop panel's opening closes this window just as it closes the main fireworks window.
    EventDispatcher::Fire(kOnShopPanelOpen);
    driver.Advance(0.2f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::FireworksChangeShopView));
}

}  // namespace
}  // namespace wk
