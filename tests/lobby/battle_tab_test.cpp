#include <gmock/gmock.h>

#include "battle/auto_battle_mgr.h"
#include "commerce/recharge/lobby_gift_bagl_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/month_card.h"
#include "config/tables/global_base_config.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "lobby/battle_tab/level_carousel.h"
#include "lobby/battle_tab/main_battle_panel.h"
#include "lobby/launch/launch_ports.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/levels/lobby_challenge_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "net/session/socket_manager.h"
#include "proto/battle/db_battlelevel.pb.h"
#include "proto/map.h"
#include "proto/player/db_user.pb.h"
#include "standin/fault.h"
#include "standin/features/battles.h"
#include "standin/features/campaign.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/log_capture.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/lobby_bot.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;

/// The veteran has passed eight levels and opened none of their chests.
class BattleTabTest : public LobbyTest {
protected:
    static Ref<MainBattlePanel> Tab() {
        // The panel is looked up on each call, so a test that has been through a battle reads the
        // tab that stands now. The main window must be open, since the result is used unchecked.
        return UIManager::GetWindow(WindowModel::UIMainView)->GetPanel<MainBattlePanel>(PanelModel::MainBattlePanel);
    }
    // A node under a hidden parent counts as hidden even if its own flag is on.
    static bool Visible(const std::string& path) { return Tab()->Get(path)->ActiveInHierarchy(); }

    /// The stand-in calls a level crushed only for the owner of the lifelong card.
    void GiveLifelongCard() {
        Server().EditPlayer([](standin::Player& player) { player.Grant(Configs::MONTH_CARD_FOREVER, 1); });
    }

    /// Leaves time for the button to take another tap.
    void Tap(std::string_view target) {
        driver.Tap(target);
        driver.Advance(0.4f);
    }
    void TurnTo(int level) {
        // The event takes an index from zero: level 5 is sent as 4.
        EventDispatcher::Fire(kLobbySelectLevelJump, level - 1);
        driver.Advance(0.1f);
    }
    void WaitForBattle() {
        driver.WaitUntil("the battle", [] { return LogicSceneManager::Instance().CheckCurSceneIsFight(); });
    }
    std::string Level() const { return driver.TextOf("textLevel"); }
    /// Even while the button is hidden.
    static std::string QuickBattleTitle() {
        for (const Ref<Text>& label : Tab()->GetNode()->GetComponentsInChildren<Text>()) {
            if (label->GetNode()->Name() == "textQuickBattleTitle") return label->GetText();
        }
        // With no such label the result is empty, so a comparison fails with a readable message.
        return {};
    }
};

TEST_F(BattleTabTest, ArrowsDragsAndTheKeypadTurnTheCarousel) {
    // Eight levels are passed, so the carousel opens on the ninth, the next one to play.
    EXPECT_EQ(Level(), "第9关");
    Tap("SwitchR");
    EXPECT_EQ(Level(), "第10关");
    // Level 10 is the last one listed with eight passed, so there is no arrow onward; it is not
    // open yet either, so it cannot be started.
    EXPECT_FALSE(Visible("SwitchR"));
    EXPECT_FALSE(Visible("btnStart"));

    // Less than half a cell springs back; more turns the page and comes to rest in the middle.
    for (const auto& [travel, level] : {std::pair(200.0f, "第10关"), {560.0f, "第9关"}}) {
        // The drags build on each other: 200 to the right leaves level 10 in place, then 560
        // brings in the level to its left, the ninth.
        driver.DragFrom({200, 1250}, {travel, 0});
        driver.Advance(1);
        EXPECT_EQ(Level(), level);
    }
    // Cell names count from zero, so the cell whose name begins with 8 is level 9; x 540 is the
    // middle.
    EXPECT_NEAR(driver.Find("8_1/Root")->Position().x, 540, 1);
    EXPECT_TRUE(Visible("btnStart"));

    // Brings up the keypad that the keys below belong to.
    driver.TapAt({300, 1400});
    for (const char* key : {"btnNum9", "btnNum9"}) Tap(key);
    // Two presses of 9 leave one digit, as 99 is far past the ten levels listed; the free places
    // show as dashes.
    EXPECT_EQ(driver.TextOf("textSelectLv"), "---9");
    // Zero lies below the first level and lands on level 1, where the left arrow goes away.
    for (const char* key : {"btnDeleteAll", "btnNum0", "btnGetAll"}) Tap(key);
    EXPECT_EQ(Level(), "第1关");
    EXPECT_FALSE(Visible("SwitchL"));
}

TEST_F(BattleTabTest, OnlyANewSelectionOrNewLevelDataCutsTheSnapShort) {
    const auto middle = [this] { return driver.Find("8_1/Root")->Position().x; };
    // Less than half a cell, let go at rest: the level springs back to the middle.
    const auto springBack = [this] {
        // The drag is made by hand so that the test has control again one frame after the release,
        // while the snap is still running.
        constexpr Vec2 kFrom{200, 1250};
        Input::PointerMove(kFrom);
        Input::PointerDown(kFrom);
        for (const float travel : {50.0f, 100.0f, 150.0f, 200.0f}) {
            Input::PointerMove(kFrom + Vec2(travel, 0));
            driver.Step();
        }
        // Holding still takes the speed out of the drag, so the release cannot count as a flick
        // that turns the page.
        driver.Advance(0.25f);
        Input::PointerUp(kFrom + Vec2(200, 0));
        driver.Step();
    };
    // The flag tells whether the snap runs on after the event; where it is false, the level must
    // stand in the middle at once.
    for (const auto& [event, snapsOn] : {std::pair(&kLobbyBattleLevelRewardsRefresh, true),
                                         {&kOnRoleInfoChange, true},
                                         {&kLobbyBattleLevelSweepRefresh, true},
                                         {&kRefreshShortPointSuccess, true},
                                         {&kLobbyBattleLevelDataRefresh, false},
                                         {&kOnGetCustomTeamRsp, false}}) {
        springBack();
        EventDispatcher::Fire(*event);
        driver.Step();
        // One frame after the event a running snap is still more than a pixel off the middle,
        // while a cut one has already arrived.
        EXPECT_EQ(std::abs(middle() - 540) > 1, snapsOn) << event->Name();
        // Lets a running snap finish, so that the next event starts from a level at rest.
        driver.Advance(1);
        EXPECT_NEAR(middle(), 540, 1) << event->Name();
        EXPECT_EQ(Level(), "第9关");
    }
}

TEST_F(BattleTabTest, ListsWholeBlocksOfLevels) {
    // The count is the next level rounded up to a multiple of five, up to 20: with 4 passed the
    // next is 5 and the list holds 5, with 10 passed it is 11 and the list holds 15, and 250
    // passed still gives 20.
    for (const auto& [passed, count] : {std::pair(0, 5), {4, 5}, {9, 10}, {10, 15}, {20, 20}, {250, 20}}) {
        ports::PlayerPassLevel.Bind([passed] { return passed; });
        EXPECT_EQ(LevelCarousel::LevelCount(), count) << passed;
    }
}

TEST_F(BattleTabTest, AChestIsClaimedOnceAndOtherwiseShowsWhatItHolds) {
    // Each of the eight passed levels has chests waiting; the button goes to level 8, the nearest
    // one to the left of the ninth.
    Tap("btnCanGetRewardL");
    ASSERT_EQ(Level(), "第8关");
    Tap("7_1/btnReward1");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.CloseLobbyPopUps();
    // The claimed look stands over the shut chest.
    EXPECT_TRUE(driver.Find("7_1/btnReward1/ImageGot"));
    EXPECT_TRUE(driver.Find("7_1/btnReward1/Image"));

    // Neither the claimed chest nor its neighbour sends a claim here: both open the tip with their
    // contents, and the server's count of claims stays at one.
    for (const char* chest : {"7_1/btnReward1", "7_1/btnReward2"}) {
        Tap(chest);
        driver.WaitFor(WindowModel::MainBoxRewardTipView);
        driver.CloseLobbyPopUps();
    }
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD), 1);
}

TEST_F(BattleTabTest, AChestThatTheRecordOmitsIsShut) {
    Server().EditPlayer([](standin::Player& player) {
        // Only the server's record changes here; the levels themselves stay passed.
        for (auto& [level, record] : player.State<standin::Campaign>().levels) record.clear_completerewardmap();
    });
    // The client still holds the levels it got on entering the lobby, so it has to ask again to
    // see the edit.
    Launcher::GetUserBattleLevelDataReq();
    driver.Advance(0.2f);
    // With no chest entries nothing is claimable, so there is no level for the button to jump to.
    EXPECT_FALSE(Visible("btnCanGetRewardL"));
    TurnTo(5);
    EXPECT_TRUE(driver.Find("4_1/btnReward3/Image"));
}

TEST_F(BattleTabTest, StartsTheSelectedLevelOnceForTwoQuickPresses) {
    // The level is crushed: without the card's offer, the presses start it.
    Launcher::IsShowLifeCardBuyTipsPop = false;
    TurnTo(3);
    // Both presses fall in the same frame, so the second comes before the first can have been
    // answered.
    for (int press = 0; press < 2; ++press) EventDispatcher::Fire(kAutoBattleNeedStartToBattle);
    WaitForBattle();
    // A start first asks the server whether the card may end the level, so the number of these
    // requests tells how many starts went out.
    EXPECT_EQ(Server().TimesHandled(md::CMD_CAN_END_BATTLE_LEVEL_BY_USE_MONTH_CARD), 1);
    EXPECT_EQ(Launcher::lastBattleLevel, 2);
}

TEST_F(BattleTabTest, AnEliteLevelOpensOnceItsNormalOneIsPassed) {
    Tap("toggleElite");
    // Elite mode stays on level 9, whose normal level has not been passed; one step left is level
    // 8, which has.
    EXPECT_FALSE(Visible("btnStart"));
    Tap("SwitchL");
    Tap("btnStart");
    EXPECT_EQ(drive::PlayBattle(driver).mode, BattleMode::Elite);

    // The tab comes back where it was left.
    driver.WaitForText("第8关");
    // The label alone would not tell the modes apart, since level 8 exists in both.
    EXPECT_EQ(Tab()->Mode(), LobbyLevelType::Elite);
}

TEST_F(BattleTabTest, ALevelThatCanBeCrushedOffersTheLifelongCard) {
    // Without the card the server would not call level 5 crushed, and the start would bring no
    // offer.
    GiveLifelongCard();
    int offered = 0;
    ports::IsMonthCardOffered.Bind([](int) { return true; });
    // Records the card that is offered in place of opening a shop.
    ports::OfferMonthCard.Bind([&offered](int cardId) { offered = cardId; });
    TurnTo(5);
    Tap("btnStart");
    Tap("前往购买");
    driver.Advance(1);
    EXPECT_EQ(offered, ToInt(EItemType::LifelongCard));
    // Going to buy starts no battle, so no level has been noted as the last one played.
    EXPECT_EQ(Launcher::lastBattleLevel, -1);

    // The second time the player ticks the box that silences the offer for this login and plays
    // on, which starts the battle and turns the flag off.
    for (const char* target : {"btnStart", "本次登陆不再弹出", "继续挑战"}) Tap(target);
    WaitForBattle();
    EXPECT_FALSE(Launcher::IsShowLifeCardBuyTipsPop);
}

TEST_F(BattleTabTest, ATeamHoldsTheTabOnItsLevel) {
    const auto mate = std::make_shared<md::RoleBaseInfo>();
    mate->mutable_roleinfo()->set_rolename("晨星");
    // This player leads a team of two that stands on level 4.
    LobbyTeam team{ports::Uid(), {ports::Uid(), "mate"}, 4, {{"mate", mate}}};
    std::vector<std::pair<TeamOperation, std::string>> operations;
    // The team is captured by reference, so the change of leader further down is seen at the tab's
    // next read.
    ports::Team.Bind([&team] { return team; });
    // The operations are only noted and not carried out, so the team stays whole and goes on
    // holding the tab.
    ports::OperateTeam.Bind([&](TeamOperation operation, const std::string& uid, int, Delegate<int>) {
        operations.emplace_back(operation, uid);
    });
    // The capture must exist before the event is fired, or the warning about entering elite mode
    // would be missed.
    const LogCapture log;
    EventDispatcher::Fire(kOnJoinCustomTeamRsp);
    driver.Advance(0.2f);
    EXPECT_THAT(log.warnings, testing::Contains("进入精英模式 BattleLevel:4"));
    EXPECT_TRUE(driver.Shows("晨星"));
    driver.CheckLayout();

    // Turning the page and changing the mode both ask for confirmation first. Confirming asks to
    // kick the mate, one request each time, but the tab stays on level 4 in elite mode as long as
    // the team exists.
    for (const char* away : {"SwitchR", "toggleNormal"}) {
        Tap(away);
        Tap("确定");
        EXPECT_EQ(Level(), "第4关");
        EXPECT_EQ(Tab()->Mode(), LobbyLevelType::Elite);
    }
    EXPECT_THAT(operations,
                testing::AllOf(testing::SizeIs(2), testing::Each(testing::Pair(TeamOperation::Kick, "mate"))));

    // With the mate as leader this player is a plain member, who cannot start the level and may
    // only leave.
    team.leaderUid = "mate";
    EventDispatcher::Fire(kOnNoticeCustomTeamChange);
    EXPECT_FALSE(Visible("btnStart"));
    Tap("btnExitTeam");
    // Leaving is asked for with the player's own uid, where a kick names the mate's.
    EXPECT_EQ(operations.back(), std::pair(TeamOperation::Quit, ports::Uid()));
}

TEST_F(BattleTabTest, ABonusPeriodMultipliesTheCostUntilItEnds) {
    const int64_t end = ports::ServerTime() + 4;
    // Each row pairs a rate with the energy needed to unlock it: x3 needs 10, x9 needs 999.
    ports::CompetitionEnergyRates.Bind([] { return Configs::Array<Configs::Array<int>>{{1, 0}, {3, 10}, {9, 999}}; });
    ports::CompetitionOfLevel.Bind([end](int) {
        // The time left is worked out from the server's clock at each call, so the bonus ends by
        // itself four seconds after the start.
        const int64_t left = end - ports::ServerTime();
        return LevelCompetition{.canChangePower = left > 0, .energyRate = 3, .bonusSeconds = left};
    });
    Launcher::isOpenEnergy = true;
    EventDispatcher::Fire(kRefreshShortPointSuccess);
    // A start costs 5, times the rate of 3 makes 15.
    EXPECT_EQ(driver.TextOf("textStartNeed"), "x15");

    Tap("btnChangePower");
    driver.CheckLayout(driver.Find("btnChangePowerBlock"));
    // The entry for 45 is 5 times 9. Its row asks for 999 energy, so the tap brings a message and
    // not a new rate.
    driver.TapAt(Vec2(driver.Find("x45")->Position()));
    driver.WaitForText("需要体力达到999后解锁");
    // Five seconds carry the clock past the end of the period. The cost falls back to 5 and the
    // open chooser closes, though the test fires no event for it.
    driver.Advance(5);
    EXPECT_EQ(driver.TextOf("textStartNeed"), "x5");
    EXPECT_FALSE(Visible("btnChangePowerBlock"));
}

// The competition's tip opens the energy rate chooser in place of the battle; a player closes it and starts again.
TEST_F(BattleTabTest, TheLobbyBotStartsALevelWhoseTipOpensTheRateChooserInstead) {
    bool tipShown = false;
    ports::CompetitionOfLevel.Bind(
        [&tipShown](int) { return LevelCompetition{.wantsTip = !tipShown, .canChangePower = true}; });
    // The tip is wanted only until it has been noted as shown; otherwise each new start would open
    // the chooser again and the bot would never reach a battle.
    ports::NoteCompetitionTipShown.Bind([&tipShown] { tipShown = true; });
    Launcher::isOpenEnergy = true;
    EventDispatcher::Fire(kRefreshShortPointSuccess);

    drive::GoToNextBattle(driver);
    EXPECT_TRUE(tipShown);
    EXPECT_TRUE(LogicSceneManager::Instance().CurIsBattleScene());
}

// After a loss a player takes what waits in the lobby before spending it, stays out of other battles, and leaves the
// lobby ready to start the level again.
TEST_F(BattleTabTest, TheLobbyBotClaimsWhatWaitsGrowsWithItAndStartsTheLevelAgain) {
    const int64_t coins = ports::ItemCount(ToInt(EItemType::Coin));
    const BattleMode mode = Launcher::curBattleType;
    const drive::AfterALoss taken = drive::GrowWhereTheLobbyPoints(driver);
    EXPECT_FALSE(taken.claimed.empty());
    // Claims add coins and growing spends them, so the sum may end above or below where it began;
    // only a change is certain.
    EXPECT_NE(ports::ItemCount(ToInt(EItemType::Coin)), coins);
    EXPECT_FALSE(LogicSceneManager::Instance().CurIsBattleScene());
    // An unchanged type shows that no battle of another mode was begun on the way.
    EXPECT_EQ(Launcher::curBattleType, mode);

    drive::GoToNextBattle(driver);
    EXPECT_EQ(Launcher::curBattleType, BattleMode::Normal);
    EXPECT_EQ(ports::PlayerPassLevel(), 8);
}

TEST_F(BattleTabTest, AChallengeRunIsBoughtWhenNoneIsLeft) {
    Tap("MainBattlePanel/btnChallenge");
    driver.WaitForText("第 1 层");
    auto& record = *LobbyChallengeManager::Instance().challengeBattleData;
    // Marks every run as used in the client's own copy of the record; the event then makes the
    // page draw the offer to buy one.
    record.set_hadusecount(record.maxcanusecount());
    EventDispatcher::Fire(kLobbyChallengeBattleDataRefresh);
    EXPECT_TRUE(driver.Shows("可购买"));

    const int64_t diamonds = ports::ItemCount(ToInt(EItemType::Diamond));
    Tap("btnGo");
    driver.Tap("确定");
    WaitForBattle();
    EXPECT_EQ(Launcher::curBattleType, BattleMode::Challenge);
    // The confirmed run costs 30 diamonds and leads straight into the battle.
    EXPECT_EQ(ports::ItemCount(ToInt(EItemType::Diamond)), diamonds - 30);
}

TEST_F(BattleTabTest, ASkipByTheCardPaysOutAndAsksForTheLevelsAgainButNeedsTheCard) {
    std::vector<md::BATTLE_LEVEL_TYPE> skipped;
    EventDispatcher::Add(kUseMonthCardUpdateBattleResult, [&](md::BATTLE_LEVEL_TYPE type) { skipped.push_back(type); });
    int refreshes = 0;
    EventDispatcher::Add(kLobbyBattleLevelDataRefresh, [&] { ++refreshes; });

    // The expected error is announced before the request that causes it.
    driver.ExpectError("需要终身卡才能直接通关");
    driver.Await(Launcher::UseMonthCardUpdateBattleResultReq(5, md::BATTLE_LEVEL_TYPE_SIMPLE));
    driver.Advance(0.2f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));
    // A refused skip opens no reward window and fires no result event.
    EXPECT_TRUE(skipped.empty());

    GiveLifelongCard();
    // A value other than the outcome, so that the later 4, the index of level 5, must have come
    // from the skip.
    Launcher::lastBattleLevel = 7;
    driver.Await(Launcher::UseMonthCardUpdateBattleResultReq(5, md::BATTLE_LEVEL_TYPE_SIMPLE));
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(skipped, std::vector{md::BATTLE_LEVEL_TYPE_SIMPLE});
    EXPECT_EQ(Launcher::lastBattleLevel, 4);
    // The fresh request for the levels needs a moment to be answered before its refresh can be
    // counted.
    driver.Advance(0.2f);
    EXPECT_EQ(refreshes, 1) << "the levels are asked for again";
}

TEST_F(BattleTabTest, ASweepReplyCountsTheSweepsAndShowsItsRewardsOrOffersEnergy) {
    int refreshes = 0;
    EventDispatcher::Add(kLobbyBattleLevelSweepRefresh, [&] { ++refreshes; });
    md::SweepBattleLevel request;
    request.set_level(5);
    // The request goes out directly, so only the handling of the reply is tested and not the tab's
    // button.
    SocketManager::SendPbMsg<md::CMD_SWEEP_BATTLE_LEVEL>(request);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Launcher::battleLevelData->hadsweeptimes(), 1);
    EXPECT_EQ(refreshes, 1);
    driver.TapAt({540, 200});
    driver.WaitForClosed(WindowModel::CommonRewardView);

    driver.ExpectError("refused with 50005");
    // The server refuses this sweep for lack of energy. The client then opens the energy shop, and
    // neither the count of sweeps nor the refreshes go up.
    Server().Inject({.kind = standin::Fault::Kind::Refuse,
                     .command = md::CMD_SWEEP_BATTLE_LEVEL,
                     .status = Configs::ERROR_CODE_BATTLE_LEVEL_ENERY_NO_ENOUGH});
    SocketManager::SendPbMsg<md::CMD_SWEEP_BATTLE_LEVEL>(request);
    driver.WaitFor(WindowModel::ShopBuyEnergyView);
    EXPECT_EQ(Launcher::battleLevelData->hadsweeptimes(), 1);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(BattleTabTest, TheSweepsLeftStayWithinTheLimitWhateverCountTheServerSends) {
    TurnTo(5);
    auto* level = MapFind(Launcher::battleLevelData->mutable_battleleveldatamap(), 5);
    ASSERT_NE(level, nullptr);
    // Gives level 5 a three-star result in the client's copy only; the server is not told.
    level->mutable_value()->set_bestbattleresult(md::BATTLE_RESULT_THREE_STAR);
    const int limit = Configs::GlobalBaseConfig().At(2).IntPara;
    // What is left is the limit less the sweeps, kept between 0 and the limit: five sweeps too
    // many still leave 0, and a negative count leaves the full limit. The extremes are here
    // because the limit less the smallest int does not fit in an int.
    for (const auto& [sweeps, left] : {std::pair{0, limit},
                                       {1, limit - 1},
                                       {limit + 5, 0},
                                       {std::numeric_limits<int>::min(), limit},
                                       {std::numeric_limits<int>::max(), 0}}) {
        Launcher::battleLevelData->set_hadsweeptimes(sweeps);
        // The count is set without an event, so turning away and back makes the tab write the
        // label anew.
        TurnTo(4);
        TurnTo(5);
        EXPECT_THAT(QuickBattleTitle(), testing::HasSubstr(Format("({0}/{1})", left, limit))) << sweeps << " sweeps";
    }
}

TEST_F(BattleTabTest, AFirstRechargeRefreshAsksAfterTheTopOffersAgainWhileTheTabShows) {
    const int before = Server().TimesHandled(md::CMD_GET_PIGGY_BANK_DATA);
    EventDispatcher::Fire(kOnFirstRechargeGiftBagRefresh);
    driver.Advance(0.2f);
    // The piggy bank's data stands for the top offers here: the refresh must ask for it exactly
    // once more.
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_PIGGY_BANK_DATA), before + 1);
}

/// The lobby of a veteran whose first level data has not come.
using BattleTabBeforeItsDataTest = ClientTest;

TEST_F(BattleTabBeforeItsDataTest, AModeChosenBeforeTheLevelDataIsKeptWhenTheDataComes) {
    // Set before the lobby is entered, so that the reply to the first request for the levels is
    // the one that gets lost.
    Server().Inject({.kind = standin::Fault::Kind::Drop, .command = md::CMD_GET_USER_BATTLE_LEVEL_DATA});
    EnterLobby();
    const auto tab =
        UIManager::GetWindow(WindowModel::UIMainView)->GetPanel<MainBattlePanel>(PanelModel::MainBattlePanel);
    // Until the data comes the tab has no mode at all, so the tap below makes the first choice.
    ASSERT_EQ(tab->Mode(), LobbyLevelType::None);
    driver.Tap("toggleElite");
    driver.Advance(0.4f);
    // This second request is answered. Its data must fill in the level without putting the mode
    // back to normal.
    Launcher::GetUserBattleLevelDataReq();
    driver.Advance(0.2f);
    EXPECT_EQ(tab->Mode(), LobbyLevelType::Elite);
    EXPECT_EQ(driver.TextOf("textLevel"), "第9关");
}

// One row of the mode list test: the progress to log in with, and the names of the card nodes that
// must be on or off.
struct ModeListCase {
    int levelsPassed;
    std::vector<std::string> shown;
    std::vector<std::string> leftOut;
};

/// Each mode's card is in the list once its function has opened, and left out until then.
class ModeListTest : public ClientTest, public testing::WithParamInterface<ModeListCase> {};

TEST_P(ModeListTest, ListsTheModesThatHaveOpenedAndLeavesOutTheRest) {
    const ModeListCase& mode = GetParam();
    // The progress is set on the server's player on the way into the lobby, so the client's first
    // data already carries it.
    EnterLobby([&mode](standin::Player& player) { player.Role().set_battlelevel(mode.levelsPassed); });
    driver.Open(WindowModel::MainBattleModelSelectView);
    driver.Advance(0.5f);
    const auto content =
        UIManager::GetWindow(WindowModel::MainBattleModelSelectView)->Get("mScrollView/Viewport/Content");
    // ActiveSelf reads the card's own flag, whatever the state of the list around it.
    for (const std::string& card : mode.shown) EXPECT_TRUE(content->Get(card)->ActiveSelf()) << card;
    for (const std::string& card : mode.leftOut) EXPECT_FALSE(content->Get(card)->ActiveSelf()) << card;
}

// Five levels open four of the modes and eight open all nine, so the second row leaves nothing
// out.
INSTANTIATE_TEST_SUITE_P(ByLevelsPassed, ModeListTest,
                         testing::Values(ModeListCase{5,
                                                      {"ItemChallenge", "ItemArena", "ItemBackpackSyn", "ItemGoldRush"},
                                                      {"ItemWorldBoss", "ItemHeroTrial", "ItemWeaponTrial",
                                                       "itemCollectionTrial", "itemRuinsTrial"}},
                                         ModeListCase{8,
                                                      {"ItemChallenge", "ItemArena", "ItemWorldBoss", "ItemBackpackSyn",
                                                       "ItemGoldRush", "ItemHeroTrial", "ItemWeaponTrial",
                                                       "itemCollectionTrial", "itemRuinsTrial"},
                                                      {}}),
                         [](const testing::TestParamInfo<ModeListCase>& info) {
                             // Becomes part of the test's name, as in Passed5. Names must be
                             // unique and hold only letters, digits and underscores, so each row
                             // needs its own number of levels.
                             return "Passed" + std::to_string(info.param.levelsPassed);
                         });

// A card that needs a sign-up offers no way in while its standing is on its way: a go tapped then would enter a mode
// that the server has not signed the player up for.
TEST_F(BattleTabTest, ASignUpCardShowsNeitherButtonUntilItsStandingComes) {
    const struct {
        const char* card;
        int command;
    } cards[] = {{"ItemArena", md::CMD_GET_ARENA_DATA}, {"ItemWorldBoss", md::CMD_GET_WORLD_BOSS_DATA}};
    for (const auto& [card, command] : cards) {
        SCOPED_TRACE(card);
        // Holds back this card's own data for two seconds, which leaves time to look at the card
        // before its standing is known.
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = command, .seconds = 2});
        driver.Open(WindowModel::MainBattleModelSelectView);
        const auto shown = [&, card](const char* button) {
            return UIManager::GetWindow(WindowModel::MainBattleModelSelectView)
                ->Get(std::string("mScrollView/Viewport/Content/") + card + "/" + button)
                ->ActiveInHierarchy();
        };
        // Half a second opens the window and lies well within the delay.
        driver.Advance(0.5f);
        EXPECT_FALSE(shown("btnGo"));
        EXPECT_FALSE(shown("btnSignUp"));
        // Once the data has come the sign-up button appears, which also proves that the earlier
        // check did not pass on a card that never shows one.
        driver.WaitUntil("the standing", [&] { return shown("btnSignUp"); });
        EXPECT_FALSE(shown("btnGo")) << "the veteran has signed up for neither";
        // Closed after each card, so that the next round opens the window with its own delay
        // already in place.
        driver.Tap("Bot/btnClose");
        driver.WaitForClosed(WindowModel::MainBattleModelSelectView);
    }
}

}  // namespace
}  // namespace wk
