/*
 * Checks the koi draw of the new year activity and its daily sign-in, first on bare data objects
 * filled from hand-made replies, then in a lobby client talking to the test server. The client
 * tests share an account three days old with 100 fire coins, from which the numbers they expect
 * follow: issue 4, four days to sign and 40 coins after the gift. They act through the windows or
 * through the manager's requests and then read KoiData(), SignData() and the "LuckyNewYearSign"
 * dot. Time passes between a request and its check, as the answer comes later.
 */
#include <gmock/gmock.h>

#include "activities/lottery/lucky_new_year_manager.h"
#include "config/enums/item_type.h"
#include "core/event.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "standin/fault.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using testing::ElementsAre;

constexpr int kFireCoin = ToInt(EItemType::FireCoin);

TEST(KoiData, TheHistoryIsInIssueOrderAndTheSignInPutsWhatCanBeTakenFirst) {
    md::GetNewYearHistoryKoiRsp history;
    for (const int round : {3, 1, 2}) {
        md::JoinNewYearKoiReward& issue = *history.add_list();
        issue.set_round(round);
        // Issues 1 and 2 get one winner each, with uids "101" and "102"; issue 3 stays without
        // any, like an issue not yet drawn.
        if (round < 3) issue.add_koiplayerlist()->mutable_roleinfo()->set_uid("10" + std::to_string(round));
    }
    LuckyNewYearData data;
    data.UpdateHistroyLuckyDogInfoWithSrvMsg(history);
    std::vector<int> rounds;
    for (const auto& issue : data.LuckyDogList()) rounds.push_back(issue.IssueID());
    EXPECT_THAT(rounds, ElementsAre(1, 2, 3));
    // True as soon as some issue has winners, here 1 and 2, whereas IsSummaryThisIssue() below
    // looks at the current issue alone.
    EXPECT_TRUE(data.IsSummaryOneIssue());
    // Issue 3 is the current one, and has no winners yet.
    md::GetNewYearKoiDataRsp issue;
    issue.set_currentround(3);
    data.UpdateInfoWithSrvMsg(issue);
    EXPECT_FALSE(data.IsSummaryThisIssue());

    google::protobuf::RepeatedPtrField<md::DailySignItem> days;
    // The list's element type is deduced from the first entry, which is why that one spells out
    // std::pair and the others need only braces.
    for (const auto [day, status] : {std::pair{1, md::SIGN_STATUS_ALREADY_SIGN},
                                     {2, md::SIGN_STATUS_CAN_SIGN},
                                     {3, md::SIGN_STATUS_NOT_ALLOW},
                                     {4, md::SIGN_STATUS_NOT_ALLOW}}) {
        md::DailySignItem& item = *days.Add();
        item.set_needday(day);
        item.set_status(status);
    }
    LuckyNewYearSignData sign;
    sign.UpdateSignItemList(days);
    std::vector<int> order;
    for (const auto& day : sign.GetSignInItemDataList()) order.push_back(day->getDay());
    // Day 2 can be signed and leads, days 3 and 4 wait in day order, and day 1, already signed,
    // goes last.
    EXPECT_THAT(order, ElementsAre(2, 3, 4, 1));
    EXPECT_TRUE(sign.IsCanSignIn());
    // An empty list is not taken as an update, so the four days stay.
    sign.UpdateSignItemList({});
    EXPECT_EQ(sign.GetSignInItemDataList().size(), 4u);
}

// Replaces the base SetUp, so it has to enter the lobby itself. Creation 3 * 86400 seconds ago
// makes today the account's fourth day, and the coins are granted in the same edit.
class KoiTest : public LobbyTest {
protected:
    static LuckyNewYearManager& Koi() { return LuckyNewYearManager::Instance(); }
    void SetUp() override {
        EnterLobby([](standin::Player& player) {
            player.Role().set_createtime(player.Now() - 3 * 86400);
            player.Grant(kFireCoin, 100);
        });
    }
};

TEST_F(KoiTest, TheGiftEntersTheIssueAndTheDrawnIssuesKeepTheirWinners) {
    driver.Open(WindowModel::LuckyNewYearMainView);
    driver.WaitForText("第4期(共7期)");
    const int before = Koi().KoiData().JoinPersonCnt();
    // Stops the test here if the list is shorter, because entries 0 and 3 are indexed below.
    ASSERT_EQ(Koi().KoiData().LuckyDogList().size(), 4u);
    // Held by value, as the history is fetched again further down and the old winners are needed
    // for the comparison.
    const auto winners = Koi().KoiData().LuckyDogList()[0].LuckyPlayerList();
    EXPECT_EQ(winners.size(), 10u);
    EXPECT_TRUE(Koi().KoiData().LuckyDogList()[3].LuckyPlayerList().empty());

    driver.Tap("buyBtn");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the issue", [before] { return Koi().KoiData().JoinPersonCnt() == before + 1; });
    // The gift costs 60 of the 100 coins.
    EXPECT_EQ(ports::ItemCount(kFireCoin), 40);
    EXPECT_TRUE(Koi().KoiData().GetIsPurchaseThisIssueGift());
    EXPECT_TRUE(driver.Shows("本期已参与，静候开奖"));

    // Asked again, the first issue names the same winners.
    driver.Await(Koi().ReqGetNewYearHistoryKoi());
    const auto again = Koi().KoiData().LuckyDogList()[0].LuckyPlayerList();
    ASSERT_EQ(again.size(), winners.size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].UID(), winners[i].UID());
}

TEST_F(KoiTest, EachDayUpToTodayIsSignedOnceAndLaterDaysWait) {
    // The dot counts 1 although four days can be signed.
    driver.WaitUntil("the sign-in", [] { return RedDotManager::getRedDotCount("LuckyNewYearSign") == 1; });
    driver.Open(WindowModel::LuckyNewYearSignView);
    driver.WaitForText("第1天");
    // A signed day moves behind the open ones, so the same button name reaches days 1, 2, 3 and 4
    // in turn.
    for (int day = 1; day <= 4; ++day) {
        driver.Tap("receiveBtn");
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
    EXPECT_FALSE(Koi().SignData().IsCanSignIn());
    EXPECT_EQ(RedDotManager::getRedDotCount("LuckyNewYearSign"), 0);
    // With days 1 to 4 signed and moved back, day 5 leads the list although it cannot be signed
    // yet.
    EXPECT_EQ(Koi().SignData().GetSignInItemDataList().front()->getDay(), 5);
    driver.ExpectError("TakeUserActivitySignReward refused");
    EXPECT_FALSE(driver.Await(Koi().ReqTakeUserActivitySignReward(5)));
}

// The day stays offered until the answer: tapped again meanwhile, it sends nothing, as the day is signed by then.
TEST_F(KoiTest, ADayTappedAgainBeforeItsAnswerIsSignedOnce) {
    driver.WaitUntil("the sign-in", [] { return RedDotManager::getRedDotCount("LuckyNewYearSign") == 1; });
    driver.Open(WindowModel::LuckyNewYearSignView);
    driver.WaitForText("第1天");
    const int signs = HandledWhileHeld(Server(), md::CMD_TAKE_USER_ACTIVITY_SIGN_REWARD, 1, [&] {
        driver.Tap("receiveBtn");
        driver.Advance(0.3f);
        driver.Tap("receiveBtn");
        driver.WaitFor(WindowModel::CommonRewardView);
        // Leaves time for a second sign request to arrive and be counted.
        driver.Advance(1);
    });
    EXPECT_EQ(signs, 1);
}

TEST_F(KoiTest, TheNextDayIsOfferedAtMidnight) {
    driver.WaitUntil("the sign-in", [] { return Koi().SignData().IsCanSignIn(); });
    while (Koi().SignData().IsCanSignIn()) {
        const int day = Koi().SignData().GetSignInItemDataList().front()->getDay();
        // Leaves the test when a sign-in fails; otherwise the day would stay open and the loop
        // would never end.
        ASSERT_TRUE(driver.Await(Koi().ReqTakeUserActivitySignReward(day)));
        driver.Advance(0.3f);
    }
    // Every day up to today is signed by now, so a dot after midnight can come only from the new
    // day.
    PassMidnight();
    driver.WaitUntil("the next day", [] { return RedDotManager::getRedDotCount("LuckyNewYearSign") == 1; });
    EXPECT_TRUE(Koi().SignData().IsCanSignIn());
}

TEST_F(KoiTest, TheWindowsCloseWithTheKoisIconAndNotWithAnotherIcons) {
    const WindowModel windows[] = {WindowModel::LuckyNewYearMainView, WindowModel::NewYearLuckyListView,
                                   WindowModel::LuckyNewYearSignView};
    for (const WindowModel window : windows) driver.Open(window);
    EventDispatcher::Fire(kLobbyIconTimeEnd, EFuncType::DoomTurntable);
    // Gives a wrongly triggered close time to show before the windows are checked.
    driver.Advance(0.3f);
    for (const WindowModel window : windows) EXPECT_TRUE(UIManager::IsOpen(window));
    EventDispatcher::Fire(kLobbyIconTimeEnd, EFuncType::LuckyNewYear);
    for (const WindowModel window : windows) driver.WaitForClosed(window);
}

}  // namespace
}  // namespace wk
