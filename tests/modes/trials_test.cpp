#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "core/item/item_events.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "proto/codec.h"
#include "proto/map.h"
#include "standin/features/instance_battles.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kGoldTicket = ToInt(EItemType::GoldRushTicket);

md::GameDataCoin Passed(int level) {
    md::GameDataCoin data;
    data.set_level(level);
    return data;
}

TEST(TrialManager, TheNextLevelStopsAtTheLastAndNoneIsAFirstPassOnceAllArePassed) {
    LobbyGoldRushManager& trial = LobbyGoldRushManager::Instance();
    trial.Forget();
    trial.Init();
    ASSERT_EQ(trial.MaxLevel(), 10);
    EXPECT_EQ(trial.GetNowCanChallengeLevel(), 1) << "before any data";
    EXPECT_FALSE(trial.IsFirstPassLevel(1));
    EXPECT_EQ(trial.GetChallengeTicketLimit(), 5) << "the global row stands in for the server's limit";
    EXPECT_FALSE(trial.CheckCanSeeAdToChallenge(1));

    // The next level is the passed one plus one, kept within 1 to MaxLevel. Nine passed gives 10,
    // ten passed would give 11 and stays at 10, and -1 would give 0 and is raised to 1.
    const std::pair<int, int> cases[] = {{0, 1}, {9, 10}, {10, 10}, {-1, 1}};
    for (const auto& [passed, next] : cases) {
        trial.data = Passed(passed);
        EXPECT_EQ(trial.GetNowCanChallengeLevel(), next) << passed;
    }
    EXPECT_FALSE(trial.IsFirstPassLevel(10));
    trial.data = Passed(9);
    EXPECT_TRUE(trial.IsFirstPassLevel(10));
}

TEST(TrialManager, AFailedLevelIsNotPassedAndAPreviewGivesTheFirstListOfItsType) {
    LobbyGoldRushManager& trial = LobbyGoldRushManager::Instance();
    // The record names 2 as the highest passed level while level 2's own entry says the battle
    // failed. CheckIsPass must go by the entry's stars, so level 1 with two stars is passed and
    // level 2 is not.
    md::GameDataCoin data = Passed(2);
    MapEntry(data.mutable_coinleveldatamap(), 1).mutable_value()->set_battlestar(md::BATTLE_RESULT_TWO_STAR);
    MapEntry(data.mutable_coinleveldatamap(), 2).mutable_value()->set_battlestar(md::BATTLE_RESULT_FAIL);
    md::PreviewRewardList& previews = *MapEntry(data.mutable_previewrewardmap(), 1).mutable_value();
    // Two lists of the same type are added, coin before diamond. The lookup must stop at the first
    // match; front() would be the diamond if it took the last one.
    for (const int item : {ToInt(EItemType::Coin), ToInt(EItemType::Diamond)}) {
        md::PreviewReward& reward = *previews.add_previewrewardlistdata();
        reward.set_rewardtype(md::PreviewRewardTypeSweep);
        md::Reward& one = *reward.add_rewardlist();
        one.set_itemid(item);
        one.set_quantity(5);
    }
    // This list has the right type but no rewards. The manager answers with nothing, just as for
    // level 3, which has no entry at all, so callers need a single check.
    previews.add_previewrewardlistdata()->set_rewardtype(md::PreviewRewardTypeFirst);
    trial.data = data;

    EXPECT_TRUE(trial.CheckIsPass(1));
    EXPECT_FALSE(trial.CheckIsPass(2));
    const auto sweep = trial.GetRewardPriviewList(1, md::PreviewRewardTypeSweep);
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->front().propID, ToInt(EItemType::Coin));
    EXPECT_FALSE(trial.GetRewardPriviewList(1, md::PreviewRewardTypeFirst)) << "an empty list";
    EXPECT_FALSE(trial.GetRewardPriviewList(3, md::PreviewRewardTypeSweep)) << "no entry";
}

TEST(TrialManager, ALevelListedTwiceCountsWithItsLaterRecordAndBadBytesKeepTheState) {
    LobbyGoldRushManager& trial = LobbyGoldRushManager::Instance();
    md::GameDataCoin data = Passed(1);
    // The entries are appended by hand because key 1 has to occur twice. The fail comes first and
    // the two stars second, so the level is passed only if the later entry replaces the earlier.
    for (const auto stars : {md::BATTLE_RESULT_FAIL, md::BATTLE_RESULT_TWO_STAR}) {
        md::Int32CoinLevelDataEntry& entry = *data.add_coinleveldatamap();
        entry.set_key(1);
        entry.mutable_value()->set_battlestar(stars);
    }
    md::GetInstanceDataRsp reply;
    reply.set_gametype(md::InstanceTypeCoin);
    reply.set_gamedata(data.SerializeAsString());
    trial.OnGetDataRsp(reply);
    EXPECT_TRUE(trial.CheckIsPass(1));

    // These bytes don't parse as the trial's data. The parse has to finish before the held record
    // is replaced, otherwise the throw would leave level 1 no longer passed.
    reply.set_gamedata("\x0a\x05");
    EXPECT_THROW(trial.OnGetDataRsp(reply), ParseError);
    EXPECT_TRUE(trial.CheckIsPass(1)) << "the state held before stays";
}

using TrialTest = LobbyTest;

// Six levels won leave only two stops in the window: level 7 to challenge and level 6 to sweep. A
// step past either end keeps the level and shows a tip instead.
TEST_F(TrialTest, TheWindowStepsOnlyBetweenTheNextLevelAndTheHighestPassed) {
    Server().EditPlayer(
        [](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeCoin, 6, 3); });
    driver.Open(WindowModel::GoldRushLevelPreView, {md::InstanceTypeCoin});
    driver.WaitUntil("the level", [this] { return driver.Shows("第7关"); });
    EXPECT_TRUE(driver.Shows("扫荡上一关"));
    EXPECT_TRUE(driver.Shows("挑战"));

    driver.Tap("rightArrBtn");
    EXPECT_TRUE(driver.Shows("仅可挑战最高关卡"));
    driver.Tap("leftArrBtn");
    EXPECT_TRUE(driver.Shows("第6关"));
    const Ref<Node> window = UIManager::GetWindow(WindowModel::GoldRushLevelPreView)->GetNode();
    EXPECT_FALSE(window->Get("content/win/btn/ChallengeBtn")->ActiveSelf());
    EXPECT_TRUE(driver.Shows("扫荡"));
    driver.Tap("leftArrBtn");
    EXPECT_TRUE(driver.Shows("仅可扫荡最高关卡"));

    int tickets = 0;
    Server().EditPlayer([&tickets](standin::Player& player) { tickets = player.Count(kGoldTicket); });
    driver.Tap("SweepBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    Server().EditPlayer([tickets](standin::Player& player) { EXPECT_EQ(player.Count(kGoldTicket), tickets - 1); });
}

TEST_F(TrialTest, TheSweepIsOfferedOnlyOnceTheDataSaysTheLevelWasPassed) {
    Server().EditPlayer(
        [](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeCoin, 6, 3); });
    // Entering the lobby may already have fetched the record. Dropping it and delaying the next
    // answer by two seconds opens a gap in which the window has no data and stands at level 1,
    // where there is no earlier level to sweep.
    LobbyGoldRushManager::Instance().Forget();
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_INSTANCE_DATA, .seconds = 2});
    driver.Open(WindowModel::GoldRushLevelPreView, {md::InstanceTypeCoin});
    const Ref<Node> sweep =
        UIManager::GetWindow(WindowModel::GoldRushLevelPreView)->GetNode()->Get("content/win/btn/SweepBtn");
    EXPECT_FALSE(sweep->ActiveSelf()) << "level 1 before the data";
    driver.WaitUntil("the level", [this] { return driver.Shows("第7关"); });
    EXPECT_TRUE(sweep->ActiveSelf());
}

TEST_F(TrialTest, AWindowOpenedForATrialItDoesNotServeClosesAndItsButtonsDoNothingMeanwhile) {
    driver.ExpectError("mMgr is null");
    driver.Await(UIManager::OpenWindow(WindowModel::GoldRushLevelPreView, {md::InstanceTypeCollectSystem}));
    driver.WaitFor(WindowModel::GoldRushLevelPreView);
    // No manager serves this trial type here, so a tap in the short time before the window closes
    // itself must not reach for one.
    driver.Tap("ChallengeBtn");
    driver.Advance(0.6f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::GoldRushLevelPreView));
}

TEST_F(TrialTest, TheServerSweepsOnlyPassedLevelsAndAnAdvertBringsATicket) {
    LobbyGoldRushManager& trial = LobbyGoldRushManager::Instance();
    // The level before the first, as a sweep of the level before a first pass names it, is not passed either.
    for (const int level : {1, 0}) {
        driver.ExpectError("请先通关该关卡");
        trial.SweepReq(level);
        driver.Advance(0.5f);
        EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView)) << level;
    }

    // With no tickets left the advert is on offer, and the count of 1 at the end can only come
    // from the advert.
    Server().EditPlayer(
        [](standin::Player& player) { standin::trials::SpendAllTickets(player, md::InstanceTypeCoin); });
    trial.GetDataReq();
    driver.WaitUntil("the data", [&trial] { return trial.data.has_value(); });
    const int adverts = trial.data->canuseadcount();
    EXPECT_TRUE(trial.CheckCanSeeAdToChallenge(1));
    trial.WatchAdReq();
    driver.WaitUntil("the advert", [&] { return trial.data->canuseadcount() == adverts - 1; });
    Server().EditPlayer([](standin::Player& player) { EXPECT_EQ(player.Count(kGoldTicket), 1); });
}

TEST_F(TrialTest, ATicketDueThisSecondStillCountsDownOnItsCardAndItsEndAsksAgain) {
    LobbyGoldRushManager& trial = LobbyGoldRushManager::Instance();
    driver.Open(WindowModel::MainBattleModelSelectView);
    driver.WaitUntil("the data", [&trial] { return trial.data.has_value(); });
    driver.Advance(0.5f);
    constexpr int kMarkedLevel = -7;
    // The level is only a marker that the test writes itself. When it is gone, a new reply has
    // replaced the record, which is how the repeated request is noticed.
    trial.data->set_level(kMarkedLevel);
    // The ticket falls due at the current second, so zero seconds remain. The card must still
    // write the line for zero and let the countdown end, instead of treating zero as nothing to
    // count; the end is what asks for the data again.
    trial.data->set_nexttickettime(ports::ServerTime());
    EventDispatcher::Fire(kOnGoldRushDataUpdate, md::InstanceTypeCoin);
    EXPECT_EQ(driver.TextOf("ItemGoldRush/timeText"),
              LanguageManager::Instance().GetText(54003, TimeUtils::FormatSecondToDDHHMM(0)));
    driver.WaitUntil("the data asked for again", [&trial] { return trial.data->level() != kMarkedLevel; });
}

using TrialCardTest = ClientTest;

TEST_F(TrialCardTest, ATicketCountChangeBelowTheLimitLeavesTheGoldRushCountdownRunning) {
    EnterLobby([](standin::Player& player) { standin::trials::SpendAllTickets(player, md::InstanceTypeCoin); });
    LobbyGoldRushManager& trial = LobbyGoldRushManager::Instance();
    driver.Open(WindowModel::MainBattleModelSelectView);
    driver.WaitUntil("the data", [&trial] { return trial.data.has_value(); });
    driver.Advance(0.5f);
    ASSERT_LT(LobbyPlayerDataManager::Instance().GetItemOwnNums(kGoldTicket), trial.GetChallengeTicketLimit());
    constexpr int64_t kHour = 3600;
    // An hour ahead keeps the countdown from ending during the test, which would ask for new data
    // and replace this record.
    trial.data->set_nexttickettime(ports::ServerTime() + kHour);
    EventDispatcher::Fire(kOnGoldRushDataUpdate, md::InstanceTypeCoin);
    driver.Step();
    ASSERT_NE(driver.TextOf("ItemGoldRush/timeText"), "");

    // The count change redraws the card and blanks the line. The countdown has to survive that, or
    // the line would stay empty; just over a second is enough for its next write.
    EventDispatcher::Fire(kOnItemCountChange, kGoldTicket, 0);
    EXPECT_EQ(driver.TextOf("ItemGoldRush/timeText"), "") << "the line is cleared at once";
    driver.Advance(1.1f);
    EXPECT_NE(driver.TextOf("ItemGoldRush/timeText"), "") << "and its countdown writes it again";
}

TEST_F(TrialTest, AReturnToLoginForgetsTheTrialsDataAndThatTheEntranceWasSeen) {
    LobbyGoldRushManager& trial = LobbyGoldRushManager::Instance();
    trial.GetDataReq();
    driver.WaitUntil("the data", [&trial] { return trial.data.has_value(); });
    trial.SetViewedEnter();
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(trial.data);
    EXPECT_FALSE(trial.viewedRedDot);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

TEST_F(TrialTest, TheListSweepsThreeStarLevelsAndCoversThoseNotReached) {
    Server().EditPlayer([](standin::Player& player) {
        // The first call wins levels 1 and 2 with one star, the second raises level 1 to three.
        // That gives one cell of each kind: 1 to sweep, 2 to fight again, 3 next and 4 covered.
        standin::trials::RecordWins(player, md::InstanceTypeHero, 2, 1);
        standin::trials::RecordWins(player, md::InstanceTypeHero, 1, 3);
    });
    LobbyHeroTrialManager::Instance().GetDataReq();
    driver.Open(WindowModel::GoldRushMainView, {md::InstanceTypeHero});
    driver.WaitUntil("the data", [] { return LobbyHeroTrialManager::Instance().data.has_value(); });
    driver.Step();
    const auto cells = UIManager::GetWindow(WindowModel::GoldRushMainView)
                           ->GetNode()
                           ->Get("Win/ScrollView/Viewport/Content")
                           ->Children();
    const auto isOn = [&cells](size_t level, const char* part) { return cells.at(level)->Get(part)->ActiveSelf(); };
    // The hidden template comes first.
    EXPECT_TRUE(isOn(1, "btnSweep"));
    EXPECT_FALSE(isOn(1, "btnStart"));
    EXPECT_TRUE(isOn(2, "btnStart")) << "one star only";
    EXPECT_FALSE(isOn(3, "rectMask")) << "the next level";
    EXPECT_TRUE(isOn(4, "rectMask"));
    EXPECT_TRUE(isOn(4, "btnStart")) << "dimmed under the cover, which takes the tap";

    // An earned star, like an empty slot, opens the help of the window's own trial.
    driver.Tap("GoldRushMainView/Win/ScrollView/Viewport/Content/Item/hor");
    driver.WaitFor(WindowModel::CommonDescPopView);
    EXPECT_TRUE(driver.Shows("英雄试炼每关消耗"));
    driver.PressKey("Escape");
    driver.WaitForClosed(WindowModel::CommonDescPopView);

    driver.Tap("btnSweep");
    driver.WaitFor(WindowModel::CommonRewardView);
}

TEST_F(TrialTest, TheTicketCounterReadsZeroWhenNoneAreLeft) {
    Server().EditPlayer(
        [](standin::Player& player) { standin::trials::SpendAllTickets(player, md::InstanceTypeWeapon); });
    LobbyWeaponTrialManager::Instance().GetDataReq();
    driver.Open(WindowModel::GoldRushMainView, {md::InstanceTypeWeapon});
    driver.WaitUntil("the data", [] { return LobbyWeaponTrialManager::Instance().data.has_value(); });
    driver.Step();
    EXPECT_EQ(driver.TextOf("GoldRushMainView/Win/coinPropItem/Root/textNum"), "0");
}

// Tickets for one sweep: a second sweep, tapped before the first's answer, is priced on what the first leaves and says
// what is short instead of being sent.
TEST_F(TrialTest, ASweepTappedBeforeTheLastOnesAnswerIsPricedOnTheTicketsItLeaves) {
    // The window stands at level 7 and sweeps level 6, so level 6 sets the price; the second
    // element of the cost is the amount.
    const int cost = LobbyGoldRushManager::Instance().GetBattleCost(6).value().at(1);
    Server().EditPlayer([cost](standin::Player& player) {
        standin::trials::RecordWins(player, md::InstanceTypeCoin, 6, 3);
        standin::trials::SpendAllTickets(player, md::InstanceTypeCoin);
        player.Item(kGoldTicket).set_num(cost);
    });
    // The edit changed the server's player only. The client has to fetch its items again, and the
    // wait below holds until its own count equals the price.
    LobbyPlayerDataManager::Instance().GetItemListReq(false);
    driver.Open(WindowModel::GoldRushLevelPreView, {md::InstanceTypeCoin});
    driver.WaitUntil("the level and the tickets", [&] {
        return driver.Shows("第7关") && LobbyPlayerDataManager::Instance().GetItemOwnNums(kGoldTicket) == cost;
    });
    // The sweep's answer is held while the block runs, so both taps happen before the tickets are
    // really taken. The client must count the first sweep's price as spent already; the message
    // window is the second tap's refusal and the reward window the first one's answer.
    const int handled = HandledWhileHeld(Server(), md::CMD_SWEEP_INSTANCE, 2, [&] {
        driver.Tap("SweepBtn");
        driver.Tap("SweepBtn");
        driver.WaitFor(WindowModel::CommonMsgView);
        driver.WaitFor(WindowModel::CommonRewardView);
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemSpendable(kGoldTicket), 0) << "the hold let go";
}

}  // namespace
}  // namespace wk
