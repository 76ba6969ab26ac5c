/*
 * Checks the maze dice activity from its data up to its window. Hand-built replies go straight
 * into MazePlayDicePanelData first; MazeTest then sends real requests through the manager to the
 * test server, and MazeWindowTest drives the open window with taps and events. The manager is a
 * singleton, so the board data, the isPlayAnim flag and the red dots are shared by the tests'
 * requests and the window's panels. Board values are read again after ReqGetMonopolyInfo, so a
 * test copies the old numbers before it rolls. Event handlers capture locals by reference and are
 * removed before those locals go out of scope.
 */
#include <gmock/gmock.h>

#include <ranges>

#include "activities/boardgame/maze_activity_main_view.h"
#include "activities/boardgame/maze_activity_manager.h"
#include "activities/boardgame/maze_play_dice_panel.h"
#include "activities/framework/maze_rank_reward_view.h"
#include "config/enums/item_type.h"
#include "config/tables/explore_base_config.h"
#include "config/tables/explore_reward.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/base/time.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "standin/fault.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kMazeActivity = 4302;
// Board requests, rolls and lap claims take this map id, while the rank bands and the leaderboard
// rows are looked up by kMazeActivity. The two differ by one, so they are easy to swap by mistake.
constexpr int kMazeMap = 4301;
// The item a roll spends, one for each die.
constexpr int kMazeDice = 10600021;

MazeActivityManager& Maze() { return MazeActivityManager::Instance(); }

// Builds a reply whose cells take their index from their place in the list, starting at 0. Each
// lap threshold serves as both the key and the count of its entry, and its status stays at the
// default unless the caller sets one. An empty list leaves that part out of the reply altogether.
md::GetMonopolyInfoRsp BoardReply(int laps, std::initializer_list<int> lapThresholds,
                                  std::initializer_list<int> rewards) {
    md::GetMonopolyInfoRsp reply;
    reply.set_laps(laps);
    for (const int reward : rewards) {
        md::MonopolyGridCfg& cell = *reply.add_monopolygrids();
        // The cell is added before its index is set, so size - 1 is its own place: the first cell
        // gets 0, the second 1.
        cell.set_idx(reply.monopolygrids_size() - 1);
        cell.set_rewardid(reward);
        cell.set_quantity(1);
    }
    for (const int threshold : lapThresholds) {
        auto& entry = *reply.add_extrarewardstatusmap();
        entry.set_key(threshold);
        entry.mutable_value()->set_count(threshold);
    }
    return reply;
}

TEST(MazePlayDicePanelData, FillsTowardsTheLargestLapThresholdAndKeepsWhatAnEmptyReplyLeavesOut) {
    MazePlayDicePanelData board;
    auto reply = BoardReply(7, {20, 5, 10}, {ToInt(EItemType::Coin), ToInt(EItemType::Diamond)});
    board.UpdateInfoWithSrvMsg(&reply, kMazeMap);
    // 7 laps of the largest threshold, 20, give 7 / 20 = 0.35. The thresholds are sent as 20, 5,
    // 10, so dividing by the last one sent would give 0.7, and finding 5 at the front shows that
    // the list does not keep the order of arrival.
    EXPECT_FLOAT_EQ(board.GetProgressFillAmount(), 0.35f);
    EXPECT_EQ(board.GetExtraRewardDatas()->front().Index(), 5);

    // Cells and lap rewards left out keep the previous ones; a cell without an item shows none.
    auto empty = BoardReply(25, {}, {});
    board.UpdateInfoWithSrvMsg(&empty, kMazeMap);
    // The reply brings 25 laps but no thresholds, so the kept 20 still divides: 25 / 20 is 1.25,
    // which is capped at 1.
    EXPECT_FLOAT_EQ(board.GetProgressFillAmount(), 1.0f);
    EXPECT_EQ(board.GetGridDatas()->size(), 2u);
    // A reward id of 0 is different from a missing cell: it replaces the cell kept at index 0 and
    // leaves it without reward data.
    auto cleared = BoardReply(25, {}, {0, ToInt(EItemType::Diamond)});
    board.UpdateInfoWithSrvMsg(&cleared, kMazeMap);
    EXPECT_FALSE((*board.GetGridDatas())[0].RewardData().has_value());
}

TEST(MazePlayDicePanelData, ALapRewardSentTwiceIsListedOnceWithItsLaterStatus) {
    MazePlayDicePanelData board;
    auto reply = BoardReply(12, {10, 20}, {ToInt(EItemType::Coin)});
    // The first entry for 10 laps says unclaimed and the second says received. With 12 laps
    // reached, keeping the first would leave a reward to claim and make the count below 1 instead
    // of 0.
    reply.mutable_extrarewardstatusmap(0)->mutable_value()->set_status(md::REWARD_STATUS_UNCLAIMED);
    auto& again = *reply.add_extrarewardstatusmap();
    again.set_key(10);
    again.mutable_value()->set_count(10);
    again.mutable_value()->set_status(md::REWARD_STATUS_RECEIVED);
    board.UpdateInfoWithSrvMsg(&reply, kMazeMap);
    ASSERT_EQ(board.GetExtraRewardDatas()->size(), 2u);
    EXPECT_TRUE(board.GetExtraRewardDatas()->front().IsHaveReceivedReward());
    EXPECT_EQ(board.GetCanReceiveExrewardCount(), 0);
}

class MazeTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The first board reply arrives some time after the lobby is up. The tests dereference
        // GetGridDatas() and GetExtraRewardDatas() without checking them, so none may start before
        // it.
        driver.WaitUntil("the maze's board", [] { return Maze().PlayDiceData().GetGridDatas().has_value(); });
    }
    // Adds to what the player already holds, so the tests compare dice counts before and after a
    // roll rather than against the number given here.
    void GiveDice(int count) {
        Server().EditPlayer([=](standin::Player& player) { player.Grant(kMazeDice, count); });
    }
    /// Rolls and returns the result that the board panels hear.
    std::shared_ptr<MazeRollDiceResultData> Roll(int count) {
        std::shared_ptr<MazeRollDiceResultData> heard;
        // One named handler is used for both Add and Remove. It writes to a local of this call, so
        // it must be gone before the return. If no success event fires, the result stays null,
        // which is why callers that read it assert it first.
        const Event<std::shared_ptr<MazeRollDiceResultData>>::Handler hear =
            [&](std::shared_ptr<MazeRollDiceResultData> result) { heard = std::move(result); };
        EventDispatcher::Add(kRollDiceReqSucc, hear);
        EXPECT_TRUE(driver.Await(Maze().ReqRollMonopolyDiceAsync(kMazeMap, count)));
        EventDispatcher::Remove(kRollDiceReqSucc, hear);
        return heard;
    }
    /// Rolls until the first lap reward can be taken, and returns its laps.
    int ReachTheFirstLapReward() {
        const int needed = Maze().PlayDiceData().GetExtraRewardDatas()->front().Index();
        // A lap is twelve cells and a die moves at least one, so this covers the laps even if
        // every die shows 1. For a threshold of 5 it gives 60 dice, or six rolls of ten.
        GiveDice(needed * 12);
        while (Maze().PlayDiceData().Laps() < needed) {
            Roll(10);
            driver.Await(Maze().ReqGetMonopolyInfo());
        }
        return needed;
    }
};

TEST_F(MazeTest, TheActivityShowsItsIconAndItsBoardOfTwelveCellsWithTheGrandPrize) {
    const auto* info = Maze().GetMazeActivityInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ActivityID(), kMazeActivity);
    const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::MazeActivity));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isEffective);

    const auto& board = Maze().PlayDiceData();
    EXPECT_EQ(board.MapID(), kMazeMap);
    ASSERT_EQ(board.GetGridDatas()->size(), static_cast<size_t>(MazeActivityEnum::Grid_Max_Num));
    for (int i = 0; i < MazeActivityEnum::Grid_Max_Num; ++i) EXPECT_EQ((*board.GetGridDatas())[i].GetSortIdx(), i);
    ASSERT_NE(board.GetBigRewardData(), nullptr);
    EXPECT_EQ(board.GetBigRewardData()->GetSortIdx(), Configs::ExploreBaseConfig().At(kMazeMap).CoreLocation);
    EXPECT_THAT(Maze().GetPanelList(), testing::SizeIs(4));
}

TEST_F(MazeTest, TenDiceMoveThePieceByTheirPointsAndPayTheCellsTheyLandOn) {
    GiveDice(10);
    driver.Await(Maze().ReqGetMonopolyInfo());
    const auto& board = Maze().PlayDiceData();
    // board is a reference to the manager's live data, so its values change with the next reply.
    // These copies keep the state before the roll.
    const int held = board.DiceNum();
    int position = board.Pos();
    int laps = board.Laps();

    const auto result = Roll(10);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetAllResultSingleData().size(), 10u);
    for (const auto& die : result->GetAllResultSingleData()) {
        EXPECT_THAT(die.Steps(), testing::AllOf(testing::Ge(1), testing::Le(6)));
        // Laps are counted before the position wraps, since both need the old position. From cell
        // 10, a die of 5 gives 15: 15 / 12 adds one lap and 15 % 12 lands on cell 3.
        laps += (position + die.Steps()) / MazeActivityEnum::Grid_Max_Num;
        position = (position + die.Steps()) % MazeActivityEnum::Grid_Max_Num;
        EXPECT_EQ(die.AfterPos(), position);
        EXPECT_FALSE(die.Rewards.empty()) << "every maze cell pays";
    }
    driver.Await(Maze().ReqGetMonopolyInfo());
    EXPECT_EQ(board.DiceNum(), held - 10);
    EXPECT_EQ(board.Pos(), position);
    EXPECT_EQ(board.Laps(), laps);
}

TEST_F(MazeTest, ARollBeyondTheDiceHeldIsRefusedAndChangesNothing) {
    Server().EditPlayer([](standin::Player& player) { player.Take(kMazeDice, player.Count(kMazeDice)); });
    driver.Await(Maze().ReqGetMonopolyInfo());
    const int position = Maze().PlayDiceData().Pos();
    // The expected error is announced before the request that raises it.
    driver.ExpectError("RollMonopolyDice refused");
    EXPECT_FALSE(driver.Await(Maze().ReqRollMonopolyDiceAsync(kMazeMap, 1)));
    driver.Await(Maze().ReqGetMonopolyInfo());
    EXPECT_EQ(Maze().PlayDiceData().Pos(), position);
}

TEST_F(MazeTest, ALapRewardIsClaimedOnceItsLapsAreReachedAndOnlyOnce) {
    const auto& board = Maze().PlayDiceData();
    const int needed = ReachTheFirstLapReward();
    EXPECT_TRUE(board.GetExtraRewardDatas()->front().IsCanReceiveReward());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::MazeDice_ExtraReward), 1);

    EXPECT_TRUE(driver.Await(Maze().ReqTakeMonopolyExtraRewardAsync(kMazeMap, needed)));
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Await(Maze().ReqGetMonopolyInfo());
    EXPECT_TRUE(board.GetExtraRewardDatas()->front().IsHaveReceivedReward());
    // The dot shows 1 or 0, not the number of rewards. Rolling ten at a time can pass a further
    // threshold as well, so the dot goes out only if nothing else is left to claim.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::MazeDice_ExtraReward), board.GetCanReceiveExrewardCount() > 0);
    driver.ExpectError("奖励已领取");
    EXPECT_FALSE(driver.Await(Maze().ReqTakeMonopolyExtraRewardAsync(kMazeMap, needed)));
}

// The reward stays offered until the answer: taken again meanwhile, it sends nothing, as it is taken by then.
TEST_F(MazeTest, ALapRewardTakenAgainBeforeItsAnswerGoesOutOnce) {
    const int needed = ReachTheFirstLapReward();
    const int sent = HandledWhileHeld(Server(), md::CMD_TAKE_MONOPOLY_EXTRA_REWARD, 1, [&] {
        auto first = Maze().ReqTakeMonopolyExtraRewardAsync(kMazeMap, needed);
        // Gives the first claim time to go out, so that the second is made while the first is
        // still unanswered. The second fails at once on its own, and the first still succeeds when
        // it is awaited last.
        driver.Advance(0.3f);
        EXPECT_FALSE(driver.Await(Maze().ReqTakeMonopolyExtraRewardAsync(kMazeMap, needed)));
        EXPECT_TRUE(driver.Await(std::move(first)));
    });
    EXPECT_EQ(sent, 1);
}

TEST_F(MazeTest, TheRankTabsBandsAreTheActivitysOwnAndThePrizeTableShowsThem) {
    Maze().ReqMazeRankInfo();
    auto& rank = Maze().PanelData<MazeRankPanelData>(MazeActivityEnum::MazeActivityPanelType::Rank);
    EXPECT_EQ(rank.ActId(), kMazeActivity);
    const auto& bands = rank.GetAllRankRewardDatas();
    ASSERT_TRUE(bands.has_value());
    // Counts the config rows that belong to this activity. The result is signed, hence std::ssize
    // on the other side.
    const auto rows = std::ranges::count(Configs::ExploreReward(), kMazeActivity, &Configs::ExploreRewardItem::ActId);
    EXPECT_EQ(std::ssize(*bands), rows);

    driver.Open(WindowModel::MazeRankRewardView, {*bands});
    std::vector<std::string> labels;
    for (const auto& band : *bands) labels.push_back(band.GetTipStr());
    // The list may show other texts beside the labels, such as prize counts, so only the labels
    // are required.
    EXPECT_THAT(driver.TextsIn("rewardScrollView"), testing::IsSupersetOf(labels));
    UIManager::CloseWindow(WindowModel::MazeRankRewardView);
    // Opened again without bands, the view must not show rows left from the opening before.
    driver.Open(WindowModel::MazeRankRewardView);
    EXPECT_THAT(driver.TextsIn("rewardScrollView"), testing::IsEmpty()) << "no bands, an empty list";
}

/// The window on its board tab, with dice to roll.
class MazeWindowTest : public MazeTest {
protected:
    // The returned panel belongs to the window, so the reference is good only while that window is
    // open. After a close, call this again; with 0 dice it opens the window on what the player
    // already holds.
    MazePlayDicePanel& OpenBoard(int dice) {
        GiveDice(dice);
        driver.Open(WindowModel::MazeActivityView);
        const auto view = UIManager::GetWindow<MazeActivityMainView>(WindowModel::MazeActivityView);
        auto* panel = dynamic_cast<MazePlayDicePanel*>(view->CurrentPanel());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    static int Dice() { return Maze().PlayDiceData().DiceNum(); }
    static Ref<Node> Board() {
        return UIManager::GetWindow<MazeActivityMainView>(WindowModel::MazeActivityView)
            ->GetNode()
            ->Find("panelContent/MazePlayDicePanel");
    }
    /// The cells whose highlight is on, under the board's four rows.
    static int LitCells(const Ref<Node>& items) {
        int lit = 0;
        for (const Ref<Node>& row : items->Children()) {
            for (const Ref<Node>& cell : row->Children()) {
                const Ref<Node> mark = cell->Find("selectImg");
                // A cell without a selectImg node counts as unlit. ActiveSelf reads the mark's own
                // switch, whatever its parents show.
                lit += mark && mark->ActiveSelf() ? 1 : 0;
            }
        }
        return lit;
    }
    void WaitForRoll() {
        driver.WaitUntil("the roll", [] { return Maze().isPlayAnim; });
    }
    // Ends a played roll in order: the rewards appear, they are closed, then the manager's flag
    // drops. The last half second lets what waited for the roll happen, such as the window closing
    // when the activity has ended.
    void FinishRoll() {
        driver.WaitFor(WindowModel::CommonRewardView, 20);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.WaitUntil("the roll's end", [] { return !Maze().isPlayAnim; });
        driver.Advance(0.5f);
    }
};

TEST_F(MazeWindowTest, ATaskIsClaimedOnItsTabAndTheTabsDotFollows) {
    OpenBoard(0);
    driver.Tap("探险任务");
    // The count must be above zero before it is copied, otherwise there would be no task to claim
    // and before - 1 would be negative.
    driver.WaitUntil("the task dot", [] { return RedDotManager::getRedDotCount(RedDotID::MazeDice_Task) > 0; });
    const int before = RedDotManager::getRedDotCount(RedDotID::MazeDice_Task);
    driver.Tap("receiveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitForText("已领取");
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::MazeDice_Task), before - 1);
}

TEST_F(MazeWindowTest, TheRankTabAsksForItsBoardOnceAndShowsOnlyItsOwnPlayers) {
    OpenBoard(0);
    int arrivals = 0;
    const Event<md::LB_TYPE>::Handler count = [&](md::LB_TYPE) { ++arrivals; };
    EventDispatcher::Add(kGetLeaderBoardDataSuccess, count);
    driver.Tap("探险排行");
    driver.WaitUntil("the board", [&] { return arrivals == 1; });
    driver.Tap("掷骰寻宝");
    driver.Tap("探险排行");
    // Leaves time for a second reply to arrive, if going back to the tab had asked for one.
    driver.Advance(1);
    EventDispatcher::Remove(kGetLeaderBoardDataSuccess, count);
    EXPECT_EQ(arrivals, 1);
    const auto& board = LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY);
    const auto rows = board.getLeftListData(kMazeActivity);
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(driver.Shows(rows.front().getName()));
    const LeaderBoardItemData* mine = board.getMineData(kMazeActivity);
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->getIndex(), 0) << "a player who has not rolled is outside the board";
    EXPECT_THAT(driver.TextsIn("mineContent"), testing::Contains("100+")) << "the own row shows even outside the board";
}

TEST_F(MazeWindowTest, ASecondPressBeforeTheReplySendsNoSecondRollAndTheFirstIsPlayedOut) {
    MazePlayDicePanel& board = OpenBoard(5);
    const int held = Dice();
    // The handlers are called directly, so the panel itself has to refuse the extra presses. The
    // second comes before the reply, the ten-dice press during the animation, and only one die may
    // be gone at the end.
    board.OnClickDrawOneBtn();
    board.OnClickDrawOneBtn();
    EXPECT_TRUE(board.IsRolling());
    WaitForRoll();
    board.OnClickDrawTenBtnAsync();
    FinishRoll();
    EXPECT_FALSE(board.IsRolling());
    EXPECT_EQ(Dice(), held - 1);
}

TEST_F(MazeWindowTest, TabsAndTheReturnButtonWaitForTheRollAndTheActivitysEndClosesAfterIt) {
    OpenBoard(5);
    driver.Tap("drawOneBtn");
    WaitForRoll();
    driver.Tap("探险任务");
    driver.Tap("btnReturn");
    EventDispatcher::Fire(kLobbyIconTimeEnd, EFuncType::Battle);
    // The event before this one names another activity; this one names the maze. The close it asks
    // for is put off while the dice play, so the window is still open here and gone after
    // FinishRoll.
    EventDispatcher::Fire(kLobbyIconTimeEnd, EFuncType::MazeActivity);
    driver.Advance(0.5f);
    ASSERT_TRUE(driver.IsOpen(WindowModel::MazeActivityView));
    EXPECT_FALSE(driver.Shows("进行中")) << "the task tab stays closed";
    FinishRoll();
    EXPECT_FALSE(driver.IsOpen(WindowModel::MazeActivityView));
}

TEST_F(MazeWindowTest, WithTheSkipToggleTheRewardsComeAtOnceWithoutTheDice) {
    OpenBoard(5);
    driver.Tap("skipAnimToggle");
    // Ten dice are rolled after a grant of five, so the test relies on the player starting with at
    // least five.
    driver.Tap("drawTenBtn");
    driver.WaitFor(WindowModel::CommonRewardView, 1);
    EXPECT_FALSE(Maze().isPlayAnim);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    driver.Tap("btnReturn");
    EXPECT_FALSE(driver.IsOpen(WindowModel::MazeActivityView));
}

/// On a slowed clock a frame is no whole part of a tenth of a second: the die's time is still one wait of the game's.
TEST_F(MazeWindowTest, EachDieTumblesTwoAndAHalfSecondsBeforeItsPointsShow) {
    constexpr float kSlowed = 0.7f;
    MazePlayDicePanel& board = OpenBoard(5);
    Time::SetTimeScale(kSlowed);
    const Ref<Node> layer = Board()->Find("content/effectContent");
    const Ref<Node> points = layer->Find("dice/MoonCakeAni/resultText");
    board.OnClickDrawOneBtn();
    driver.WaitUntil("the die", [&] { return layer->ActiveInHierarchy(); });
    const double thrown = Time::Now();
    driver.WaitUntil("the points", [&] { return points->ActiveSelf(); }, 5);
    // Both times are on the slowed clock, so the margin of one and a half frames is scaled too. At
    // 0.7 speed, 2.5 seconds last about 3.6 unscaled ones, which fits the limit of 5 above.
    EXPECT_NEAR(Time::Now() - thrown, 2.5, drive::Driver::kFrame * kSlowed * 1.5);
    // The time scale is global, so it is set back before the rest of the roll and before later
    // tests.
    Time::SetTimeScale(1);
    FinishRoll();
}

/// A ring short of its first cell has views for positions 0 to 10 only.
TEST_F(MazeWindowTest, AWalkThatMeetsACellWithoutItsViewEndsThereAndTheNextDieGoesOnFromWhereItStood) {
    GiveDice(10);
    // OpenBoard would return with the cells already read. Opening without waiting leaves a gap in
    // which a cell can be removed first.
    UIManager::OpenWindow(WindowModel::MazeActivityView);
    // Before the window has the maze's record, its board tab has not read its cells.
    Ref<Node> items;
    driver.WaitUntil("the window", [&] {
        const auto view = UIManager::GetWindow<MazeActivityMainView>(WindowModel::MazeActivityView);
        if (view && view->GetNode())
            items = view->GetNode()->Find("panelContent/MazePlayDicePanel/content/playContent/itemContent");
        return items != nullptr;
    });
    items->Find("content1/MazePlayDiceRewardItem1")->DestroyNow();
    driver.WaitFor(WindowModel::MazeActivityView);
    driver.Advance(0.5f);
    std::shared_ptr<MazeRollDiceResultData> roll;
    const Event<std::shared_ptr<MazeRollDiceResultData>>::Handler keep = [&](auto result) { roll = result; };
    EventDispatcher::Add(kRollDiceReqSucc, keep);
    // Taken before the tap, because the reply moves Pos() to the end of the whole roll.
    int position = Maze().PlayDiceData().Pos();
    driver.Tap("drawTenBtn");
    driver.WaitUntil("the roll", [&] { return roll != nullptr; });
    EventDispatcher::Remove(kRollDiceReqSucc, keep);

    // What each die's walk leaves lit, by the walk's rule: none where it met the missing cell.
    std::vector<int> expected;
    bool metTheGap = false;
    // Follows the drawn piece, which can lag behind the server's. From 9, a die of 4 passes 10 and
    // 11: it ends there with nothing lit and the piece stays at 9, though AfterPos is 1. A
    // following die of 1 checks only cell 10, passes, and takes its own AfterPos, 2, with one cell
    // lit.
    for (const MazeRollDiceResultSingleData& die : roll->GetAllResultSingleData()) {
        const bool ends =
            std::ranges::any_of(std::views::iota(1, die.Steps() + 1), [&](int i) { return (position + i) % 12 == 11; });
        metTheGap |= ends && die.AfterPos() != 11;
        if (!ends) position = die.AfterPos();
        expected.push_back(ends ? 0 : 1);
    }
    ASSERT_TRUE(metTheGap) << "the roll must cross the gap somewhere before its end";
    const Ref<Node> layer = Board()->Find("content/effectContent");
    std::vector<int> lit;
    // Starts as true so that the first die, already on show, is not taken for a new throw. Each
    // later change from hidden to shown records what the walk before it left lit.
    bool wasShown = true;
    driver.WaitUntil(
        "the rewards",
        [&] {
            const bool shown = layer->ActiveInHierarchy();
            if (shown && !wasShown) lit.push_back(LitCells(items));
            wasShown = shown;
            return UIManager::IsOpen(WindowModel::CommonRewardView);
        },
        60);
    // No throw follows the last die, so its result is never sampled: ten dice give nine samples.
    expected.pop_back();
    EXPECT_EQ(lit, expected) << "lit cells as each die after the first is thrown";
    FinishRoll();
}

TEST_F(MazeWindowTest, TheShopPanelClosesTheWindowMidRollWhichStillShowsItsRewardsAndTheNextWindowRollsAgain) {
    OpenBoard(5);
    driver.Tap("drawOneBtn");
    WaitForRoll();
    EventDispatcher::Fire(kOnShopPanelOpen);
    driver.WaitForClosed(WindowModel::MazeActivityView);
    // The flag lives in the manager and outlasts the window. If it stayed set, the WaitForRoll
    // below would pass without a new roll.
    EXPECT_FALSE(Maze().isPlayAnim);
    driver.WaitFor(WindowModel::CommonRewardView, 1);
    UIManager::CloseWindow(WindowModel::CommonRewardView);

    // No dice are added: of the five given earlier only one was rolled, so at least four remain.
    MazePlayDicePanel& board = OpenBoard(0);
    const int held = Dice();
    board.OnClickDrawOneBtn();
    WaitForRoll();
    FinishRoll();
    EXPECT_EQ(Dice(), held - 1);
}

TEST_F(MazeWindowTest, TheTabRowDoesNotScrollSideways) {
    OpenBoard(0);
    const auto first = driver.Find("MazeActivityTab");
    const Vec3 before = first->Position();
    driver.Drag("MazeActivityTab", {-400, 0});
    // The position must match exactly after a drag of 400 to the left, so even a small shift of
    // the row fails.
    EXPECT_EQ(first->Position(), before);
}

}  // namespace
}  // namespace wk
