#include <algorithm>
#include <functional>

#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/enums/month_card.h"
#include "config/tables/episode_ab_text_config.h"
#include "config/tables/episode_config.h"
#include "config/tables/language_cn.h"
#include "config/tables/monster.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/handbook/lobby_monster_manager.h"
#include "lobby/launch/launch_ports.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/levels/lobby_challenge_manager.h"
#include "lobby/levels/lobby_change_power_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "standin/features/campaign.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;

/// The veteran has passed eight levels, the fifth last with three stars, and has three first-kill rewards to take.
class LevelsTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        Launcher::GetUserBattleLevelDataReq();
        monsters.GetMonsterRewardDataReq();
        driver.Advance(0.2f);
    }

    void RefuseNext(md::CMD command, int status = 600) {
        driver.ExpectError(fmt::format("refused with {}", status));
        Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = command, .status = status});
    }
    static int64_t Diamonds() { return ports::ItemCount(ToInt(EItemType::Diamond)); }
    /// Takes level 8's third chest with its reply garbled and the read of the progress after it refused `refusals`
    /// times, so that the chest is held for a read that failed.
    void TakeWhoseReadFails(int refusals) {
        Server().EditPlayer([](standin::Player& player) { standin::RecordLevel(player, 8, {.stars = 3}); });
        driver.ExpectError("TakeBattleLevelCompletedReward,  response 解析失败");
        driver.ExpectError("refused with 600");
        Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD});
        Server().Inject({.kind = standin::Fault::Kind::Refuse,
                         .command = md::CMD_GET_USER_BATTLE_LEVEL_DATA,
                         .times = refusals,
                         .status = 600});
        Launcher::TakeBattleLevelCompleteReward(8, 3);
        driver.Advance(0.5f);
    }
    /// Sends `first` with its reply cut, then takes level 8's first chest while the reconnect's login is on its way.
    /// The take is handled first, and the stored answer to `first`, resent after the login, with the level as it was
    /// before, comes last.
    void TakeWhileAReconnectsLoginIsOnItsWay(md::CMD cut, const std::function<void()>& first) {
        Server().EditPlayer([](standin::Player& player) { standin::RecordLevel(player, 8, {.stars = 3}); });
        for (const char* error : {"Socket Error", "onSocketError", "doReconnectSilence", "重连成功"}) {
            driver.ExpectError(error);
        }
        Server().Inject({.kind = standin::Fault::Kind::CutAfter, .command = cut});
        const int logins = Server().TimesHandled(md::CMD_LOGIN);
        first();
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_LOGIN, .seconds = 1});
        driver.WaitUntil("the reconnect's login", [&] { return Server().TimesHandled(md::CMD_LOGIN) > logins; });
        Launcher::TakeBattleLevelCompleteReward(8, 1);
        // The login's held answer, then the resend and its stored answer.
        driver.Advance(3);
    }
    LobbyMonsterManager& monsters = LobbyMonsterManager::Instance();
};

TEST_F(LevelsTest, KeepsTheProgressAndTakesAChest) {
    EXPECT_EQ(Launcher::GetPlayerAutoQuickBattleLevel(), 5);
    EXPECT_TRUE(Launcher::IsPassBattleLevel(8));
    EXPECT_FALSE(Launcher::IsPassBattleLevel(9));
    Launcher::TakeBattleLevelCompleteReward(8, 1);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(MapAt(Launcher::FindLevelData(8)->completerewardmap(), 1), md::REWARD_STATUS_RECEIVED);

    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::challenge_Kuangchao), 1);
    LobbyChallengeManager::Instance().GetViewChallengeBattleReq();
    Launcher::GetUserBattleLevelDataReq();
    driver.Advance(0.2f);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::challenge_Kuangchao), 0);
}

// A chest tapped again while its slow take is on its way is not sent again; one whose reply did not decode went
// through, and is not sent again until the progress read again shows it taken.
TEST_F(LevelsTest, AChestIsTakenOnceWhateverBecomesOfItsReply) {
    Server().Inject(
        {.kind = standin::Fault::Kind::Delay, .command = md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD, .seconds = 2});
    for (int tap = 0; tap < 2; ++tap) Launcher::TakeBattleLevelCompleteReward(8, 1);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD), 1);

    Server().EditPlayer([](standin::Player& player) { standin::RecordLevel(player, 8, {.stars = 3}); });
    driver.ExpectError("TakeBattleLevelCompletedReward,  response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD});
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_USER_BATTLE_LEVEL_DATA, .seconds = 1});
    Launcher::TakeBattleLevelCompleteReward(8, 2);
    driver.Advance(0.5f);
    Launcher::TakeBattleLevelCompleteReward(8, 2);
    driver.WaitUntil("the progress read again", [] {
        return MapAt(Launcher::FindLevelData(8)->completerewardmap(), 2) == md::REWARD_STATUS_RECEIVED;
    });
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD), 2);
}

// A chest held for a read of the progress that failed is let go at a return to login, so the next account can take it.
TEST_F(LevelsTest, AChestHeldForAFailedReadIsLetGoAtAReturnToLogin) {
    // Refused twice: a tap on the held chest reads the progress again too.
    TakeWhoseReadFails(2);
    Launcher::TakeBattleLevelCompleteReward(8, 3);
    driver.Advance(0.5f);
    ASSERT_EQ(Server().TimesHandled(md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD), 1);

    // Sent again, it is refused as taken: the run's end checks that the refusal came.
    EventDispatcher::Fire(kOnBackToLogIn);
    driver.ExpectError("奖励已领取");
    Launcher::TakeBattleLevelCompleteReward(8, 3);
    driver.Advance(0.5f);
}

// A chest held for a read of the progress that failed asks for it again when tapped, rather than do nothing.
TEST_F(LevelsTest, AChestHeldForAFailedReadReadsTheProgressWhenTapped) {
    TakeWhoseReadFails(1);
    Launcher::TakeBattleLevelCompleteReward(8, 3);
    driver.WaitUntil("the progress read again", [] {
        return MapAt(Launcher::FindLevelData(8)->completerewardmap(), 3) == md::REWARD_STATUS_RECEIVED;
    });
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD), 1);
}

TEST_F(LevelsTest, AChestTakenStaysTakenWhenAnOlderRecordComesLast) {
    TakeWhileAReconnectsLoginIsOnItsWay(md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD,
                                        [] { Launcher::TakeBattleLevelCompleteReward(8, 2); });
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD), 2);
    for (const int stars : {1, 2}) {
        EXPECT_EQ(MapAt(Launcher::FindLevelData(8)->completerewardmap(), stars), md::REWARD_STATUS_RECEIVED) << stars;
    }
}

TEST_F(LevelsTest, AChestTakenStaysTakenWhenAnOlderProgressComesLast) {
    TakeWhileAReconnectsLoginIsOnItsWay(md::CMD_GET_USER_BATTLE_LEVEL_DATA, &Launcher::GetUserBattleLevelDataReq);
    EXPECT_EQ(MapAt(Launcher::FindLevelData(8)->completerewardmap(), 1), md::REWARD_STATUS_RECEIVED);
}

TEST_F(LevelsTest, TheSkipCheckTellsAShortageFromOtherFailures) {
    for (const auto& [status, enough] : {std::pair<int, bool>{Configs::ERROR_CODE_BATTLE_LEVEL_ENERY_NO_ENOUGH, false},
                                         {600, true},
                                         {Configs::ERROR_CODE_INSTANCE_TICKET_NOT_ENOGU, false}}) {
        RefuseNext(md::CMD_CAN_END_BATTLE_LEVEL_BY_USE_MONTH_CARD, status);
        EXPECT_FALSE(driver.Await(Launcher::CanEndBattleLevelByUseMonthCardReq(1, md::BATTLE_LEVEL_TYPE_SIMPLE)));
        EXPECT_EQ(Launcher::monthCardSkipBattleEnergyEnough, enough) << status;
    }
    EXPECT_TRUE(driver.Await(Launcher::CanEndBattleLevelByUseMonthCardReq(1, md::BATTLE_LEVEL_TYPE_SIMPLE)));
}

TEST_F(LevelsTest, TheRatesAreThoseOfTheCurrentCompetitionAndTheServerConfirmsTheChoice) {
    LobbyChangePowerManager& power = LobbyChangePowerManager::Instance();
    for (const int ratio : {2, 5}) {
        ports::CompetitionEnergyRates.Bind([ratio] { return Configs::Array<Configs::Array<int>>{{ratio, 9999}}; });
        EXPECT_EQ(power.GetItemListData().at(0).ratio, ratio);
    }
    EXPECT_TRUE(power.GetItemListData().at(0).GetIsGrey());
    power.SetNowPowerRatio(3);
    RefuseNext(md::CMD_SELECT_ENERGY_RATE);
    driver.Await(power.SendToSelectPowerRate(5));
    EXPECT_EQ(power.GetNowPowerRatio(), 3);
    driver.Await(power.SendToSelectPowerRate(1));
    EXPECT_EQ(power.GetNowPowerRatio(), 1);
}

TEST_F(LevelsTest, AFirstKillIsReportedAtMostOnceASecondUntilItIsConfirmed) {
    constexpr int kNeverKilled = 3003;
    const auto killFor = [&](int frames) {
        for (int i = 0; i < frames; ++i, driver.Step()) monsters.CheckReportFirstKill(kNeverKilled);
    };
    RefuseNext(md::CMD_REPORT_MONSTER_FIRST_KILL);
    killFor(25);
    EXPECT_FALSE(monsters.IsUnlocked(kNeverKilled));
    killFor(90);
    EXPECT_TRUE(monsters.HasRewardCanGet(kNeverKilled));
    EXPECT_EQ(Server().TimesHandled(md::CMD_REPORT_MONSTER_FIRST_KILL), 1);
}

// A take of all whose reply did not decode went through: the records read again leave nothing offered.
TEST_F(LevelsTest, TheHandbookOffersNoRewardAgainAfterATakeWhoseReplyDidNotDecode) {
    const auto offered = [] { return !drive::FindTargets("1006/btnCanGetReward").empty(); };
    driver.Open(WindowModel::MonsterHandbookView);
    ASSERT_TRUE(offered());
    driver.ExpectError("TakeMonsterReward response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_TAKE_MONSTER_REWARD});
    driver.Tap("btnGetAll");
    driver.WaitUntil("the records read again", [&] { return !offered(); });
}

TEST_F(LevelsTest, TheHandbookPaysEachRewardOnceAndDescribesOnlyWhatWasKilled) {
    const auto prize = [](int id) { return Configs::Monster().At(id).UnlockReward[0][1]; };
    const int64_t diamonds = Diamonds();
    const auto closeRewards = [&] {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
    };
    driver.Open(WindowModel::MonsterHandbookView);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::militarybase_monster_btn), 1);
    driver.Tap("1006/btnCanGetReward");
    closeRewards();
    EXPECT_EQ(Diamonds(), diamonds + prize(1006));
    driver.Tap("btnGetAll");
    closeRewards();
    EXPECT_EQ(Diamonds(), diamonds + prize(1006) + prize(1007) + prize(3001));
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::militarybase_monster_btn), 0);

    driver.Tap("1001");
    driver.WaitFor(WindowModel::MonsterDescTipView);
    driver.TapAt({540, 1170});
    EXPECT_TRUE(driver.Shows(Configs::Monster().At(1001).Desc));
    driver.TapAt({540, 200});
    driver.WaitForClosed(WindowModel::MonsterDescTipView);
    driver.Tap("toggleSpecial");
    driver.Tap("3003");
    driver.WaitFor(WindowModel::MonsterRewardTipView);
}

TEST_F(LevelsTest, TakingAllCountsAKindThatNoTabLists) {
    // Of the three kinds with a reward, one is listed in no tab and the other two are not shown at all.
    const auto row = [](int id, int isShow) {
        Configs::MonsterItem changed = Configs::Monster().At(id);
        changed.IsShow = isShow;
        return changed;
    };
    const SwappedRows hidden(Configs::Monster(), {row(1006, -1), row(1007, 0), row(3001, 0)});
    driver.Open(WindowModel::MonsterHandbookView);
    driver.Advance(0.3f);
    const auto shown = [&](std::string_view name) {
        return std::ranges::any_of(driver.Visible(), [&](const Ref<Node>& node) { return node->Name() == name; });
    };
    EXPECT_TRUE(shown("btnGetAll"));
    EXPECT_FALSE(shown("btnGetAllGray"));
}

TEST_F(LevelsTest, LevelInformationShowsOnlyBonusesOfTwoPercentOrMore) {
    AddRows(Configs::EpisodeConfig(),
            {{.ID = 99, .EnemyHp = 102, .EnemyDamage = 101, .MonsterInfo = {0, 1001, 1003, 1005}}});
    driver.Open(WindowModel::LevelInfoView, {99});
    EXPECT_TRUE(driver.Shows("关卡信息"));
    EXPECT_FALSE(driver.Shows("第99关"));
    EXPECT_TRUE(driver.Shows("敌人血量增加2%"));
    EXPECT_FALSE(driver.Shows("敌人攻击力"));
    // The tips of the monsters that have one, each on a line of its own.
    const auto tip = [](int monster) {
        return Configs::Language_CN().At(Configs::Monster().At(monster).MonsterTips).Text;
    };
    EXPECT_EQ(driver.TextOf("desc2"), "\n" + tip(1003) + "\n" + tip(1005));
}

TEST_F(LevelsTest, LevelInformationShowsTheVariantThatTheTestedPlayerWillFight) {
    AddRows(Configs::EpisodeConfig(),
            {{.ID = 99, .EnemyHp = 100, .MonsterInfo = {1001}, .RewardInfo = {{ToInt(EItemType::Coin), 7}}}});
    AddRows(Configs::EpisodeABTextConfig(), {{.ID = 99, .EnemyHp = 150, .MonsterInfo = {1002}}});
    struct Case {
        std::vector<int> tests;
        bool isHarder;
        int monster;
    };
    for (const Case& test : {Case{{}, false, 1001}, Case{{201}, true, 1001}, Case{{401}, true, 1002}}) {
        SCOPED_TRACE(testing::PrintToString(test.tests));
        JoinAbTests(test.tests);
        driver.Open(WindowModel::LevelInfoView, {99});
        EXPECT_EQ(driver.Shows("敌人血量增加50%"), test.isHarder);
        std::vector<std::string> monsters;
        for (const Ref<Node>& cell : driver.Find("monsterScrollView")->Children()) {
            if (cell->ActiveInHierarchy()) monsters.push_back(cell->Name());
        }
        EXPECT_EQ(monsters, std::vector<std::string>{std::to_string(test.monster)});
        EXPECT_TRUE(driver.Shows("7"));
        driver.Tap("btnClose");
        driver.WaitForClosed(WindowModel::LevelInfoView);
    }
}

TEST_F(LevelsTest, LevelInformationAsksForTheRankingEvenWhenTheLevelHasNoRow) {
    const int asked = Server().TimesHandled(md::CMD_GET_LEADER_BOARD_DATA);
    driver.ExpectError("EpisodeConfig");
    driver.Open(WindowModel::LevelInfoView, {98765});
    driver.Advance(1);
    EXPECT_GT(Server().TimesHandled(md::CMD_GET_LEADER_BOARD_DATA), asked);
}

TEST_F(LevelsTest, TheFailHelpStartsTheBattleOnlyAfterAnAcceptedChoiceOrADecline) {
    int starts = 0;
    const auto offer = driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_SKILL_TRIAL_INFO>());
    const Args args{*offer, Action([&starts] { ++starts; })};
    const int64_t diamonds = Diamonds();
    driver.Open(WindowModel::LevelFailHelpPopView, args);
    RefuseNext(md::CMD_SELECT_SKILL_TRIAL);
    driver.Tap("btnINeedAll");
    EXPECT_EQ(starts, 0);
    driver.Advance(1);
    driver.Tap("btnINeedAll");
    driver.WaitForClosed(WindowModel::LevelFailHelpPopView);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Diamonds(), diamonds - offer->allcostprice(0).quantity());

    driver.Open(WindowModel::LevelFailHelpPopView, args);
    driver.Tap("btnCancle");
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(Server().TimesHandled(md::CMD_SELECT_SKILL_TRIAL), 2);
}

TEST_F(LevelsTest, AWatchedAdvertTakesOneSkillAndStartsTheBattleWithTheOfferLeftOpen) {
    // With the card that spares the adverts, each one counts as watched at once.
    ports::HasMonthCard.Bind([](int card) { return card == Configs::MONTH_CARD_AD; });
    int starts = 0;
    const auto offer = driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_SKILL_TRIAL_INFO>());
    const int64_t diamonds = Diamonds();
    driver.Open(WindowModel::LevelFailHelpPopView, {*offer, Action([&starts] { ++starts; })});
    RefuseNext(md::CMD_SELECT_SKILL_TRIAL);
    driver.Tap("btnAD");
    driver.Advance(0.2f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(Server().TimesHandled(md::CMD_SELECT_SKILL_TRIAL), 0);

    driver.Tap("btnAD");
    driver.Advance(0.2f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_SELECT_SKILL_TRIAL), 1);
    EXPECT_TRUE(driver.IsOpen(WindowModel::LevelFailHelpPopView));
    EXPECT_EQ(Diamonds(), diamonds) << "one skill costs an advert, not the price";
}

class MonsterRecordsTest : public ClientTest {
protected:
    static constexpr int kKilled = 1006;

    /// In the lobby, with a kind killed for the first time and the next take's reply garbled.
    LobbyMonsterManager& KilledWithATakeToGarble(int id) {
        EnterLobby();
        LobbyMonsterManager& monsters = LobbyMonsterManager::Instance();
        monsters.ReportMonsterFirstKill(id);
        driver.Advance(0.2f);
        driver.ExpectError("TakeMonsterReward response 解析失败");
        Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_TAKE_MONSTER_REWARD});
        return monsters;
    }
};

TEST_F(MonsterRecordsTest, ATakeReplyBeforeAnyRecordsStillPutsTheDotOut) {
    // The records never came, and a stale dot is lit.
    driver.ExpectError("refused with 600");
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_MONSTER_REWARD_DATA, .status = 600});
    EnterLobby();
    RedDotManager::setRedDotCount(RedDotID::militarybase_monster_btn, 1);
    LobbyMonsterManager::Instance().TakeMonsterRewardReq(LobbyMonsterManager::kAllMonsters);
    driver.WaitUntil("the reply", [this] { return Server().TimesHandled(md::CMD_TAKE_MONSTER_REWARD) == 1; });
    driver.Advance(0.2f);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::militarybase_monster_btn), 0);
}

TEST_F(MonsterRecordsTest, NoTakeIsSentWhileAnotherIsOnItsWay) {
    constexpr int kFirst = 1006;
    constexpr int kSecond = 3003;
    EnterLobby();
    LobbyMonsterManager& monsters = LobbyMonsterManager::Instance();
    for (const int id : {kFirst, kSecond}) monsters.ReportMonsterFirstKill(id);
    driver.Advance(0.2f);
    driver.ExpectError("TakeMonsterReward refused with 600");
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_TAKE_MONSTER_REWARD});
    monsters.TakeMonsterRewardReq(kFirst);
    driver.Advance(0.2f);

    // The refused take is over, so the next goes; while its slow reply is on its way, a take of one kind it covers
    // is not sent.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TAKE_MONSTER_REWARD, .seconds = 2});
    monsters.TakeMonsterRewardReq(LobbyMonsterManager::kAllMonsters);
    driver.Advance(0.2f);
    monsters.TakeMonsterRewardReq(kSecond);
    driver.WaitUntil("the reply", [&] { return monsters.CheckRewardStatus(kSecond, md::REWARD_STATUS_RECEIVED); });
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_MONSTER_REWARD), 1);
    EXPECT_TRUE(monsters.CheckRewardStatus(kFirst, md::REWARD_STATUS_RECEIVED));
}

// A read of the records that failed is sent again after a wait, rather than at the next return to the lobby.
TEST_F(MonsterRecordsTest, ARecordsReadThatFailedIsSentAgainAfterAWait) {
    EnterLobby();
    const int reads = Server().TimesHandled(md::CMD_GET_MONSTER_REWARD_DATA);
    driver.ExpectError("GetMonsterRewardData refused with 600");
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_MONSTER_REWARD_DATA, .status = 600});
    LobbyMonsterManager::Instance().GetMonsterRewardDataReq();
    driver.WaitUntil("the read sent again",
                     [&] { return Server().TimesHandled(md::CMD_GET_MONSTER_REWARD_DATA) == reads + 1; });
}

// A take whose reply did not decode went through: the records are read again, so none is offered twice.
TEST_F(MonsterRecordsTest, ATakeWithoutAReplyThatDecodedReadsTheRecordsAgain) {
    LobbyMonsterManager& monsters = KilledWithATakeToGarble(kKilled);
    monsters.TakeMonsterRewardReq(LobbyMonsterManager::kAllMonsters);
    driver.WaitUntil("the records read again",
                     [&] { return monsters.CheckRewardStatus(kKilled, md::REWARD_STATUS_RECEIVED); });
}

// Where the read after it fails too, the records still offer what the take took: the next tap reads them again.
TEST_F(MonsterRecordsTest, ATakeTappedWhileTheRecordsAreInDoubtReadsThemRatherThanTakeAgain) {
    LobbyMonsterManager& monsters = KilledWithATakeToGarble(kKilled);
    driver.ExpectError("GetMonsterRewardData response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_GET_MONSTER_REWARD_DATA});
    monsters.TakeMonsterRewardReq(kKilled);
    driver.Advance(0.5f);
    EXPECT_TRUE(monsters.HasRewardCanGet(kKilled));
    monsters.TakeMonsterRewardReq(LobbyMonsterManager::kAllMonsters);
    driver.WaitUntil("the records read again",
                     [&] { return monsters.CheckRewardStatus(kKilled, md::REWARD_STATUS_RECEIVED); });
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_MONSTER_REWARD), 1);
}

}  // namespace
}  // namespace wk
