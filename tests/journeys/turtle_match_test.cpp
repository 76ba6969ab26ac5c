#include <gmock/gmock.h>

#include <algorithm>

#include "activities/framework/activity_manager.h"
#include "activities/turtle_match/turtle_game_op.h"
#include "activities/turtle_match/turtle_item.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "activities/turtle_match/turtle_match_game_panel.h"
#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "config/tables/task_list.h"
#include "config/tables/turtle_touch_basic.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "standin/events.h"
#include "standin/fault.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using State = TurtleGameEnum::TurtleGameState;

constexpr int kFunction = ToInt(EFuncType::TurtleTouch);

/// Opens the main window once the activity's parts have come.
void OpenTurtleMatch(drive::Driver& driver) {
    driver.Open(WindowModel::TurtleMatchGameMainView);
    driver.WaitUntil("the activity", [] { return !ActivityManager::Instance().CheckActivityIsOver(kFunction); });
}

// --- Through the screens ---------------------------------------------------------------------------------------

class TurtleMatchTest : public LobbyTest {
public:
    static Ref<TurtleMatchGamePanel> Board() {
        const auto main = UIManager::GetWindow<UIWindowBase>(WindowModel::TurtleMatchGameMainView);
        return main ? main->GetPanel<TurtleMatchGamePanel>(PanelModel::TurtleMatchGamePanel) : nullptr;
    }
    static bool InState(State state) {
        const auto board = Board();
        return board && board->GameOp() && board->GameOp()->GameState == state;
    }
    int Count(int item) {
        int count = 0;
        Server().EditPlayer([&](standin::Player& player) { count = player.Count(item); });
        return count;
    }
    void OpenGame() { OpenTurtleMatch(driver); }
    void Stake(bool skip = false) {
        OpenGame();
        if (skip) driver.Tap("skipAnimToggle");
        driver.Tap("lessTryBtn");
        driver.WaitFor(WindowModel::TurtleLuckyColorSelectView);
        driver.Tap("colorRows_0/slot1/TurtleItem");
        driver.Tap("sureBtn");
    }
    int Staked() const { return Configs::TurtleTouchBasic().At(1).IntPara[0][1]; }
};

TEST_F(TurtleMatchTest, AColourMustBeChosenAndCancellingStartsNothing) {
    OpenGame();
    driver.Tap("lessTryBtn");
    driver.WaitFor(WindowModel::TurtleLuckyColorSelectView);
    EXPECT_TRUE(driver.Shows("小试牛刀"));
    driver.Tap("sureBtn");
    driver.WaitForText("请选择一个幸运色");
    driver.Tap("cancelBtn");
    driver.WaitForClosed(WindowModel::TurtleLuckyColorSelectView);
    EXPECT_TRUE(InState(State::End));
    EXPECT_EQ(TurtleMatchGameMgr::Instance().RefData().CurSelectLuckyColorIndex(), -1);
    EXPECT_FALSE(TurtleMatchGameMgr::Instance().IsPlayingGame);
}

TEST_F(TurtleMatchTest, AGamePlayedToItsEndReportsEveryCollectedTurtle) {
    const int orders = Count(kTurtleOrderItem), pointsBefore = Count(kTurtlePointsItem);
    Stake();
    driver.WaitUntil("the packs", [] { return InState(State::Playing); });
    driver.Tap("autoPlaceToggle");
    driver.Tap("PlaceBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameRevivePopView, 300);
    driver.Tap("quitBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameEndPopView, 30);
    driver.WaitUntil("the board to clear", [] { return InState(State::End); });
    EXPECT_EQ(Count(kTurtleOrderItem), orders - Staked());
    const int points = Count(kTurtlePointsItem) - pointsBefore;
    EXPECT_GE(points, Staked() * TurtleMatchGameMgr::Instance().RefData().PackageExchangeRate());
    EXPECT_TRUE(driver.Shows(std::to_string(points)));
}

TEST_F(TurtleMatchTest, ATurtleSoundsTheMomentItMoves) {
    OpenGame();
    driver.Tap("lessTryBtn");
    driver.WaitFor(WindowModel::TurtleLuckyColorSelectView);
    const auto window = UIManager::GetWindow<UIWindowBase>(WindowModel::TurtleLuckyColorSelectView);
    const Ref<TurtleItem> turtle = window->GetWidget<TurtleItem>(driver.Find("colorRows_0/slot1/TurtleItem"));
    turtle->Spawn({}, {});
    // Past the sound and its repeat guard; its clip stays loaded.
    driver.Advance(0.5f);
    ASSERT_FALSE(SoundManager::Instance().CheckSoundPlayByAudioId(TurtleGameEnum::AUDIO_TURTLE_MOVE));
    turtle->Spawn({}, {});
    EXPECT_TRUE(SoundManager::Instance().CheckSoundPlayByAudioId(TurtleGameEnum::AUDIO_TURTLE_MOVE));
}

TEST_F(TurtleMatchTest, TwoQuickRevivePressesPayOnce) {
    Stake(true);
    driver.WaitUntil("the stake", [] { return InState(State::Start); });
    driver.Tap("PlaceBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameRevivePopView);
    int answers = 0;
    const Delegate<bool, int> count = [&answers](bool, int) { ++answers; };
    EventDispatcher::Add(kTurtleMatchGameReviveMsg, count);
    const int diamonds = Count(ToInt(EItemType::Diamond));
    // The first answer is slow, so the second press comes while it is on its way.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TURTLE_BATTLE_REVIVE, .seconds = 1});
    driver.Tap("normalReviveBtn");
    driver.Tap("normalReviveBtn");
    // The answer brings on the next offer, in a window of its own.
    driver.WaitUntil("the answer", [&answers] { return answers > 0; });
    driver.Advance(1.5f);
    EventDispatcher::Remove(kTurtleMatchGameReviveMsg, count);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(diamonds - Count(ToInt(EItemType::Diamond)), Configs::TurtleTouchBasic().At(5).IntPara[0][1]);
}

/// A quick game settles a revive's turtles as it is bought and offers the next revive in a window that answers; a
/// press while an offer stands settles nothing, so the score is only what the stake and the revives handed out.
TEST_F(TurtleMatchTest, AQuickGameOffersEveryReviveAndScoresOnlyTheTurtlesHandedOut) {
    const int points = Count(kTurtlePointsItem);
    Stake(true);
    driver.WaitUntil("the stake", [] { return InState(State::Start); });
    driver.Tap("PlaceBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameRevivePopView);
    driver.Tap("normalReviveBtn");
    driver.WaitUntil("the last revive's offer", [this] {
        return Server().TimesHandled(md::CMD_TURTLE_BATTLE_REVIVE) == 1 && InState(State::Revive) &&
               driver.IsOpen(WindowModel::TurtleMatchGameRevivePopView);
    });
    const int settled = Board()->NoAnimTotalScore;
    Board()->OnClickPlaceBtn();
    driver.Advance(0.5f);
    EXPECT_EQ(Board()->NoAnimTotalScore, settled);
    driver.Tap("quitBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameEndPopView);
    driver.WaitUntil("the points", [&] { return Count(kTurtlePointsItem) == points + settled; });
}

TEST_F(TurtleMatchTest, AGameWhoseWindowClosesItselfStillReportsItsTurtles) {
    const int orders = Count(kTurtleOrderItem), points = Count(kTurtlePointsItem);
    Stake();
    driver.WaitUntil("the packs", [] { return InState(State::Playing); });
    EventDispatcher::Fire(kOnShopPanelOpen);
    driver.WaitForClosed(WindowModel::TurtleMatchGameMainView);
    driver.Advance(0.5f);
    EXPECT_EQ(Count(kTurtleOrderItem), orders - Staked());
    EXPECT_EQ(Count(kTurtlePointsItem) - points,
              Staked() * TurtleMatchGameMgr::Instance().RefData().PackageExchangeRate());
}

class TurtleMatchListsTest : public LobbyTest {};

/// A tick that skips the very second of midnight still moves the countdown to the next day.
TEST_F(TurtleMatchListsTest, TheDailyCountdownRollsOverWhenATickSkipsMidnight) {
    driver.Open(WindowModel::ActivityTaskView, {kFunction, std::string("TurtleTouchTask"), 2});
    const int64_t midnight = TimeUtils::GetEndOfDay();
    // The stand-in keeps the same time, or a heartbeat in between would set the client's clock back.
    const auto setTime = [this](int64_t time) {
        Server().GetClock().Set(time);
        ServerManager::SetServerTime(time);
    };
    setTime(midnight - 2);
    driver.Advance(1.1f);
    setTime(midnight + 3);
    driver.Advance(2.1f);
    EXPECT_FALSE(driver.Shows("刷新时间: 0时0分0秒"));
    EXPECT_TRUE(driver.Shows("刷新时间: 23时"));
}

// The daily tasks turn at midnight: a claim lit before it goes out rather than be refused.
TEST_F(TurtleMatchListsTest, ADailyClaimLitBeforeMidnightGoesOutAfterIt) {
    Server().EditPlayer([](standin::Player& player) {
        player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 1, kFunction});
    });
    driver.Open(WindowModel::ActivityTaskView, {kFunction, std::string("TurtleTouchTask"), 2});
    const auto claimLit = [this] {
        return std::ranges::any_of(driver.Visible(), [](const Ref<Node>& node) { return node->Name() == "btnGet"; });
    };
    driver.WaitUntil("a lit claim", claimLit);
    standin::Clock& clock = Server().GetClock();
    clock.Set(clock.NextMidnight() + 60);
    driver.Advance(20);
    EXPECT_TRUE(driver.IsOpen(WindowModel::ActivityTaskView));
    EXPECT_FALSE(claimLit());
}

TEST_F(TurtleMatchListsTest, TheRankTabsSwitchBoardsTitlesAndTheRewardPreview) {
    OpenTurtleMatch(driver);
    driver.Tap("btnRank");
    driver.WaitFor(WindowModel::TurTleMatchRankView);
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Shows("单局高分排行"));
    EXPECT_FALSE(driver.Shows("奖励预览"));
    driver.Tap("总积分");
    EXPECT_TRUE(driver.Shows("总积分排行"));
    driver.Tap("奖励预览");
    driver.WaitFor(WindowModel::MazeRankRewardView);
    EXPECT_TRUE(driver.Shows("51~100"));
}

/// Two score rewards of one chain with the same need: the second's segment has no span, and shows empty.
TEST_F(TurtleMatchListsTest, AScoreRewardWithoutSpanShowsAnEmptyBar) {
    const auto& first = Configs::TaskList().At(3403001);
    AddRows(Configs::TaskList(), {{.Id = 3403002,
                                   .PreId = 3403001,
                                   .GroupId = 1,
                                   .TaskSystem = first.TaskSystem,
                                   .NumberOfTask = {first.NumberOfTask[0]},
                                   .TaskBehaviorExp = first.TaskBehaviorExp,
                                   .TaskRewards = {{kTurtleTokenItem, 5}}}});
    OpenTurtleMatch(driver);
    driver.Tap("btnScoreReward");
    driver.WaitFor(PanelModel::TurtleMatchScoreRewardPanel);
    driver.WaitUntil("the tasks", [] { return ActivityManager::Instance().GetActTasks(3403) != nullptr; });
    driver.Advance(0.5f);
    const auto main = UIManager::GetWindow<UIWindowBase>(WindowModel::TurtleMatchGameMainView);
    const auto track = main->GetPanel(PanelModel::TurtleMatchScoreRewardPanel)->Get("Win/rectRewardItemList");
    for (const Ref<Node>& marker : track->Children()) {
        const float fill = marker->Get("progressBg/imgProgressBar")->Get<Image>()->FillAmount();
        EXPECT_TRUE(std::isfinite(fill));
        EXPECT_GE(fill, 0);
        EXPECT_LE(fill, 1);
    }
}

/// Each marker stands at its need's share of the sum of all needs, down a track that keeps its own height: with needs
/// of 100, 200 and 300 the furthest stands half way down. The track's room ends at the furthest marker's foot.
TEST_F(TurtleMatchListsTest, EachScoreRewardStandsAtItsShareOfAllTheNeedsDownTheTracksOwnHeight) {
    OpenTurtleMatch(driver);
    driver.Tap("btnScoreReward");
    const auto panel = driver.WaitFor(PanelModel::TurtleMatchScoreRewardPanel);
    driver.Advance(0.5f);
    const Ref<Node> track = panel->Get("Win/rectRewardItemList");
    const float height = track->Get<RectTransform>()->Size().y;
    std::vector<std::pair<int, float>> markers;
    float foot = 0;
    for (const Ref<Node>& marker : track->Children()) {
        if (!marker->ActiveSelf()) continue;
        const auto& rect = *marker->Get<RectTransform>();
        markers.emplace_back(std::stoi(marker->Get("textNeed")->Get<Text>()->GetText()), rect.AnchoredPosition().y);
        foot = std::max(foot, rect.Height() - rect.AnchoredPosition().y);
    }
    ASSERT_GE(markers.size(), 2u);
    float sum = 0;
    for (const auto& [need, y] : markers) sum += static_cast<float>(need);
    for (const auto& [need, y] : markers) EXPECT_NEAR(y, -need / sum * height, 0.5f) << need;
    EXPECT_NEAR(track->Parent()->Get<RectTransform>()->Height(), foot, 0.5f) << "the room ends under the last marker";
    EXPECT_GT(height, foot) << "the track keeps its own height";
}

/// The markers' segments make one track from its top to the furthest marker, filled down to the total score: full
/// above the score, empty below it, and the segment that holds the score filled to its share of that segment.
TEST_F(TurtleMatchListsTest, TheScoreTrackIsOneFillDownToTheTotal) {
    OpenTurtleMatch(driver);
    driver.Tap("btnScoreReward");
    const auto panel = driver.WaitFor(PanelModel::TurtleMatchScoreRewardPanel);
    driver.WaitUntil("the tasks", [] { return ActivityManager::Instance().GetActTasks(3403) != nullptr; });
    driver.Advance(0.5f);

    struct Segment {
        int need;
        Rect bounds;
        float fill;
    };
    std::vector<Segment> segments;
    for (const Ref<Node>& marker : panel->Get("Win/rectRewardItemList")->Children()) {
        if (!marker->ActiveInHierarchy()) continue;
        segments.push_back({std::stoi(marker->Get("textNeed")->Get<Text>()->GetText()),
                            marker->Get("progressBg")->Get<RectTransform>()->ScreenBounds(),
                            marker->Get("progressBg/imgProgressBar")->Get<Image>()->FillAmount()});
    }
    ASSERT_EQ(segments.size(), 4u);
    // The veteran's total stands between two needs, so that one segment is filled part of the way.
    // The first tasks' counts stop at their needs; the last one's runs on.
    const int total =
        static_cast<int>(FindValue(*ActivityManager::Instance().GetActTasks(3403), int64_t{3403004})->processcnt());
    ASSERT_TRUE(std::ranges::any_of(segments, [&](const Segment& s) { return s.fill > 0.05f && s.fill < 0.95f; }))
        << total;
    int previous = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        if (i > 0)
            EXPECT_NEAR(segment.bounds.max.y, segments[i - 1].bounds.min.y, 1.0f) << "no gap above " << segment.need;
        const float share = std::clamp(static_cast<float>(total - previous) / (segment.need - previous), 0.0f, 1.0f);
        EXPECT_NEAR(segment.fill, share, 0.01f) << segment.need;
        previous = segment.need;
    }
}

using TurtleMatchJourney = LobbyTest;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

/// From the lobby's icon: a large stake played out on the board, one revive, the first score reward and a free order.
TEST_F(TurtleMatchJourney, APlayerStakesPlaysOnAfterARevivesClaimsAScoreRewardAndTakesTheFreeOrder) {
    driver.Tap("菜单");
    driver.Tap("iconTurtleTouch");
    driver.WaitFor(WindowModel::TurtleMatchGameMainView);
    driver.WaitUntil("the activity", [] { return !ActivityManager::Instance().CheckActivityIsOver(kFunction); });
    const int64_t orders = Owned(kTurtleOrderItem), points = Owned(kTurtlePointsItem);

    driver.Tap("moreTryBtn");
    driver.WaitFor(WindowModel::TurtleLuckyColorSelectView);
    EXPECT_TRUE(driver.Shows("大展身手"));
    driver.Tap("colorRows_1/slot3/TurtleItem");
    driver.Tap("sureBtn");
    driver.WaitUntil("the packs", [] { return TurtleMatchTest::InState(State::Playing); });
    driver.Tap("autoPlaceToggle");
    driver.Tap("PlaceBtn");

    driver.WaitFor(WindowModel::TurtleMatchGameRevivePopView, 600);
    driver.Tap("normalReviveBtn");
    driver.WaitForClosed(WindowModel::TurtleMatchGameRevivePopView);
    // The revive's turtles land; the next turn is the player's.
    driver.WaitUntil("the revive's packs", [] { return TurtleMatchTest::InState(State::Playing); });
    driver.Tap("PlaceBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameRevivePopView, 600);
    driver.Tap("quitBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameEndPopView, 60);
    driver.WaitUntil("the points", [&] { return Owned(kTurtlePointsItem) > points; });
    const int64_t won = Owned(kTurtlePointsItem) - points;
    const int staked = Configs::TurtleTouchBasic().At(1).IntPara[1][1];
    EXPECT_GE(won, staked * TurtleMatchGameMgr::Instance().RefData().PackageExchangeRate());
    EXPECT_EQ(Owned(kTurtleOrderItem), orders - staked);
    driver.Tap("btnSure");

    driver.Tap("btnScoreReward");
    driver.WaitFor(PanelModel::TurtleMatchScoreRewardPanel);
    driver.WaitUntil("the first reward", [] {
        const auto* tasks = ActivityManager::Instance().GetActTasks(3403);
        const md::TaskData* first = tasks ? FindValue(*tasks, int64_t{3403001}) : nullptr;
        return first && first->rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED;
    });
    const int64_t tokens = Owned(kTurtleTokenItem);
    driver.Tap("RewardItem/PropItem");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the tokens", [&] { return Owned(kTurtleTokenItem) > tokens; });
    driver.Tap("btnClose");

    const int64_t ordersLeft = Owned(kTurtleOrderItem);
    driver.Tap("订单商店");
    driver.WaitFor(WindowModel::TurTleMatchShopView);
    driver.Tap("免费领取");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.WaitUntil("the free order", [&] { return Owned(kTurtleOrderItem) == ordersLeft + 1; });
}

}  // namespace
}  // namespace wk
