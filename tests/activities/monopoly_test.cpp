#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "activities/boardgame/maze_activity_manager.h"
#include "activities/boardgame/monopoly_activity_main_view.h"
#include "activities/boardgame/monopoly_game_flow.h"
#include "activities/boardgame/monopoly_manager.h"
#include "activities/boardgame/monopoly_play_panel.h"
#include "activities/boardgame/monopoly_side_views.h"
#include "activities/boardgame/monopoly_turntable_views.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/tables/activity_rank.h"
#include "config/tables/explore_base_config.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/text/plain_text.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/task_manager.h"
#include "proto/activity/ctl_monopoly.pb.h"
#include "standin/fault.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using State = MonoPolyEnum::MonopolyGameState;
using Type = ActivityEnum::ISpecialActivityType;
using Step = MonoPolyEnum::MonopolyTaskEnum;

constexpr int kMonopolyMap = 4401;
constexpr int kMonopolyDice = ToInt(EItemType::MonopolyDice);
constexpr int kTotalScoreRank = 4407;
constexpr int kMonopolyScore = ToInt(EItemType::MonopolyScore);
/// Cells of the board's map: a lucky wheel, a score wheel, a reward.
constexpr int kLuckyCell = 2;
constexpr int kScoreCell = 7;
constexpr int kRewardCell = 1;

MonopolyManager& Manager() { return MonopolyManager::Instance(); }

TEST(MonopolyDice, FacesAddUpToThePointsAndStayOnTheDice) {
    for (const int points : {2, 4, 7, 12}) {
        for (int i = 0; i < 20; ++i) {
            const auto [first, second] = GenerateRandomDiceValues(points);
            EXPECT_EQ(first + second, points);
            EXPECT_THAT(first, testing::AllOf(testing::Ge(1), testing::Le(6)));
        }
    }
    EXPECT_EQ(GenerateRandomDiceValues(13), std::make_pair(6, 6));
    EXPECT_EQ(GenerateRandomDiceValues(1), std::make_pair(1, 1));
}

TEST(SpinCurve, ThePositionRisesFromNothingToTheWholeTurnAndNeverBack) {
    const auto velocity = SpinCurve::GenerateVelocityCurve({{0, 0}, {0.15f, 1.2f}, {0.7f, 0.2f}, {1, 0}});
    const auto position = SpinCurve::CreatePositionCurveFromVelocity(velocity, 5.5f);
    EXPECT_FLOAT_EQ(position.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(position.Evaluate(1), 1);
    float last = 0;
    for (float t = 0.01f; t <= 1; t += 0.01f) {
        EXPECT_GE(position.Evaluate(t), last - 1e-4f) << t;
        last = position.Evaluate(t);
    }
    EXPECT_GT(position.Evaluate(0.5f), 0.5f) << "most of the turn is done while the wheel runs fast";
}

std::vector<md::ShopGoods> GoodsWithIds(std::initializer_list<int> ids) {
    std::vector<md::ShopGoods> goods;
    for (const int id : ids) goods.emplace_back().set_goodsid(id);
    return goods;
}

/// [heading score or 0, goods in the row...] for each row.
std::vector<std::vector<int>> Shape(const std::vector<ScoreExchangeRow>& rows) {
    std::vector<std::vector<int>> shape;
    for (const ScoreExchangeRow& row : rows) {
        std::vector<int>& line =
            shape.emplace_back(1, row.itemType == ScoreExchangeRow::ItemType::UnlockTitle ? row.needScore : 0);
        for (const md::ShopGoods& goods : row.datas) line.push_back(goods.goodsid());
    }
    return shape;
}

TEST(MonopolyExchangeView, OpenGoodsComeThreeToARowThenEachThresholdUnderItsHeading) {
    // 1402005 opens at 300, 1402006 and 1402007 at 500, 1402008 at 800; the rest are open.
    const auto goods = GoodsWithIds({1402008, 1402001, 1402006, 1402002, 1402003, 1402007, 1402004, 1402005});
    using Rows = std::vector<std::vector<int>>;
    EXPECT_EQ(
        Shape(MonopolyExchangeView::BuildRows(goods, 350)),
        (Rows{
            {0, 1402001, 1402002, 1402003}, {0, 1402004, 1402005}, {500}, {0, 1402006, 1402007}, {800}, {0, 1402008}}));
    EXPECT_EQ(Shape(MonopolyExchangeView::BuildRows(goods, 500)),
              (Rows{{0, 1402001, 1402002, 1402003}, {0, 1402004, 1402005, 1402006}, {0, 1402007}, {800}, {0, 1402008}}))
        << "a score equal to the threshold opens the goods";
}

class MonopolyTest : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby(AsStaff() ? [](standin::Player& player) { player.User().set_gamemangertag(1); }
                             : drive::AccountEdit());
        driver.WaitUntil("the board", [] { return Manager().MonopolyInfo().GetGridDatas().has_value(); });
    }
    void GiveDice(int count) {
        Server().EditPlayer([=](standin::Player& player) { player.Grant(kMonopolyDice, count); });
    }
    /// Staff force the steps of a roll, which puts the piece on the cell a test wants.
    virtual bool AsStaff() const { return false; }
    MonopolyPlayPanel& OpenBoard() {
        driver.Open(WindowModel::MonopolyActivityMainView);
        driver.WaitUntil("the board panel", [] { return Board() != nullptr; });
        driver.Advance(0.5f);
        return *Board();
    }
    static MonopolyPlayPanel* Board() {
        const auto view = UIManager::GetWindow<MonopolyActivityMainView>(WindowModel::MonopolyActivityMainView);
        return view ? view->GetPanel<MonopolyPlayPanel>(PanelModel::MonopolyPlayPanel).Get() : nullptr;
    }
    /// Walks to `cell` from where the piece stands, by the staff's forced steps.
    void StepTo(int cell) {
        if (position_ < 0) position_ = Manager().MonopolyInfo().Pos();
        const int steps = (cell - position_ + 24) % 24;
        driver.Find("gmInput")->Get<InputField>()->SetText(std::to_string(steps == 0 ? 24 : steps));
        driver.Tap("playBtn");
        position_ = cell;
    }
    /// Where the last forced roll put the piece; the board is asked for again only when the window shows.
    int position_ = -1;
    void WaitForIdle() {
        driver.WaitUntil("the turn's end", [] { return Board() && Board()->GameState() == State::Idle; }, 30);
    }
};

TEST_F(MonopolyTest, TheActivityKnowsItsPartsBoardIconAndTheBandsOfItsTotalBoard) {
    for (const Type type :
         {Type::GamePlay, Type::NormalTask, Type::ProgressTask, Type::ExchangeShop, Type::PurchaseShop}) {
        EXPECT_NE(Manager().GetMonopolyActivityInfoByType(type), nullptr) << type;
    }
    const MonopolyData& board = Manager().MonopolyInfo();
    EXPECT_EQ(board.MapID(), kMonopolyMap);
    EXPECT_EQ(board.GetGridDatas()->size(), 24u);
    const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::Monopoly));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isEffective);

    driver.WaitUntil("the rank ids", [] { return Manager().GetRankRewardList().has_value(); });
    const auto rows = std::ranges::count(Configs::ActivityRank(), kTotalScoreRank, &Configs::ActivityRankItem::ActId);
    EXPECT_EQ(std::ssize(*Manager().GetRankRewardList()), rows);
}

TEST_F(MonopolyTest, TheBoardsLeadersAreNamedAsTyped) {
    Server().Edit([](standin::World& world) {
        for (standin::Player* other : world.Players()) {
            if (other->IsSeeded()) other->Role().set_rolename(kMarkedName);
        }
    });
    OpenBoard();
    driver.WaitForText(PlainText(kMarkedName));
}

TEST_F(MonopolyTest, AReturnToLoginForgetsBothBoardsAndPutsOutTheirDots) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(kMonopolyDice, 3); });
    driver.WaitUntil("the maze", [] { return MazeActivityManager::Instance().GetMazeActivityInfo() != nullptr; });
    RedDotManager::setRedDotCount(RedDotID::MazeDice_Task, 2);
    RedDotManager::setRedDotCount(RedDotID::MonopolyTaskRed, 1);
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(MazeActivityManager::Instance().GetMazeActivityInfo(), nullptr);
    EXPECT_FALSE(MazeActivityManager::Instance().PlayDiceData().GetGridDatas().has_value());
    EXPECT_EQ(Manager().GetMonopolyActivityInfoByType(Type::GamePlay), nullptr);
    EXPECT_FALSE(Manager().MonopolyInfo().GetGridDatas().has_value());
    for (const char* dot : {RedDotID::MazeDice_Task, RedDotID::MazeDice_ExtraReward, RedDotID::MonopolyTaskRed,
                            RedDotID::MonopolyScoreTaskRed, RedDotID::MonopolyShopRed}) {
        EXPECT_EQ(RedDotManager::getRedDotCount(dot), 0) << dot;
    }
    for (const EFuncType function : {EFuncType::MazeActivity, EFuncType::Monopoly}) {
        EXPECT_FALSE(LobbyIconListManager::Instance().getIconData(ToInt(function))->isEffective);
    }
}

TEST_F(MonopolyTest, EachMilestoneShowsTheScoreWithinItsOwnStep) {
    constexpr int kMilestones = 4403;
    Server().EditPlayer([](standin::Player& player) { player.Grant(kMonopolyScore, 250); });
    driver.Await(TaskManager::Instance().ReqGetActivityTaskData({kMilestones}));
    driver.Open(WindowModel::MonopolyScoreView, {kMilestones});
    // Milestones of 100, 300 and 600: the second counts from 100, the third from 300.
    EXPECT_THAT(driver.TextsIn("listScroll"), testing::IsSupersetOf({"150/200", "0/300"}));
    const auto view = UIManager::GetWindow<MonopolyScoreView>(WindowModel::MonopolyScoreView);
    EXPECT_EQ(view->CurTaskIndex(), 2) << "the second milestone is the one in progress";
}

TEST_F(MonopolyTest, TheExchangeShowsItsPageWithTheDescriptionAndLocksGoodsAboveTheScore) {
    constexpr int kExchange = 4404;
    Server().EditPlayer([](standin::Player& player) { player.Grant(kMonopolyScore, 350); });
    driver.WaitUntil("the score", [] { return Manager().GetMonopolyScoreNum() == 350; });
    driver.Open(WindowModel::MonopolyExchangeView, {kExchange});
    driver.WaitForText("活动内容: ");
    EXPECT_EQ(driver.TextOf("Win/textScore"), "累计积分:350");
    EXPECT_THAT(driver.TextOf("Win/textTime"), testing::Not(testing::IsEmpty()));
    EXPECT_FALSE(driver.Shows("分解锁")) << "every normal good is open at 350";
    driver.Tap("btnSpecial");
    EXPECT_TRUE(driver.Shows("积分累计500分解锁"));
    // Goods held back by the score take no purchase, which the server would refuse; those of 300 are open.
    const auto buys = [this](int goods) {
        return driver.Find("shop_" + std::to_string(goods) + "/rectShop/btnBuy")->Get<Selectable>()->Interactable();
    };
    EXPECT_TRUE(buys(1402005));
    EXPECT_FALSE(buys(1402006));

    // Each redraw of the rows, as after a purchase, starts again from the first.
    const Ref<ScrollRect> scroll = driver.Find("Win/scroll")->Get<ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0);
    driver.Step();
    ASSERT_LT(scroll->VerticalNormalizedPosition(), 0.01f) << "the special tab's rows scroll";
    EventDispatcher::Fire(kOnUserShoppingRsp, 0);
    driver.Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(MonopolyTest, TheEndOfThePlayClosesTheWindowWithItsListsAndSaysSo) {
    OpenBoard();
    driver.Open(WindowModel::MonopolyShopView, {static_cast<int>(Type::NormalTask)});
    const int64_t end = Manager().GetMonopolyActivityInfoByType(Type::GamePlay)->EndTime();
    Server().GetClock().Set(end + 1);
    driver.WaitForClosed(WindowModel::MonopolyActivityMainView, 5);
    EXPECT_FALSE(driver.IsOpen(WindowModel::MonopolyShopView));
    driver.WaitFor(WindowModel::CommonMsgPopView, 2);
    EXPECT_TRUE(driver.Shows("活动已结束"));
}

TEST_F(MonopolyTest, ATaskIsClaimedFromTheTaskWindowAndItsDotFollows) {
    driver.WaitUntil("the task dot", [] { return RedDotManager::getRedDotCount(RedDotID::MonopolyTaskRed) == 1; });
    driver.Open(WindowModel::MonopolyShopView, {static_cast<int>(Type::NormalTask)});
    driver.Tap("领取");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the dot", [] { return RedDotManager::getRedDotCount(RedDotID::MonopolyTaskRed) == 0; });
    const auto* part = Manager().GetMonopolyActivityInfoByType(Type::NormalTask);
    const Tasks tasks = TaskManager::Instance().TaskInfo().GetTaskListByActivityId(part->ActivityID());
    EXPECT_EQ(std::ranges::count_if(tasks, &TaskSingleData::IsHaveReceivedReward), 1);
}

TEST_F(MonopolyTest, TheStakeGearsFollowTheDiceHeld) {
    const auto& gears = Configs::ExploreBaseConfig().At(kMonopolyMap).MultipleRatio;
    Server().EditPlayer([](standin::Player& player) { player.Take(kMonopolyDice, player.Count(kMonopolyDice)); });
    driver.Advance(0.3f);
    MonopolyData& board = Manager().MonopolyInfo();
    EXPECT_EQ(board.GetBestSuitGear(), 0);
    GiveDice(1);
    driver.Advance(0.3f);
    EXPECT_EQ(board.GetBestSuitGear(), 0) << "the first gear asks for no dice";
    GiveDice(gears.back()[1]);
    driver.Advance(0.3f);
    EXPECT_EQ(board.GetBestSuitGear(), std::ssize(gears) - 1);
    EXPECT_EQ(board.GetConsumeRateByGear(-1), 1);
    EXPECT_EQ(board.GetConsumeRateByGear(static_cast<int>(gears.size())), 1);
}

TEST_F(MonopolyTest, ARollPlaysTheDiceTheWalkAndTheRewardAndAPressMeanwhileSendsNothing) {
    GiveDice(10);
    MonopolyPlayPanel& board = OpenBoard();
    const int held = LobbyPlayerDataManager::Instance().GetItemOwnNums(kMonopolyDice);
    const int rate = Manager().MonopolyInfo().GetCurSelectRate();
    board.OnClickPlayBtn();
    board.OnClickPlayBtn();
    EXPECT_TRUE(board.IsRollPending());
    driver.WaitUntil("the dice", [&] { return board.GameState() != State::Idle; });
    driver.Tap("btnReturn");
    EXPECT_TRUE(driver.IsOpen(WindowModel::MonopolyActivityMainView)) << "the window waits for the turn";
    board.OnClickPlayBtn();
    board.OnClickRateBtn();
    for (int i = 0; i < 40 && board.GameState() != State::Idle; ++i) {
        if (UIManager::IsOpen(WindowModel::CommonRewardView)) UIManager::CloseWindow(WindowModel::CommonRewardView);
        for (const auto wheel : {WindowModel::MonopolyLuckyTurnTableView, WindowModel::MonopolyScoreTurnTableView}) {
            if (!UIManager::IsOpen(wheel)) continue;
            driver.Tap("startBtn");
            driver.Tap("btnMask");
        }
        driver.Advance(0.5f);
    }
    WaitForIdle();
    driver.Advance(0.5f);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kMonopolyDice), held - rate);
}

TEST_F(MonopolyTest, APressBeforeAnyBoardCameReadsTheBoardRatherThanRollOnNoMap) {
    GiveDice(10);
    EventDispatcher::Fire(kOnBackToLogIn);
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_MONOPOLY_INFO, .times = 2});
    driver.ExpectError("GetMonopolyInfo refused");
    driver.Await(Manager().ReqGetMonoActInfo());
    MonopolyPlayPanel& board = OpenBoard();
    ASSERT_EQ(Manager().MonopolyInfo().MapID(), 0) << "both reads of the board were refused";
    board.OnClickPlayBtn();
    driver.WaitUntil("the board", [] { return Manager().MonopolyInfo().MapID() > 0; });
    EXPECT_EQ(Server().TimesHandled(md::CMD_ROLL_MONOPOLY_DICE), 0);
}

TEST_F(MonopolyTest, ALandingOffTheBoardShowsWhatItWonAndAutoStartWaitsForTheBoard) {
    constexpr int kWon = 777;
    GiveDice(10);
    MonopolyPlayPanel& board = OpenBoard();
    driver.Tap("autoStartToggle");
    md::RollMonopolyDiceRsp offBoard;
    md::RollDiceResult& roll = *offBoard.add_results();
    roll.set_points(5);
    roll.set_afterposition(40);
    md::Reward& reward = *roll.add_drawitems();
    reward.set_itemid(kMonopolyScore);
    reward.set_quantity(kWon);
    Server().Inject({.kind = standin::Fault::Kind::Replace,
                     .command = md::CMD_ROLL_MONOPOLY_DICE,
                     .text = offBoard.SerializeAsString()});
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_MONOPOLY_INFO, .seconds = 2});
    board.OnClickPlayBtn();
    driver.WaitFor(WindowModel::CommonRewardView, 5);
    EXPECT_TRUE(driver.Shows(std::to_string(kWon)));
    driver.Advance(1);
    board.OnClickPlayBtn();
    EXPECT_TRUE(board.IsBusy());
    EXPECT_EQ(Server().TimesHandled(md::CMD_ROLL_MONOPOLY_DICE), 1) << "no roll on the board being asked for";
    driver.WaitUntil("the next roll", [this] { return Server().TimesHandled(md::CMD_ROLL_MONOPOLY_DICE) == 2; }, 5);
    driver.Tap("autoStartToggle");
}

class MonopolyStaffTest : public MonopolyTest {
protected:
    bool AsStaff() const override { return true; }

    // Steps onto the score cell and hands back its wheel once it is open.
    Ref<Node> StepToScoreWheel() {
        StepTo(kScoreCell);
        return driver.WaitFor(WindowModel::MonopolyScoreTurnTableView, 10);
    }
};

TEST_F(MonopolyStaffTest, AManualRewardWaitsForItsWindowAndAutoStartClosesItAndRollsAgain) {
    GiveDice(10);
    MonopolyPlayPanel& board = OpenBoard();
    StepTo(kRewardCell);
    driver.WaitFor(WindowModel::CommonRewardView, 10);
    driver.Advance(3);
    EXPECT_EQ(board.GameState(), State::ShowCellReward) << "a manual turn waits for the player";
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    WaitForIdle();

    driver.Tap("autoStartToggle");
    StepTo(kRewardCell);
    driver.WaitFor(WindowModel::CommonRewardView, 10);
    driver.WaitUntil("the next roll", [&] { return board.GameState() == State::RollingDice; }, 5);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView));
    driver.Tap("autoStartToggle");
}

TEST_F(MonopolyStaffTest, TheDiceAndThePiecePlayTheirStatesAndAStepSoundsOnlyWithItsLight) {
    constexpr int kStepSound = 20036;
    GiveDice(10);
    MonopolyPlayPanel& board = OpenBoard();
    EXPECT_FALSE(board.DiceAnimator()->Enabled()) << "the dice rest until the first throw";
    for (const bool withLight : {true, false}) {
        if (!withLight) board.ChessInNormalEffect1()->DestroyNow();
        std::set<std::string> dice;
        std::set<std::string> chess;
        bool stepSounded = false;
        StepTo(kRewardCell);
        driver.WaitUntil("the rolling dice", [&] { return board.GameState() == State::RollingDice; });
        driver.WaitUntil(
            "the landing",
            [&] {
                const Animator* shaker = board.DiceAnimator();
                if (shaker->IsActiveAndEnabled()) dice.insert(shaker->CurrentState());
                chess.insert(board.ChessAnimator()->CurrentState());
                stepSounded |= !SoundManager::Instance().checkSound(kStepSound, 30);
                return board.GameState() == State::ShowCellReward;
            },
            10);
        EXPECT_THAT(dice, testing::ElementsAre("PlayDice"));
        EXPECT_FALSE(board.DiceAnimator()->Enabled()) << "the shake stops before the walk";
        EXPECT_THAT(chess, testing::IsSupersetOf({"Jump", "Idle"}));
        EXPECT_FALSE(chess.contains("BigJump")) << "an ordinary cell is no big landing";
        EXPECT_EQ(stepSounded, withLight);
        driver.WaitFor(WindowModel::CommonRewardView, 10);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        WaitForIdle();
    }
}

TEST_F(MonopolyStaffTest, AWindowClosedMidWalkStillShowsWhatTheTurnWon) {
    GiveDice(10);
    MonopolyPlayPanel& board = OpenBoard();
    StepTo(kRewardCell);
    driver.WaitUntil("the walk", [&] { return board.GameState() == State::MoveChess; });
    EventDispatcher::Fire(kOnShopPanelOpen);
    driver.WaitForClosed(WindowModel::MonopolyActivityMainView);
    driver.WaitFor(WindowModel::CommonRewardView, 1);
}

TEST_F(MonopolyStaffTest, AWindowClosedOverItsRewardLeavesTheRewardOpen) {
    GiveDice(10);
    OpenBoard();
    StepTo(kRewardCell);
    driver.WaitFor(WindowModel::CommonRewardView, 10);
    EventDispatcher::Fire(kOnShopPanelOpen);
    driver.WaitForClosed(WindowModel::MonopolyActivityMainView);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::CommonRewardView)) << "the player has not read the reward yet";
    UIManager::CloseWindow(WindowModel::CommonRewardView);
}

TEST_F(MonopolyStaffTest, TheWheelCellsSpinToTheServersPrizeAndHandTheTurnBack) {
    GiveDice(10);
    OpenBoard();
    for (const auto [cell, window] : {std::pair(kLuckyCell, WindowModel::MonopolyLuckyTurnTableView),
                                      std::pair(kScoreCell, WindowModel::MonopolyScoreTurnTableView)}) {
        StepTo(cell);
        driver.WaitFor(window, 10);
        driver.Tap("startBtn");
        driver.WaitFor(WindowModel::CommonRewardView, 15);
        EXPECT_EQ(Board()->GameState(), State::ShowCellReward);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.WaitForClosed(window);
        WaitForIdle();
    }
}

TEST_F(MonopolyStaffTest, ASkipDuringTheMultipliersFlightPutsItAwayAndShowsThePrize) {
    GiveDice(10);
    OpenBoard();
    const Ref<Node> wheel = StepToScoreWheel();
    const Ref<Node> flight = wheel->Find("Win/flyingText");
    driver.Tap("startBtn");
    driver.WaitUntil("the flight", [&] { return flight->ActiveSelf(); }, 10);
    driver.Tap("btnMask");
    driver.WaitFor(WindowModel::CommonRewardView, 2);
    EXPECT_FALSE(flight->ActiveSelf());
}

TEST_F(MonopolyStaffTest, ASkipDuringTheStripPutsAwayItsGlowAndThePrizeSwellsAboveTheWindowOnlyOnItsWay) {
    GiveDice(10);
    OpenBoard();
    for (const bool skip : {true, false}) {
        const Ref<Node> wheel = StepToScoreWheel();
        const Ref<Node> glow = wheel->Find("Win/content/tableContent/reward/holdEffect");
        const std::size_t children = wheel->Children().size();
        driver.Tap("startBtn");
        driver.WaitUntil("the strip", [&] { return glow->ActiveSelf(); }, 2);
        if (skip) driver.Tap("btnMask");
        if (!skip) {
            driver.WaitUntil("the swelling copy", [&] { return wheel->Children().size() == children + 1; }, 10);
        }
        driver.WaitFor(WindowModel::CommonRewardView, 10);
        EXPECT_FALSE(glow->ActiveSelf()) << skip;
        EXPECT_EQ(wheel->Children().size(), children) << "the copy is gone once the prize has swelled";
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.WaitForClosed(WindowModel::MonopolyScoreTurnTableView);
        WaitForIdle();
    }
}

// The run starts from the last copy of the last prize, so a strip at rest on any other prize would jump at the start.
TEST_F(MonopolyStaffTest, TheStripRestsOnItsLastPrizeAndRunsOverFourCopies) {
    GiveDice(10);
    OpenBoard();
    const Ref<Node> wheel = StepToScoreWheel();
    const Ref<Node> mask = wheel->Find("Win/content/tableContent/reward/rewardMask");
    const Ref<Node> strip = mask->Find("rewardContent");
    const auto cells = [&] {
        return std::ranges::count_if(strip->Children(), [](const Ref<Node>& each) { return each->ActiveSelf(); });
    };
    const float cell = RectTransform::Of(*strip->Find("MonopolyScoreRewardItem")).Height();
    const float room = RectTransform::Of(*mask).Height() - cell;
    const auto prizes = cells();
    ASSERT_GT(prizes, 1);
    EXPECT_EQ(std::lround((RectTransform::Of(*strip).AnchoredPosition().y + room / 2) / cell), prizes - 1);
    driver.Tap("startBtn");
    driver.Advance(0.1f);
    EXPECT_EQ(cells(), 4 * prizes);
    driver.Tap("btnMask");
    driver.WaitFor(WindowModel::CommonRewardView, 2);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitForClosed(WindowModel::MonopolyScoreTurnTableView);
}

TEST_F(MonopolyTest, AWheelWithoutADrawReportsAtOnceSoTheTurnEnds) {
    std::vector<Step> heard;
    const Event<Step>::Handler hear = [&](Step step) { heard.push_back(step); };
    EventDispatcher::Add(kMonopolyFlowTaskComplete, hear);
    UIManager::OpenWindow(WindowModel::MonopolyLuckyTurnTableView);
    driver.Advance(1);
    EventDispatcher::Remove(kMonopolyFlowTaskComplete, hear);
    EXPECT_THAT(heard, testing::ElementsAre(Step::OpenLuckyTurntable, Step::CloseCellReward));
    EXPECT_FALSE(driver.IsOpen(WindowModel::MonopolyLuckyTurnTableView));
}

}  // namespace
}  // namespace wk
