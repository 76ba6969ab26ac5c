#include <gmock/gmock.h>

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/lobby_month_card_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/month_card.h"
#include "config/enums/shop_type.h"
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/set_skill_type.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/image.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/ruins/lobby_ruins_trial_manager.h"
#include "standin/features/instance_battles.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// The level in the reply is the highest floor cleared, so the floor to challenge is one above it.
md::GameDataCoin Climbed(int floors) {
    md::GameDataCoin data;
    data.set_level(floors);
    data.set_ticketlimit(10);
    return data;
}

std::vector<int> FloorsOf(const LobbyRuinsTrialManager::FloorRows& rows) {
    std::vector<int> floors;
    for (const auto* row : rows) floors.push_back(row->ID);
    return floors;
}

TEST(RuinsManager, TheColumnHoldsFiveFloorsAroundTheCurrentOneAndFourAtTheTop) {
    LobbyRuinsTrialManager& ruins = LobbyRuinsTrialManager::Instance();
    ruins.Init();
    // The cases below rest on a tower of 20 floors; a table of another height should stop here and
    // not fail in each of them.
    ASSERT_EQ(ruins.MaxLevel(), 20);
    // The column starts at the last floor cleared, one below the current one: 5 cleared gives 5 to
    // 9. Near the top it does not shrink further: 18 cleared still gives 17 to 20.
    const std::pair<int, std::vector<int>> cases[] = {
        {18, {17, 18, 19, 20}}, {16, {16, 17, 18, 19, 20}}, {1, {1, 2, 3, 4, 5}}, {5, {5, 6, 7, 8, 9}}};
    for (const auto& [climbed, floors] : cases) {
        ruins.data = Climbed(climbed);
        EXPECT_EQ(FloorsOf(ruins.GetRuinsDungeonCfg(false)), floors) << "current floor " << climbed + 1;
    }
    ruins.data = Climbed(5);
    // With true the column is the one before the last win: after 5 floors it starts at 4 where it
    // would start at 5.
    EXPECT_EQ(FloorsOf(ruins.GetRuinsDungeonCfg(true)), (std::vector<int>{4, 5, 6, 7, 8})) << "before the climb";
    // The singleton outlives the case, and other cases take data being set as a sign that a reply
    // came.
    ruins.data.reset();
}

TEST(RuinsManager, AFloorsBonusesSplitIntoAttributesAndAbilitiesAndShortRowsAreSkipped) {
    // The first number of a link decides where a bonus goes: 4 leads to an attribute, 2 to an
    // ability row. 9003 has one value fewer than 9002, and 9004 is too short to make a row.
    AddRows(Configs::SetSkillType(), {{.SkillType = 9001, .LinkSkillAttributeID = {{4, 2, 0}}},
                                      {.SkillType = 9002, .LinkSkillAttributeID = {{2, 112, 1007, 0, 5}}},
                                      {.SkillType = 9003, .LinkSkillAttributeID = {{2, 109, 1007, 0}}},
                                      {.SkillType = 9004, .LinkSkillAttributeID = {{2, 101}}}});
    // A floor of the tower's own, so that the tower keeps its height for the tests after this one.
    Configs::RuinsDungeonConfigItem floor = Configs::RuinsDungeonConfig().At(1);
    // 9001 comes twice, so its values add up: 0.1 + 0.05 = 0.15 for ice. The last two entries are
    // the odd ones: 9002 without a value, and 8888, for which no skill row is added.
    floor.EpisodeBuff = {{9001, 0.1f}, {9001, 0.05f}, {9002, 0.2f}, {9003, 0.3f}, {9004, 0.4f}, {9002}, {8888, 1}};
    // Keeps the changed floor in the table until the case ends, as the lookups below read the
    // table.
    const SwappedRows changed(Configs::RuinsDungeonConfig(), {floor});

    const auto attributes = LobbyRuinsTrialManager::GetNowRuinsAttriBuff(1);
    EXPECT_FLOAT_EQ(attributes.at(AttackAttr::Ice), 0.15f);
    EXPECT_FLOAT_EQ(attributes.at(AttackAttr::Fire), 0) << "every attribute has its entry";
    const ConditionRows abilities = LobbyRuinsTrialManager::GetRuinsLevelAbilityBuff(1);
    ASSERT_EQ(abilities.size(), 2u) << "the link with two values and the row without a value are skipped";
    // The fifth value of the link, 5, becomes the fourth of the row, and the floor's 0.2 comes
    // last. The link's own fourth value is passed over.
    EXPECT_EQ(abilities[0], (ConditionRow{10002, 112, 1007, 5, 0.2f}));
    EXPECT_EQ(abilities[1], (ConditionRow{10002, 109, 1007, 0, 0.3f})) << "a link of four values has no fifth";
    EXPECT_TRUE(LobbyRuinsTrialManager::GetRuinsLevelAbilityBuff(404).empty());
    // A floor that the table lacks still gives a full map of zeros, so a lookup by attribute does
    // not throw.
    EXPECT_FLOAT_EQ(LobbyRuinsTrialManager::GetNowRuinsAttriBuff(404).at(AttackAttr::Ice), 0);
}

TEST(RuinsData, TheOpenPacksAreSortedAndAPackLeftOutIsStillKnown) {
    RuinsLimitePackData packs;
    md::GetLimitGiftPackRsp reply;
    // End times run against the ids, so the two orders can be told apart: by id the packs read 10,
    // 20, 30, by end time they would read 30, 20, 10. The latest end, 300, belongs to the first
    // pack in the list.
    for (const auto [id, end] : {std::pair{30, 100}, {10, 300}, {20, 200}}) {
        auto& entry = *reply.add_limitpackmap();
        entry.set_key(id);
        entry.mutable_value()->set_id(id);
        entry.mutable_value()->set_endtime(end);
    }
    packs.UpdateDataWithSrvInfo(&reply);
    std::vector<int> open;
    for (const auto& pack : packs.GetAllOpenedLimitePackDataList()) open.push_back(pack->GiftId());
    EXPECT_EQ(open, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(packs.GetLastlyEndTime(), 300);

    // An empty reply closes the packs but does not forget them: pack 20 can still be looked up and
    // keeps its end time of 200, while the list and the latest end start over.
    packs.UpdateDataWithSrvInfo(&md::GetLimitGiftPackRsp::default_instance());
    EXPECT_FALSE(packs.IsHadPackOpened());
    EXPECT_EQ(packs.GetLastlyEndTime(), 0);
    ASSERT_NE(packs.GetRuinsLimitePackItemDataById(20), nullptr);
    EXPECT_EQ(packs.GetRuinsLimitePackItemDataById(20)->EndTime, 200);
}

using RuinsTest = LobbyTest;

/// Two floor packs, on offer from the first clear of floors 3 and 8.
constexpr int kFirstPack = 122801, kSecondPack = 122802, kSecondPackFloor = 8;

/// How many of the five progress steps are lit.
int LitSteps(const Ref<Node>& window) {
    int lit = 0;
    for (int step = 1; step <= 5; ++step) {
        const Color color =
            window->Get("Win/progressRewardNode/progress/progressImg" + std::to_string(step))->Get<Image>()->color;
        lit += color != Color{0, 0, 0, 1};
    }
    return lit;
}

TEST_F(RuinsTest, TheStepsCountTheFloorsOfTheCurrentGroupOfFive) {
    // Floors are only ever added, so the cases climb.
    for (const auto [climbed, lit] : {std::pair{0, 0}, {5, 5}, {6, 1}, {20, 5}}) {
        // The steps show the place within a group of five, and a full group stays lit until the
        // next floor is cleared: 5 gives 5, 6 gives 1, 20 gives 5 again. 0 is the one count that
        // lights nothing.
        Server().EditPlayer([climbed](standin::Player& player) {
            standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, climbed, 3);
        });
        const Ref<Node> window = driver.Open(WindowModel::RuinsMainView);
        driver.WaitUntil("the floors", [] { return LobbyRuinsTrialManager::Instance().data.has_value(); });
        driver.WaitUntil("the steps", [&] { return LitSteps(window) == lit; });
        UIManager::CloseWindow(WindowModel::RuinsMainView);
        // Without this the next round's wait for the floors would end at once on the old data.
        LobbyRuinsTrialManager::Instance().data.reset();
    }
}

TEST_F(RuinsTest, AWinStartedHereClimbsTheColumnOneFloorAfterHalfASecond) {
    Server().EditPlayer(
        [](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, 5, 3); });
    // Marks floor 5 as the one just challenged. As the server has it cleared, the window first
    // shows the column from before the win, 4 to 8, and then moves on to 5 to 9.
    LobbyRuinsTrialManager::Instance().SetLastChallengeLevel(5);
    driver.Open(WindowModel::RuinsMainView);
    driver.WaitForText("第4层废墟");
    EXPECT_FALSE(driver.Shows("第9层废墟")) << "the floors before the climb";
    // Longer than the half second before the climb, which leaves time for the movement itself.
    driver.Advance(1.5f);
    EXPECT_TRUE(driver.Shows("第9层废墟"));
    EXPECT_FALSE(driver.Shows("第4层废墟"));
    EXPECT_EQ(LobbyRuinsTrialManager::Instance().GetLastChallengeLevel(), 0) << "the climb is shown once";
}

TEST_F(RuinsTest, AFloorWithoutATicketCountStillSellsTickets) {
    auto floor = Configs::RuinsDungeonConfig().At(1);
    // Keeps just the first number of the cost, so the ticket count is missing. The add button must
    // still find out which item to sell.
    floor.Consumption = {floor.Consumption[0]};
    const SwappedRows shortCost(Configs::RuinsDungeonConfig(), {floor});
    driver.Open(WindowModel::RuinsMainView);
    driver.WaitForText("第1层废墟");
    driver.Tap("PropItemBar/addBtn");
    driver.WaitFor(WindowModel::ShopQuickBuyPopView);
}

TEST_F(RuinsTest, TheBoardCountsDownToItsWeeklySettlement) {
    driver.Open(WindowModel::RuinsRankView);
    // Worked out again at each look, since both the text and the time left move on while waiting.
    const auto expected = [this] {
        const int64_t left = Server().GetClock().NextMonday() - ports::ServerTime();
        return "剩余时间：" + TimeUtils::FormatSecondToDDHHMMSSS(static_cast<int32_t>(left));
    };
    driver.WaitUntil("the countdown", [&] { return driver.TextOf("RuinsRankPanel/timeText") == expected(); });
}

TEST_F(RuinsTest, APassTabIsDottedWhileItsPassHoldsARewardToClaim) {
    // Seven floors are enough for the first pass to hold a reward not yet claimed.
    Server().EditPlayer(
        [](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, 7, 3); });
    driver.Open(WindowModel::RuinsBattlePassView);
    const auto dotted = [this] { return driver.Find("RuinsBattlePassTab")->Get("RedDotItem")->ActiveSelf(); };
    driver.WaitUntil("the first pass's dot", dotted);
    driver.Tap("btnGetAll");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The dot is looked at once the reward window is out of the way.
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the dot to go out", [&] { return !dotted(); });
}

TEST_F(RuinsTest, ATabShowsItsPassFromTheDataHeld) {
    driver.Open(WindowModel::RuinsBattlePassView);
    const BattlePassData& passes = BattlePassManager::Instance().PassData();
    // Waits for the second pass's data and for its tab, so that the requests made on opening are
    // over before the count is taken.
    driver.WaitUntil("both passes", [&] { return passes.GetSinglePassData(102) && driver.Shows("废墟远征战令"); });
    const int asked = Server().TimesHandled(md::CMD_GET_BATTLE_PASS_DATA);
    driver.Tap("废墟远征战令");
    EXPECT_EQ(driver.TextOf("Win/titleBg/textTitle"), passes.GetSinglePassData(102)->GetBattlePassName());
    // A request sent by the tap would need a moment to be handled; without the pause the count
    // could look unchanged too early.
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_BATTLE_PASS_DATA), asked);
}

TEST_F(RuinsTest, OpeningThePassesAsksForEveryRuinsPassAndTheShownOneAgain) {
    const auto passes =
        LobbyRuinsTrialManager::GetBattlePassTypeByEntranceID(LobbyRuinsTrialManager::battlePassEntranceID);
    ASSERT_GE(passes.size(), 2u);
    // Lets requests still under way from entering the lobby finish, as they would otherwise be
    // counted for the window.
    driver.Advance(1.f);
    const int before = Server().TimesHandled(md::CMD_GET_BATTLE_PASS_DATA);
    driver.Open(WindowModel::RuinsBattlePassView);
    // One request for each pass behind the entrance, and one more for the pass on show: two passes
    // make three.
    const int expected = before + static_cast<int>(passes.size()) + 1;
    driver.WaitUntil("every pass", [&] { return Server().TimesHandled(md::CMD_GET_BATTLE_PASS_DATA) >= expected; });
}

TEST_F(RuinsTest, OnlyTheCurrentFloorChallengesAndATopClimberIsToldSo) {
    Server().EditPlayer(
        [](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, 3, 3); });
    driver.Open(WindowModel::RuinsMainView);
    driver.WaitForText("第4层废墟");
    // With three floors cleared, floor 4 is the one to challenge. Floor 5 lies ahead and floor 3
    // behind, and each tap gives its own message.
    driver.Tap("第5层废墟");
    EXPECT_TRUE(driver.Shows("您还未解锁该层废墟，快去挑战前面的关卡吧！"));
    driver.Tap("第3层废墟");
    EXPECT_TRUE(driver.Shows("您已经挑战过该层废墟，快去挑战后面的关卡吧！"));

    UIManager::CloseWindow(WindowModel::RuinsMainView);
    Server().EditPlayer(
        [](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, 20, 3); });
    driver.Open(WindowModel::RuinsMainView);
    // At the top there is no next floor: the column ends at 20 and the challenge button is the
    // grey one.
    driver.WaitForText("第20层废墟");
    driver.Tap("btnChallengeGrey");
    EXPECT_TRUE(driver.Shows("恭喜您已通关所有关卡，请期待后续更新！"));
}

TEST_F(RuinsTest, ReachingTheTopRangeShowsEachFloorOnceUnderTheSummit) {
    const auto climb = [this](int floors) {
        Server().EditPlayer([floors](standin::Player& player) {
            standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, floors, 3);
        });
    };
    climb(15);
    // Fifteen floors cleared show 15 to 19. The climb to 17 changes the column to 17 to 20 while
    // the window stays open.
    driver.Open(WindowModel::RuinsMainView);
    driver.WaitForText("第19层废墟");
    climb(17);
    // Asks for the floors again, as the server's edit alone does not reach the open window.
    LobbyRuinsTrialManager::Instance().GetDataReq();
    driver.WaitForText("第20层是废墟的最高层");
    for (int floor = 17; floor <= 20; ++floor) {
        // Floors 17 to 19 are in both columns, so a row left over from the first one would show up
        // here as a second match.
        EXPECT_EQ(drive::FindTargets(Format("第{0}层废墟", floor)).size(), 1u) << floor;
    }
    EXPECT_FALSE(driver.Shows("第16层废墟"));
}

using RuinsClimberTest = ClientTest;

TEST_F(RuinsClimberTest, TheDailyGiftIsSizedByTheHighestFloorAndTakenOnceADay) {
    // The gift is sized at the day's first look, which the lobby takes at login.
    EnterLobby([](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, 7, 3); });
    driver.Open(WindowModel::RuinsDailyPackView);
    driver.WaitForText("您达到7层废墟，每日可领取这些奖励!");
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Ruins_DailyReward), 1);
    // The first entry of the rewards gives an item id and then its count.
    const auto& daily = Configs::RuinsDungeonConfig().At(7).DaliyRewards;
    int before = 0;
    // The edit changes nothing here; it is the way to read the item count that the server holds.
    Server().EditPlayer([&](standin::Player& player) { before = player.Count(daily[0][0]); });
    driver.Tap("recieveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The count is compared on the server, so the gift was really granted there and not just drawn
    // in the reward window.
    Server().EditPlayer([&](standin::Player& player) { EXPECT_EQ(player.Count(daily[0][0]), before + daily[0][1]); });
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Ruins_DailyReward), 0);
    EXPECT_TRUE(LobbyRuinsTrialManager::Instance().DailyGiftData().IsDailyGiftReceived);
}

// The claim tapped again before its slow reply came is not sent again, where it would be refused as taken already.
TEST_F(RuinsClimberTest, TheDailyGiftClaimedTwiceBeforeItsReplyIsClaimedOnce) {
    EnterLobby([](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, 7, 3); });
    auto& ruins = LobbyRuinsTrialManager::Instance();
    // The gift's data has to be there before it can be claimed, and the claims below must not wait
    // for it.
    ASSERT_TRUE(driver.Await(ruins.ReqGetDailyGiftData(md::InstanceTypeRuinsSystem)));
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_DAILY_GIFT_REWARD, .seconds = 1});
    // Started but not awaited, so the first claim is still under way when the second is made.
    Task<bool> first = ruins.ReqGetDailyGiftReward(md::InstanceTypeRuinsSystem);
    // The second claim gives false without a request of its own; the first still succeeds once its
    // slow reply comes.
    EXPECT_FALSE(driver.Await(ruins.ReqGetDailyGiftReward(md::InstanceTypeRuinsSystem)));
    EXPECT_TRUE(driver.Await(std::move(first)));
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_DAILY_GIFT_REWARD), 1);
}

TEST_F(RuinsClimberTest, BeforeTheFirstFloorNoDailyGiftIsOfferedAndAFloorPassedThatDayBringsIt) {
    EnterLobby();
    driver.Open(WindowModel::RuinsDailyPackView);
    driver.WaitForText("您达到0层废墟，每日可领取这些奖励!");
    EXPECT_TRUE(drive::FindTargets("recieveBtn").empty());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Ruins_DailyReward), 0);
    UIManager::CloseWindow(WindowModel::RuinsDailyPackView);
    // The first win comes on the same day, after the gift was already looked at with 0 floors.
    // Opening the window again must size it anew for floor 1 and not keep the empty gift until
    // tomorrow.
    Server().EditPlayer(
        [](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, 1, 3); });
    driver.Open(WindowModel::RuinsDailyPackView);
    driver.WaitForText("您达到1层废墟，每日可领取这些奖励!");
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Ruins_DailyReward), 1);
    driver.Tap("recieveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
}

TEST_F(RuinsClimberTest, TheDailyGiftComesAgainAtMidnight) {
    EnterLobby([](standin::Player& player) { standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, 7, 3); });
    driver.Open(WindowModel::RuinsDailyPackView);
    driver.WaitForText("您达到7层废墟，每日可领取这些奖励!");
    driver.Tap("recieveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The dot must be out before midnight, or its return below would show nothing.
    ASSERT_EQ(RedDotManager::getRedDotCount(RedDotID::Ruins_DailyReward), 0);
    PassMidnight();
    // Nothing is tapped or opened here: the dot has to come back on its own once the day has
    // changed.
    driver.WaitUntil("the day's gift", [] { return RedDotManager::getRedDotCount(RedDotID::Ruins_DailyReward) == 1; });
    EXPECT_FALSE(LobbyRuinsTrialManager::Instance().DailyGiftData().IsDailyGiftReceived);
}

TEST_F(RuinsTest, AReturnToLoginForgetsTheAccountButKeepsTheSameDataObjects) {
    LobbyRuinsTrialManager& ruins = LobbyRuinsTrialManager::Instance();
    driver.Open(WindowModel::RuinsDailyPackView);
    driver.WaitUntil("the gift", [&ruins] { return ruins.DailyGiftData().m_SrvInfo.has_value(); });
    ruins.GetDataReq();
    driver.WaitUntil("the floors", [&ruins] { return ruins.data.has_value(); });
    // Sets the viewed mark, so that its loss at the return to login can be seen.
    ruins.SetViewedEnter();
    // Taken before the reset. The object has to be cleared in place, not replaced, so that a
    // pointer like this one stays valid and reads the cleared state.
    const RuinsDailyGiftData* gift = &ruins.DailyGiftData();

    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(ruins.data);
    EXPECT_FALSE(ruins.viewedRedDot);
    EXPECT_FALSE(ruins.m_IsFirstReqDailyRewardInfo) << "the next account asks for its own gift";
    EXPECT_FALSE(gift->m_SrvInfo);
    EXPECT_EQ(&ruins.DailyGiftData(), gift);
}

TEST_F(RuinsTest, ThePrivilegeCardIsBoughtForItsPriceAndItsDailyRewardClaimedOnce) {
    // The same object is watched from the price to the claim, so replies must update it and not
    // swap it for another.
    const MonthCardItemData* card = LobbyMonthCardManager::Instance().GetMonthCardData(Configs::MONTH_CARD_RUIN);
    ASSERT_NE(card, nullptr);
    driver.Open(WindowModel::RuinsCardBuyView);
    // The price is null until its reply has come, and buying needs it.
    driver.WaitUntil("the price", [card] { return card->GetShopPrice() != nullptr; });
    driver.Tap("buyBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the card", [card] { return card->GetIsBought(); });
    driver.WaitUntil("the day's reward", [card] { return card->IsCanReceiveReward(); });
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Ruins_Privelege), 1);
    driver.Tap("receiveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.WaitUntil("the claim", [card] { return card->IsHadReceiveReward(); });
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::Ruins_Privelege), 0);
}

TEST_F(RuinsTest, OnlyAPurchaseFromTheCardsOwnShopRedrawsThePrivilegeCard) {
    const Ref<Node> window = driver.Open(WindowModel::RuinsCardBuyView);
    const Ref<Node> buy = window->Find("panel/Win/LifelongCard/buyBtn");
    ASSERT_TRUE(buy && buy->ActiveSelf());
    // Hidden by hand as a probe: nothing but a redraw of the card switches the button on again.
    // The neighbouring shop index leaves it hidden, the card's own brings it back.
    buy->SetActive(false);
    EventDispatcher::Fire(kOnUserShoppingRsp, ShopIndex::kRuinsPrivilege - 1);
    EXPECT_FALSE(buy->ActiveSelf());
    EventDispatcher::Fire(kOnUserShoppingRsp, ShopIndex::kRuinsPrivilege);
    EXPECT_TRUE(buy->ActiveSelf());
}

TEST_F(RuinsTest, AHolderOfTheLifelongCardSkipsTheFloorAndAnAdvertPaysItAgain) {
    const auto& floor = Configs::RuinsDungeonConfig().At(4);
    // Three floors cleared make floor 4 the next one. The full tickets, a fight value that just
    // meets the floor's recommended power and the lifelong card are set together, so the challenge
    // leads to the skip window.
    Server().EditPlayer([&floor](standin::Player& player) {
        standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, 3, 3);
        standin::trials::FillAllTickets(player);
        player.Role().set_bestfightvalue(floor.RecommendPowerDesc);
        player.Grant(Configs::MONTH_CARD_FOREVER, 1);
    });
    // The card was granted on the server alone, so the client has to ask before it knows of it.
    LobbyMonthCardManager::Instance().GetPrivilegeCardReq();
    driver.WaitUntil("the card", [] { return ports::HasMonthCard(Configs::MONTH_CARD_FOREVER); });
    driver.Open(WindowModel::RuinsMainView);
    driver.WaitForText("第4层废墟");
    driver.Tap("btnChallenge");
    driver.WaitFor(WindowModel::SkipBattleView);
    EXPECT_EQ(driver.TextOf("Win/title"), "第4关");
    driver.Tap("Win/BtnSkip");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The rewards came without a battle scene being entered.
    EXPECT_FALSE(LogicSceneManager::Instance().CheckCurSceneIsFight());
    driver.WaitUntil("the floor passed",
                     [] { return LobbyRuinsTrialManager::Instance().GetNowCanChallengeLevel() == 5; });

    // The rewards offer the same once more for an advert, and that second reward offers none.
    driver.Tap("Win/adBtn");
    // The first request paid for the skip, the second for the advert. The count is checked along
    // with the window, as the first reward window may still be open.
    driver.WaitUntil("the advert's rewards", [this] {
        return Server().TimesHandled(md::CMD_USE_MONTH_CARD_UPDATE_BATTLE_RESULT) == 2 &&
               driver.IsOpen(WindowModel::CommonRewardView);
    });
    md::UseMonthCardUpdateBattleResult sent;
    // Reads back what the client last sent: the advert's request must name floor 4, the one just
    // passed, although the player already stands before floor 5.
    ASSERT_TRUE(sent.ParseFromString(Server().LastRequest(md::CMD_USE_MONTH_CARD_UPDATE_BATTLE_RESULT)));
    EXPECT_EQ(sent.level(), 4);
    EXPECT_TRUE(sent.usead());
    // Gives the second reward window time to draw before its missing advert button is taken as an
    // answer.
    driver.Advance(0.5f);
    EXPECT_TRUE(drive::FindTargets("adBtn").empty());
}

// Diamonds for one of two floor packs: while the first's purchase is on its way, the second is priced on what the first
// leaves, so its window asks for more rather than send it.
TEST_F(RuinsTest, APacksPurchaseHoldsItsPriceUntilItsAnswer) {
    auto& ruins = LobbyRuinsTrialManager::Instance();
    auto& purse = LobbyPlayerDataManager::Instance();
    Server().EditPlayer([](standin::Player& player) {
        standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, kSecondPackFloor, 3);
    });
    ASSERT_TRUE(driver.Await(ruins.ReqGetRuinsLimiteGiftPack()));
    // A pack that is unknown or has no price comes back as a count of 0, which the check on the
    // first price below catches.
    const auto priceOf = [&](int pack) {
        const auto* offer = ruins.PackData().GetRuinsLimitePackItemDataById(pack);
        return offer && !offer->PriceProps().empty() ? offer->PriceProps().front() : PropData(0, 0);
    };
    const PropData first = priceOf(kFirstPack), second = priceOf(kSecondPack);
    ASSERT_EQ(first.propID, second.propID);
    ASSERT_GE(first.count, 1);
    // Enough for either pack but one short of both. With prices of 60 and 100 the player owns 159:
    // once 60 is held, 99 is left and the second pack is out of reach.
    const int owned = first.count + second.count - 1;
    Server().EditPlayer([&](standin::Player& player) { player.Item(first.propID).set_num(owned); });
    // Brings the new count to the client, which does the reckoning checked below.
    purse.GetItemListReq(false);
    driver.WaitUntil("the price counted", [&] { return purse.GetItemOwnNums(first.propID) == owned; });
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_BUY_LIMIT_GIFT_PACK, .seconds = 2});
    Task<bool> pending = ruins.ReqBuyLimitGiftPack(kFirstPack);
    // Half a second into a delay of two: the purchase is sent but not answered, so the hold must
    // be in force now.
    driver.Advance(0.5f);
    EXPECT_FALSE(purse.CheckIsEnough(second.propID, second.count));
    EXPECT_TRUE(driver.Await(std::move(pending)));
    // After the answer the price is really spent and the hold is gone: 159 - 60 = 99. A hold that
    // stayed would take the price off twice.
    EXPECT_EQ(purse.GetItemSpendable(first.propID), second.count - 1) << "the hold let go";
}

}  // namespace
}  // namespace wk
