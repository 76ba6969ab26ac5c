/*
 * Checks the fishing game at three levels: the reel's arithmetic on a bare FishingReel, the static
 * helpers that pick states, sort goods and build exchange rows from hand-made data, and the
 * manager with its windows against a simulated server. The window tests share FishingTest, whose
 * helpers set the player's items, open the pond and play a cast through aim, stop, bite and fight.
 * There a tap makes the client send a request, the server answers it or applies an injected fault,
 * and the test waits for manager or window state to change. Faults therefore have to be injected
 * before the request they are meant for. Game time moves on through the driver, by Advance, Hold
 * and the waits.
 */
#include <gmock/gmock.h>

#include "activities/fishing/fishing_activity_manager.h"
#include "activities/fishing/fishing_main_view.h"
#include "activities/fishing/fishing_reel.h"
#include "activities/fishing/fishing_reward_view.h"
#include "activities/fishing/fishing_score_reward_panel.h"
#include "activities/fishing/fishing_shop_view.h"
#include "activities/fishing/fishing_switch_rod_panel.h"
#include "activities/framework/fishing_exchange_view.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/activity.h"
#include "config/tables/fishing_state.h"
#include "config/tables/shop_config.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/login/server_manager.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/codec.h"
#include "standin/fault.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// Item ids as plain ints, because the server's player and the client's data manager are both asked
// for counts by number.
constexpr int kLure = ToInt(EItemType::FishingLure);
constexpr int kGold = ToInt(EItemType::Coin);
/// The lures sold by the amount, at 2000 gold each.
constexpr int kLureGoods = 2802002;

// --- The reel's rules, apart from the screen ----------------------------------------------------------------

TEST(FishingReelTest, ZonesFollowTheMapsSharesAndStayOnTheBar) {
    FishingReel reel;
    // The second share is not a plain 10%: it comes out at 0.33, and the inner zone's width below
    // depends on that.
    reel.SetAreaRates(30, 10);
    EXPECT_DOUBLE_EQ(reel.areaRate, 0.3);
    EXPECT_DOUBLE_EQ(reel.areaRate2, 0.33);
    const Rect bar{{-240, -32}, {240, 32}};
    // One placement could fit by luck, so the limits are checked over twenty of them. The widths
    // must come out the same each time, wherever the zones land.
    for (int i = 0; i < 20; ++i) {
        reel.PlaceZones(bar);
        // The share is taken of the bar less a 20 margin at each end: (480 - 40) * 0.3 = 132.
        EXPECT_FLOAT_EQ(reel.subArea.Width(), 132);
        // The inner zone repeats the rule inside the outer one with a margin of 10: (132 - 20) *
        // 0.33 = 36.96.
        EXPECT_NEAR(reel.subSubArea.Width(), 36.96f, 1e-3f);
        EXPECT_GE(reel.subArea.min.x, bar.min.x + 20);
        EXPECT_LE(reel.subArea.max.x, bar.max.x - 20);
        EXPECT_GE(reel.subSubArea.min.x, reel.subArea.min.x + 10);
        EXPECT_LE(reel.subSubArea.max.x, reel.subArea.max.x - 10);
    }
}

TEST(FishingReelTest, TheMarkerTurnsAtTheEndsAndItsStopGivesTheQuality) {
    FishingReel reel;
    // Five seconds in steps of 0.05, with the marker held to the bar after each step.
    for (int i = 0; i < 100; ++i) {
        reel.UpdateLine(0.05f);
        EXPECT_LE(std::abs(reel.line_currentX), FishingReel::halfAreaWidth);
    }
    // A step of 0.1 s from 200 brings the marker to 220, and the direction flips within that same
    // call, so the next step already leads back.
    reel.line_currentX = 200;
    reel.direction = 1;
    reel.UpdateLine(0.1f);
    EXPECT_FLOAT_EQ(reel.line_currentX, 220);
    EXPECT_FLOAT_EQ(reel.direction, -1);

    // The zones are set by hand here, so each stop has a known answer: the outer one spans 0 to
    // 100 and the inner one 40 to 60.
    reel.subArea = {{0, -32}, {100, 32}};
    reel.subSubArea = {{40, -32}, {60, 32}};
    const struct {
        float x;
        int quality;
    } stops[] = {{50, 3}, {20, 2}, {-7, 2}, {-8, 1}, {150, 1}};
    // The marker counts as inside a zone when its edge touches it. With 14 passed in, it reaches 7
    // to each side: at -7 the edge is at 0 and gives quality 2, while at -8 it ends at -1 and
    // gives 1.
    for (const auto& stop : stops) {
        reel.line_currentX = stop.x;
        EXPECT_EQ(reel.QualityAt(14, 0), stop.quality) << "marker at " << stop.x;
    }
    EXPECT_EQ(reel.QualityAt(14, 40), 1) << "off the bar's height";
}

// Holds one reel and a way to put it in a state made up on the spot, so that each fight rule can
// be tested with the other forces at zero.
class FishingFightTest : public testing::Test {
protected:
    // The first distance is the speed towards the angler while the button is held, the second the
    // speed away when it is not, both in metres per second. Acceleration is zeroed, so distances
    // follow from speed times time alone. Tests that need fishRodAccelerationFactor set it after
    // this call.
    void SetState(int tension1, int tension2, int closer, int away) {
        Configs::FishingStateItem state;
        state.Tension1 = tension1;
        state.Tension2 = tension2;
        state.Distance1 = closer;
        state.Distance2 = away;
        state.AccelerationCoefficient = 0;
        reel.ApplyState(state);
    }
    FishingReel reel;
};

TEST_F(FishingFightTest, TheRodsForceFallsByWholeHundredthsOfTension2) {
    // Tension2 is divided by 100 as an integer before time comes in: 150 gives 1, 99 gives 0 and
    // 250 gives 2. Over half a second 250 thus takes the force from 5 to 4, and 99 leaves it at 5.
    for (const auto [tension2, fall] : {std::pair(150, 1.0f), std::pair(99, 0.0f), std::pair(250, 2.0f)}) {
        SetState(0, tension2, 0, 0);
        reel.fishingRodForce = 5;
        // Puts the fish well away from both ends of the line, so that neither a landing nor an
        // escape cuts the tick short.
        reel.SetDistance(100);
        reel.Tick(0.5f, 0);
        EXPECT_FLOAT_EQ(reel.fishingRodForce, 5 - fall * 0.5f) << "Tension2 " << tension2;
    }
}

TEST_F(FishingFightTest, HoldingAddsPerTickWhateverTheFrameTime) {
    SetState(50, 0, 0, 0);
    reel.fishRodAccelerationFactor = 0.5f;
    reel.isButtonPressed = true;
    reel.SetDistance(100);
    // The gain is 50 / 100 * 0.5 = 0.25 for the tick as a whole. Scaled by the 0.001 s passed in
    // it would be 0.00025, so this tiny step tells the two rules apart.
    reel.Tick(0.001f, 0);
    EXPECT_FLOAT_EQ(reel.fishingRodForce, 0.25f);
}

TEST_F(FishingFightTest, TheFightEndsAtTheEdgesOfTheLine) {
    SetState(0, 0, 20, 18);
    reel.SetDistance(190);
    // The button is up, so the fish swims off at 18 m/s: 190 + 9 = 199, still on the line. The
    // next 0.1 s would make it 200.8, which is cut to 200.
    EXPECT_EQ(reel.Tick(0.5f, 0), ReelOutcome::None);
    EXPECT_EQ(reel.Tick(0.1f, 0), ReelOutcome::Escaped) << "capped at 200 m, which counts as gone";
    EXPECT_FLOAT_EQ(reel.currentDistance, 200);

    // Reset() leaves the applied state in force, so the 20 m/s pull still holds for the next part
    // without another SetState().
    reel.Reset();
    reel.isButtonPressed = true;
    reel.SetDistance(1.5f);
    // 1.5 - 20 * 0.0255 = 0.99, just under one metre. The tick of zero length that follows moves
    // nothing and only judges that distance.
    reel.Tick(0.0255f, 0);
    EXPECT_EQ(reel.ShownDistance(), 0);
    EXPECT_EQ(reel.Tick(0, 0), ReelOutcome::Landed) << "0.99 m shows 0 and is landed";

    // A snap ends the tick before the fish would come in.
    reel.Reset();
    // One held tick adds 100 / 100 * 1 = 1 to the force, enough to snap the line. At 1000 m/s the
    // same tick would also have covered 100 m, so the distance staying at 1 shows that the snap is
    // judged before the movement.
    SetState(100, 0, 1000, 0);
    reel.fishRodAccelerationFactor = 1;
    reel.isButtonPressed = true;
    reel.SetDistance(1);
    EXPECT_EQ(reel.Tick(0.1f, 0), ReelOutcome::Snapped);
    EXPECT_FLOAT_EQ(reel.currentDistance, 1);
}

// The roll is matched against running sums of the weights: 0 to 49 falls to state 2 and 50 to 99
// to state 3. A roll of 0 is the delicate case, since a comparison that let it match a sum of 0
// would pick state 1. If no state has weight the first one is taken, and an empty list gives 0.
TEST(FishingStateTest, AStateOfWeightZeroIsNeverDrawnWhileAnotherHasWeight) {
    const Configs::Array<Configs::Array<int>> weights{{1, 0}, {2, 50}, {3, 50}};
    EXPECT_EQ(FishingActivityManager::PickState(weights, 0), 2);
    EXPECT_EQ(FishingActivityManager::PickState(weights, 49), 2);
    EXPECT_EQ(FishingActivityManager::PickState(weights, 50), 3);
    EXPECT_EQ(FishingActivityManager::PickState(weights, 99), 3);
    EXPECT_EQ(FishingActivityManager::PickState({{1, 0}, {2, 0}}, 0), 1);
    EXPECT_EQ(FishingActivityManager::PickState({}, 0), 0);
}

TEST(FishingShopOrderTest, GoodsWithPurchasesLeftComeFirstBySortId) {
    // SortId is read from the shop table, not from the goods message, so each made-up id needs its
    // row before sorting.
    AddRows(Configs::ShopConfig(),
            {{.GoodsId = 9901001, .SortId = 1}, {.GoodsId = 9901002, .SortId = 4}, {.GoodsId = 9901003, .SortId = 3}});
    std::vector<md::ShopGoods> goods(3);
    for (int i = 0; i < 3; ++i) goods[i].set_goodsid(9901001 + i);
    // The first goods have the lowest SortId but nothing left to buy, so they must end up last.
    // The other two then go by SortId, 3 before 4, and how many purchases are left (2 against 3)
    // plays no part.
    goods[0].set_canbuyitemcount(0);
    goods[1].set_canbuyitemcount(3);
    goods[2].set_canbuyitemcount(2);
    FishingShopView::SortGoods(goods);
    EXPECT_THAT(goods, testing::ElementsAre(testing::Property(&md::ShopGoods::goodsid, 9901003),
                                            testing::Property(&md::ShopGoods::goodsid, 9901002),
                                            testing::Property(&md::ShopGoods::goodsid, 9901001)));
}

TEST(FishingExchangeRowsTest, UnlockedGoodsComeThreeToARowAndEachLockedScoreUnderItsHeading) {
    constexpr int kFirst = 9902001;
    // Condition 6 is the one that locks goods behind a score. The row with condition 1 and a need
    // of 9999 shows that other conditions are ignored, and the last row has the lowest need but
    // the highest SortId, so it joins the unlocked goods at their end.
    AddRows(Configs::ShopConfig(),
            {{.GoodsId = kFirst, .SortId = 1},
             {.GoodsId = kFirst + 1, .SortId = 2},
             {.GoodsId = kFirst + 2, .SortId = 3},
             {.GoodsId = kFirst + 3, .SortId = 4},
             {.GoodsId = kFirst + 4, .BuyCondition = 6, .BuyConditionParam = {500}, .SortId = 5},
             {.GoodsId = kFirst + 5, .BuyCondition = 6, .BuyConditionParam = {500}, .SortId = 6},
             {.GoodsId = kFirst + 6, .BuyCondition = 6, .BuyConditionParam = {800}, .SortId = 7},
             {.GoodsId = kFirst + 7, .BuyCondition = 1, .BuyConditionParam = {9999}, .SortId = 8},
             {.GoodsId = kFirst + 8, .BuyCondition = 6, .BuyConditionParam = {300}, .SortId = 9}});
    std::vector<md::ShopGoods> goods(9);
    // Filled back to front, so that the expected rows can come only from sorting and not from the
    // order of arrival.
    for (int i = 0; i < 9; ++i) goods[8 - i].set_goodsid(kFirst + i);
    // Turns each row into a short text: one digit per goods, counted from kFirst, with headings
    // and locked rows marked by a word. One digit is enough because there are only nine goods. A
    // heading that carried goods of its own would show extra digits and fail the match.
    const auto shape = [](const std::vector<FishingExchangeView::FishingExchangeData>& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows) {
            std::string text = row.itemType == ScoreExchangeRow::ItemType::UnlockTitle
                                   ? "title " + std::to_string(row.needScore)
                                   : (row.isUnlock ? "" : "locked ");
            for (const auto& each : row.datas) text += std::to_string(each.goodsid() - kFirst);
            out.push_back(text);
        }
        return out;
    };
    // A score equal to the need unlocks; other conditions never lock.
    EXPECT_THAT(shape(FishingExchangeView::BuildRows(goods, 300)),
                testing::ElementsAre("012", "378", "title 500", "locked 45", "title 800", "locked 6"));
    EXPECT_THAT(
        shape(FishingExchangeView::BuildRows(goods, 0)),
        testing::ElementsAre("012", "37", "title 300", "locked 8", "title 500", "locked 45", "title 800", "locked 6"));
}

// --- The manager and the window, through the stand-in --------------------------------------------------------

class FishingTest : public LobbyTest {
protected:
    // Reads the client's count, not the server's, so waiting on it also covers the way back of the
    // answer.
    static int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }
    static FishingActivityManager& Manager() { return FishingActivityManager::Instance(); }
    // The status turns to MainView once the activity list has come in. Until then a lookup such as
    // GetActDataBySpecicalType() may find nothing, so tests call this before they use its result.
    void WaitForActivity() {
        driver.WaitUntil("the fishing parts",
                         [] { return Manager().CurOpenStatus() == FishingViewOpenStatus::MainView; });
    }
    // Opens the pond with exactly this many lures: whatever the player holds is taken first. The
    // short advance comes before the opening because the window picks its multiplier from the
    // lures at that moment.
    Ref<FishingMainView> OpenPond(int lures) {
        Server().EditPlayer([=](standin::Player& player) {
            player.Take(kLure, player.Count(kLure));
            player.Grant(kLure, lures);
        });
        driver.Advance(0.2f);
        Manager().TryOpenMainView();
        driver.WaitFor(WindowModel::FishingMainView);
        driver.Advance(0.5f);
        return UIManager::GetWindow<FishingMainView>(WindowModel::FishingMainView);
    }
    /// The lures' amount window, with that much gold in the purse.
    Ref<FishinShopNumSelectView> OpenLureAmount(int gold) {
        WaitForActivity();
        // Takes the surplus only, so the purse is left at the amount asked for.
        Server().EditPlayer([=](standin::Player& player) { player.Take(kGold, player.Count(kGold) - gold); });
        driver.Open(WindowModel::FishingShopView, {1004});
        // The amount window is handed a copy of the goods, so the shop must have received them
        // first; dereferencing the lookup any earlier could hit a null pointer.
        driver.WaitUntil("the goods", [] { return LobbyShopManager::Instance().GetGoodsData(kLureGoods) != nullptr; });
        driver.Open(WindowModel::FishinShopNumSelectView, {*LobbyShopManager::Instance().GetGoodsData(kLureGoods)});
        return UIManager::GetWindow<FishinShopNumSelectView>(WindowModel::FishinShopNumSelectView);
    }
    /// Aims, casts and waits for the bite.
    void Hook(const Ref<FishingMainView>& view) {
        driver.Tap("btnFishOne");
        driver.Advance(0.2f);
        driver.Tap("btnStop");
        driver.WaitUntil("the bite", [&] { return view->IsFishing(); });
    }
    /// Reels in, easing off whenever the line is taut.
    void ReelIn(const Ref<FishingMainView>& view) {
        // Bounded at 400 steps of 0.2 s, about 80 seconds of play, so a fight that never ended
        // could not hang the test. The loop also stops when the fish gets away, so the caller has
        // to find out how the fight ended.
        for (int i = 0; i < 400 && view->IsFishing(); ++i) {
            if (view->Reel().lineTension < 0.6f) {
                driver.Hold("btnReel", 0.2f);
            } else {
                driver.Advance(0.2f);
            }
        }
    }
};

TEST_F(FishingTest, TheListOpensTheGameAndItsIconUntilTheGamesEnd) {
    WaitForActivity();
    const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::Fishing));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isEffective);
    const auto* game = Manager().GetActDataBySpecicalType(ActivityEnum::GamePlay);
    ASSERT_NE(game, nullptr);
    // The icon takes its end from the game part of the activity, not from the exchange shop's.
    EXPECT_EQ(icon->endTime, game->enableendtime());
    EXPECT_THAT(Manager().GetRestTimeStr(game->activityid()), testing::HasSubstr("天"));
    // An id that is not in the list gives an empty text instead of a time.
    EXPECT_EQ(Manager().GetRestTimeStr(424242), "");
    EXPECT_EQ(Manager().GetMapId(), 1);
    EXPECT_EQ(Manager().GetCurUseRodId(), 11101001);
    Manager().TryOpenMainView();
    driver.WaitFor(WindowModel::FishingMainView);
}

TEST_F(FishingTest, AListWithoutTheFishingPartsClosesThemBeforeTheirEnd) {
    WaitForActivity();
    // A replacement without text is an empty message, here a list with no activities, although the
    // parts' own end time has not come.
    Server().Inject({.kind = standin::Fault::Kind::Replace, .command = md::CMD_GET_ACTIVITY_LIST});
    Manager().GetActivityListReq();
    driver.WaitUntil("the empty list", [] { return Manager().CurOpenStatus() == FishingViewOpenStatus::Close; });
    EXPECT_FALSE(LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::Fishing))->isEffective);
    EXPECT_EQ(Manager().GetActDataBySpecicalType(ActivityEnum::GamePlay), nullptr);
    // With the parts gone the manager shows the notice that the activity is over and does not open
    // the pond.
    Manager().TryOpenMainView();
    driver.WaitForText("活动已结束");
}

// Two game parts listed, the first of them ended: the cast, the rod, the icon and the pond's clock go by the open one.
TEST_F(FishingTest, AnEndedGameListedFirstIsPassedOverForTheOpenOne) {
    constexpr int kEndedGame = 9909999;
    WaitForActivity();
    // The kind of an activity is looked up in the table by id, so the made-up game needs a row to
    // count as a game part.
    AddRows(Configs::Activity(), {{.ID = kEndedGame, .EntranceType = 10, .SpecificType = ActivityEnum::GamePlay}});
    // Copied by value, since the list this points into is about to be replaced by the new answer.
    const md::SysActivityItem game = *Manager().GetActDataBySpecicalType(ActivityEnum::GamePlay);
    md::GetActivityListRsp list;
    md::SysActivityItem& ended = *list.add_activitylist();
    // The ended game is the open one with another id and an end 60 seconds in the past, so the end
    // time is the only thing that can rule it out.
    ended = game;
    ended.set_activityid(kEndedGame);
    ended.set_enableendtime(ServerManager::ServerTime() - 60);
    *list.add_activitylist() = game;
    *list.add_activitylist() = *Manager().GetActDataBySpecicalType(ActivityEnum::ExchangeShop);
    Server().Inject({.kind = standin::Fault::Kind::Replace,
                     .command = md::CMD_GET_ACTIVITY_LIST,
                     .text = list.SerializeAsString()});
    Manager().GetActivityListReq();
    // The plain lookup by kind returns the first match, ended or not. That makes it a good sign
    // that the new list has arrived, and it shows why the code under test cannot rely on it.
    driver.WaitUntil("the list", [] { return Manager().GetActIdBySpecicalType(ActivityEnum::GamePlay) == kEndedGame; });
    EXPECT_EQ(Manager().CurOpenStatus(), FishingViewOpenStatus::MainView);
    EXPECT_EQ(LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::Fishing))->endTime, game.enableendtime());

    Server().EditPlayer([](standin::Player& player) { player.Grant(kLure, 1); });
    Manager().GetSelectFishRodReq(Manager().GetCurUseRodId());
    Manager().StartFishReq(1, 1, Manager().GetMapId(), {});
    driver.Advance(0.3f);
    // The requests are read back as the server received them, so this checks the id really sent
    // and not what the manager reports about itself.
    EXPECT_EQ(ParseMessage<md::SelectFishRod>(Server().LastRequest(md::CMD_SELECT_FISH_ROD)).activityid(),
              game.activityid());
    EXPECT_EQ(ParseMessage<md::StartFish>(Server().LastRequest(md::CMD_START_FISH)).activityid(), game.activityid());

    OpenPond(1);
    EXPECT_TRUE(driver.Shows("剩余时间: " + Manager().GetRestTimeStr(game.activityid()))) << "the open game's time";
}

TEST_F(FishingTest, MultipliersNeedFiveCastsWorthOfLures) {
    WaitForActivity();
    const auto view = OpenPond(60);
    // Each multiplier needs five times its size in lures: x10 takes 50 of the 60, x5 takes 25.
    EXPECT_THAT(view->CurFishRateChangeList(), testing::ElementsAre(1, 2, 5, 10));
    EXPECT_EQ(view->WantFishNum(), 10) << "the largest on offer is chosen at opening";
    driver.Tap("btnRate");
    EXPECT_EQ(view->WantFishNum(), 1) << "the last one goes round to the first";
    EXPECT_TRUE(driver.Shows("当前钓鱼倍率:x1"));
}

TEST_F(FishingTest, ATapOnACurrencyDescribesIt) {
    WaitForActivity();
    const auto view = OpenPond(3);
    // The click goes straight to the image, and the result tells whether anything there handled
    // it.
    ASSERT_TRUE(EventSystem::Execute(view->GetNode()->Get("rectHide/Coins/cost1/imageCost"), PointerAction::Click, {}));
    driver.WaitFor(WindowModel::PropDescTipView);
}

TEST_F(FishingTest, AnAimBegunBeforeTheLostCastIsAnsweredIsKept) {
    WaitForActivity();
    // Thirteen lures offer x1 and x2, since x5 would need 25. The opening picks x2 and one tap
    // goes round to x1. The first cast then leaves 12, still enough for the cast of ten below.
    const auto view = OpenPond(13);
    driver.Tap("btnRate");  // x1
    Hook(view);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_FINISH_FISH, .seconds = 3});
    // Nobody reels, so the fish swims off by itself; the longer limit leaves time for that. The
    // report of the loss goes out now, but its answer is held for 3 seconds.
    driver.WaitUntil("the escape", [&] { return !view->IsFishing(); }, 60);
    ASSERT_FALSE(driver.IsOpen(WindowModel::FishingFailRewardView)) << "the answer is held back";
    // Starts a new aim inside that gap. When the late answer opens the fail window, it must bring
    // back the buttons without ending the aim.
    driver.Tap("btnFishTen");
    ASSERT_TRUE(view->IsSelecting());
    driver.WaitFor(WindowModel::FishingFailRewardView);
    EXPECT_TRUE(view->IsSelecting());
    EXPECT_TRUE(view->GetNode()->Get("rectSelect")->ActiveSelf());
    EXPECT_TRUE(view->GetNode()->Get("btnFishOne")->ActiveSelf()) << "the buttons are back all the same";
}

TEST_F(FishingTest, ACaughtFishIsReportedAtTheLandingAndShownAfterIt) {
    WaitForActivity();
    const auto view = OpenPond(3);
    driver.Tap("btnRate");  // x1
    Hook(view);
    EXPECT_TRUE(FishingActivityManager::MyFishingStatus());
    ReelIn(view);
    ASSERT_FALSE(view->IsFishing());
    // IsFishing() turns false for a landing and for an escape alike, so the fail window is what
    // tells them apart. The bot can lose a fight, and then there is no catch to check.
    if (driver.IsOpen(WindowModel::FishingFailRewardView)) GTEST_SKIP() << "the fish got away from the reel bot";
    // Closing right after the landing keeps the catch: the report has already gone out.
    driver.Tap("btnClose");
    // The score can rise only if the catch was reported before the window closed. No reward window
    // may follow, because the pond it belongs to is gone.
    driver.WaitUntil("the score", [] { return Manager().GetNowAllScore() > 0; });
    EXPECT_FALSE(FishingActivityManager::MyFishingStatus());
    EXPECT_FALSE(driver.IsOpen(WindowModel::FishingRewardView));
}

TEST_F(FishingTest, AClickOnTheReelShowsTheGroupOfTheFightOrOfTheStop) {
    WaitForActivity();
    const auto view = OpenPond(3);
    driver.Tap("btnRate");  // x1
    Hook(view);
    driver.Tap("btnReel");
    EXPECT_TRUE(view->GetNode()->Get("rectReel")->ActiveSelf());
    EXPECT_FALSE(view->GetNode()->Get("rectStop")->ActiveSelf());
    // A fish let go swims off; the reel still stands until it is clicked.
    driver.WaitUntil("the escape", [&] { return !view->IsFishing(); }, 60);
    ASSERT_TRUE(view->GetNode()->Get("rectReel")->ActiveSelf());
    // The fight is over by now, so the same click that kept the reel group up before has to switch
    // to the stop group.
    ASSERT_TRUE(EventSystem::Execute(view->GetNode()->Get("rectReel/btnReel"), PointerAction::Click, {}));
    EXPECT_FALSE(view->GetNode()->Get("rectReel")->ActiveSelf());
    EXPECT_TRUE(view->GetNode()->Get("rectStop")->ActiveSelf());
}

TEST_F(FishingTest, ClosingDuringTheFightReportsTheCastLostAndShowsItsConsolation) {
    WaitForActivity();
    const auto view = OpenPond(3);
    driver.Tap("btnRate");
    Hook(view);
    // In the middle of a fight the close button asks first, and the tap on the confirm button is
    // what gives the cast up. The server then answers it as a lost one, which still earns a reward
    // and some score.
    driver.Tap("btnClose");
    driver.Tap("确定");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::FishingMainView));
    EXPECT_FALSE(FishingActivityManager::MyFishingStatus());
    EXPECT_GT(Manager().GetNowAllScore(), 0);
}

TEST_F(FishingTest, ARefusedCastGivesTheButtonsBack) {
    WaitForActivity();
    const auto view = OpenPond(3);
    driver.Tap("btnRate");
    // Announced before the cast, because the refusal is logged as an error as soon as the answer
    // comes in.
    driver.ExpectError("StartFish refused");
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_START_FISH, .text = "钓场维护中"});
    driver.Tap("btnFishOne");
    driver.Advance(0.2f);
    driver.Tap("btnStop");
    driver.Advance(0.5f);
    // A refusal brings no fight whose end could restore the window, so the refusal itself has to
    // clear the busy state and bring the hidden buttons back.
    EXPECT_FALSE(view->IsBusy());
    EXPECT_TRUE(driver.Find("btnFishOne") != nullptr);
    EXPECT_TRUE(driver.Find("btnTask") != nullptr);
}

TEST_F(FishingTest, WhileTheCastIsOnItsWayTheWindowTakesNoOther) {
    WaitForActivity();
    const auto view = OpenPond(10);  // one cast of ten
    // Keeps the answer away for 2 seconds, so that the second tap falls between the cast and the
    // bite.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_START_FISH, .seconds = 2});
    driver.Tap("btnFishTen");
    driver.Advance(0.2f);
    driver.Tap("btnStop");
    EXPECT_TRUE(view->IsBusy());
    driver.Tap("btnFishTen");
    EXPECT_FALSE(view->IsSelecting()) << "the lures of the cast on its way are spent";
    driver.WaitUntil("the bite", [&] { return view->IsFishing(); });
    // Counted after the bite, when a second cast sent during the wait would have shown up as well.
    EXPECT_EQ(Server().TimesHandled(md::CMD_START_FISH), 1);
}

TEST_F(FishingTest, ACastThatHooksNothingLeavesNoFishOfTheCastBefore) {
    WaitForActivity();
    // Not const, because the pond is closed and opened again below and the window has to be
    // fetched anew.
    auto view = OpenPond(6);
    driver.Tap("btnRate");
    Hook(view);
    ASSERT_FALSE(Manager().FishIdList().empty());
    driver.Tap("btnClose");
    driver.Tap("确定");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);

    view = OpenPond(3);
    driver.Tap("btnRate");
    // An empty answer is a cast that succeeds without a fish. The ids of the earlier cast were
    // seen above, so an empty list here proves that they were cleared and not that they were never
    // there.
    Server().Inject({.kind = standin::Fault::Kind::Replace, .command = md::CMD_START_FISH});
    driver.Tap("btnFishOne");
    driver.Advance(0.2f);
    driver.Tap("btnStop");
    driver.Advance(0.5f);
    EXPECT_TRUE(Manager().FishIdList().empty());
    EXPECT_TRUE(driver.Find("btnFishOne") != nullptr) << "the buttons are back";
}

TEST_F(FishingTest, AShortCastShowsTheShortageAndKeepsTheButtons) {
    WaitForActivity();
    // Without a lure the tap must stop at the shortage notice; entering the aim would hide the
    // buttons with no cast to bring them back.
    const auto view = OpenPond(0);
    driver.Tap("btnFishOne");
    EXPECT_FALSE(view->IsSelecting());
    EXPECT_TRUE(driver.Find("btnFishOne") != nullptr);
}

TEST_F(FishingTest, ANewAccountSeesNothingOfTheLastOne) {
    WaitForActivity();
    OpenPond(3);
    ASSERT_TRUE(Manager().FishData().has_value());
    // The dot is set by hand, so that there is something to clear whatever the tasks look like.
    RedDotManager::setRedDotCount(RedDotID::fishing_Task, 1);
    // The event for going back to the login is what resets the manager: its data, the open status,
    // the task list and the red dot all go with it.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(Manager().FishData().has_value());
    EXPECT_EQ(Manager().CurOpenStatus(), FishingViewOpenStatus::Close);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::fishing_Task), 0);
    EXPECT_TRUE(Manager().GetNowShowTaskItem(1002).empty());
}

TEST_F(FishingTest, TheAmountWindowStopsAtWhatThePursePaysFor) {
    const auto amount = OpenLureAmount(19500);
    // 19500 / 2000 = 9.75, rounded down to 9. The tap on the add button after the maximum must not
    // lift it to 10.
    EXPECT_EQ(amount->CanChangeMaxNum(), 9) << "19500 gold at 2000 each";
    driver.Tap("btnMax");
    driver.Tap("btnAdd");
    EXPECT_EQ(amount->NowNum(), 9);
    // Read just before the purchase, as the account may already own lures; the wait then looks for
    // exactly nine more.
    const int lures = Owned(kLure);
    driver.Tap("btnChange");
    driver.WaitUntil("the purchase", [&] { return Owned(kLure) == lures + 9; });
    // A completed purchase puts the amount back to 1, even though the 1500 gold left (19500 -
    // 18000) no longer pays for one.
    EXPECT_EQ(amount->NowNum(), 1);
    EXPECT_EQ(Owned(kGold), 1500);
}

// Tapped again before its answer, the amount shown is priced whole on what the first purchase leaves and is not sent.
TEST_F(FishingTest, TheAmountTappedAgainBeforeItsAnswerIsPricedOnWhatTheFirstLeaves) {
    constexpr int kAmount = 9;
    // Nine cost 18000 and leave 11500, which would still pay for five. The second tap must
    // therefore be refused for the whole nine, not cut down to what the purse allows.
    const auto amount = OpenLureAmount(29500);
    // The window starts at 1, so eight taps make nine.
    for (int i = 1; i < kAmount; ++i) driver.Tap("btnAdd");
    ASSERT_EQ(amount->NowNum(), kAmount);
    const int handled = HandledWhileHeld(Server(), md::CMD_USER_SHOPPING, 2, [&] {
        driver.Tap("btnChange");
        driver.Tap("btnChange");
        driver.WaitUntil("the shortage", [] {
            // The shortage may come up in either of two message windows, and both count.
            return UIManager::IsOpen(WindowModel::CommonMsgPopView) || UIManager::IsOpen(WindowModel::CommonMsgView);
        });
        // Gives a second purchase, had one been sent, the time to reach the server and be counted.
        driver.Advance(3);
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(Owned(kGold), 29500 - kAmount * 2000);
}

TEST_F(FishingTest, TheRodPanelSwitchesToAnOwnedRodAndNamesHowToGetALockedOne) {
    constexpr int kCarbon = 11101002;
    WaitForActivity();
    Server().EditPlayer([](standin::Player& player) { player.Grant(kCarbon, 1); });
    const auto view = OpenPond(3);
    driver.Tap("btnSwitchRod");
    driver.WaitFor(PanelModel::FishingSwitchRodPanel);
    const auto panel = view->GetPanel<FishingSwitchRodPanel>(PanelModel::FishingSwitchRodPanel);
    // Collects every rod marked as in use, so comparing with a single id also proves that the mark
    // left the old rod.
    const auto inUse = [&] {
        std::vector<int> marked;
        for (const auto& item : panel->Items()) {
            if (item->GetNode()->Find("rectInUse")->ActiveSelf()) marked.push_back(item->Id());
        }
        return marked;
    };
    EXPECT_THAT(inUse(), testing::ElementsAre(11101001));
    driver.Tap("碳素鱼竿");
    // The rod changes with the server's answer and not with the tap, hence the wait before the
    // marks are read again.
    driver.WaitUntil("the new rod", [] { return Manager().GetCurUseRodId() == kCarbon; });
    EXPECT_THAT(inUse(), testing::ElementsAre(kCarbon));
    driver.Advance(0.5f);
    // A single child means that the old rod was taken away and that the new one was not loaded
    // twice.
    EXPECT_EQ(view->GetNode()->Find("rodHolder")->Children().size(), 1u) << "the rod is loaded once";
    // This rod is not owned, so the tap only shows how to unlock it and the rod in use stays the
    // same.
    driver.Tap("合金鱼竿");
    EXPECT_TRUE(driver.Shows("在渔获兑换中兑换合金鱼竿后解锁"));
    EXPECT_EQ(Manager().GetCurUseRodId(), kCarbon);
}

TEST_F(FishingTest, TheGoldBrickBarLeadsToTheShopsFireCoinPage) {
    WaitForActivity();
    driver.Open(WindowModel::FishingShopView, {FishingShopView::kGoldBrickPart});
    driver.Tap("PropItemBar/addBtn");
    // The button closes the shop, and the check after it makes sure that the player is not dropped
    // back at the pond.
    driver.WaitForClosed(WindowModel::FishingShopView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::FishingMainView));
}

TEST_F(FishingTest, AClaimedStepOfAChainShowsTheNextOne) {
    constexpr int kFirst = 1028211, kSecond = 1028212;
    WaitForActivity();
    // Owning this item is what makes the first step ready to claim, so it is granted before the
    // task page opens.
    Server().EditPlayer([](standin::Player& player) { player.Grant(ToInt(EItemType::FishingGetBossCertify), 1); });
    driver.Open(WindowModel::FishingShopView, {1002});
    const auto shown = [] {
        std::vector<int64_t> ids;
        for (const auto& task : Manager().GetNowShowTaskItem(1002)) ids.push_back(task.taskid());
        return ids;
    };
    driver.WaitUntil("the tasks", [&] { return !shown().empty(); });
    EXPECT_THAT(shown(), testing::Contains(kFirst));
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::fishing_Task) > 0, true);
    driver.Tap("task_" + std::to_string(kFirst) + "/rectTask/btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    // testing::Value turns the matcher into a plain bool, which the wait can poll. The list is
    // asked for anew on each poll, because the next step appears only after the claim is answered.
    driver.WaitUntil("the next step", [&] { return testing::Value(shown(), testing::Contains(kSecond)); });
    EXPECT_THAT(shown(), testing::Not(testing::Contains(kFirst)));
}

TEST_F(FishingTest, EachScoreStepSitsDownTheTrackAtItsShareOfAllTheSteps) {
    const Ref<FishingMainView> pond = OpenPond(0);
    pond->OpenPanel(PanelModel::FishingScoreRewardPanel);
    driver.WaitFor(PanelModel::FishingScoreRewardPanel);
    const auto panel = pond->GetPanel<FishingScoreRewardPanel>(PanelModel::FishingScoreRewardPanel);
    const auto& steps = panel->RewardItems();
    // With a single step its share would be the whole track, whatever the rule, so at least two
    // are needed for the check to say anything.
    ASSERT_GE(steps.size(), 2u);
    float all = 0;
    for (const auto& step : steps) all += static_cast<float>(step->NeedScore());
    const float track = RectTransform::Of(*panel->Get("Win/scroll/Viewport/Content/rectRewardItemList")).Height();
    for (const auto& step : steps) {
        // The share is taken of the sum of all needs, not of the largest. With needs of 100 and
        // 300 on a track 800 high, the steps sit at 100 / 400 * 800 = 200 and 300 / 400 * 800 =
        // 600. The sign is turned because y grows upwards while the steps go down.
        EXPECT_FLOAT_EQ(-RectTransform::Of(*step->GetNode()).AnchoredPosition().y, step->NeedScore() / all * track)
            << "the step of " << step->NeedScore();
    }
}

TEST_F(FishingTest, ACatchListsTheBestFishFirstAndWeighsTheWhole) {
    google::protobuf::RepeatedPtrField<md::Reward> rewards;
    google::protobuf::RepeatedPtrField<md::FishRewardData> fish;
    // The best fish is neither first in the list nor the heaviest, so picking by position or by
    // weight would show another one. The total is 1.5 + 2 + 9 = 12.5.
    for (const auto [id, weight] : {std::pair(11200001, 1.5f), std::pair(11200007, 2.0f), std::pair(11200002, 9.0f)}) {
        auto& one = *fish.Add();
        one.set_fishid(id);
        one.set_weight(weight);
    }
    driver.Open(WindowModel::FishingRewardView, {rewards, fish, 1, 2024});
    EXPECT_TRUE(driver.Shows("本次共钓得12.5斤渔获"));
    EXPECT_TRUE(driver.Shows("旗鱼")) << "the quality-4 fish is the big one, whatever the weights";
    // The tag carries the big fish's own weight, not the total, and a whole number is written
    // without decimals.
    EXPECT_EQ(driver.TextOf("Win/bigFish/rectTagImg/textTag"), "2斤");
}

// The window empties the fishing board when it closes, but only once the board has come: closed before the reply,
// it leaves the rows that another window asked for.
TEST_F(FishingTest, TheRankWindowEmptiesTheBoardOnlyOnceItHasCome) {
    WaitForActivity();
    const auto& board = LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY);
    // Asks the board afresh on each call, so the same lambda sees the rows before and after a
    // window closes.
    const auto rows = [&] { return board.getLeftListData(FishingActivityManager::kRankId).size(); };
    int arrivals = 0;
    // Kept in a named variable so that the same handler can be passed to Remove() later. It refers
    // to a local counter, so it must not stay registered once the test is over.
    const Event<md::LB_TYPE>::Handler count = [&](md::LB_TYPE) { ++arrivals; };
    EventDispatcher::Add(kGetLeaderBoardDataSuccess, count);
    // Stands for another window's request: these are the rows that the rank window must leave
    // alone as long as its own answer is missing.
    Manager().ReqRankInfo();
    driver.WaitUntil("the board", [&] { return arrivals == 1; });
    ASSERT_GT(rows(), 0u);

    driver.ExpectError("GetLeaderBoardData refused");
    // The refusal means that the window's request never brings a board. The arrival count staying
    // at 1 confirms that no late answer slipped in before the rows were checked.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_LEADER_BOARD_DATA});
    driver.Open(WindowModel::FishingRankView);
    driver.Advance(0.5f);
    UIManager::CloseWindow(WindowModel::FishingRankView);
    driver.Advance(0.2f);
    EXPECT_GT(rows(), 0u) << "closed before any reply";
    EXPECT_EQ(arrivals, 1);
    EventDispatcher::Remove(kGetLeaderBoardDataSuccess, count);

    // This time the request is answered, so the window has shown a board of its own and closing it
    // must empty the rows.
    driver.Open(WindowModel::FishingRankView);
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Shows(board.getLeftListData(FishingActivityManager::kRankId).front().getName()));
    UIManager::CloseWindow(WindowModel::FishingRankView);
    driver.Advance(0.2f);
    EXPECT_EQ(rows(), 0u);
}

}  // namespace
}  // namespace wk
