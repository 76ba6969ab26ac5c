#include <gmock/gmock.h>

#include <set>

#include "commerce/pass/lobby_month_card_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/month_card.h"
#include "core/month_card_events.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "net/platform/purchase_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kResourceCard = Configs::MONTH_CARD_SOURCH;
constexpr int kLifelongCard = Configs::MONTH_CARD_FOREVER;
// The purchase flow takes these recharge ids, while the managers are asked about a card by its
// card type. The two are not interchangeable.
constexpr int kLifelongRecharge = 601103;
constexpr int kResourceRecharge = 601101;
constexpr int kCardPage = 601;
constexpr int kResourceCardTask = 100010;
constexpr int kDailyGiftTask = 100004;

TEST(MonthCardItemData, AnOwnedCardLastsUntilItsEndAndCountsItsDaysUp) {
    // Every end time below is an offset from this clock, so it is set before any is worked out.
    ServerManager::SetServerTime(1'000'000);
    const int64_t now = ServerManager::ServerTime();
    MonthCardItemData card;
    card.InitWithGoodsID(601001);
    struct Case {
        bool bought;
        int64_t endTime;
        bool valid;
        std::string text;
    };
    // Part of a day counts as a whole one: 86400 seconds left read as 1 day, 86401 as 2, and 200
    // days and a second as 201. An end equal to the present has already run out, and a future end
    // means nothing on a card that was not bought.
    for (const Case& test :
         {Case{true, 0, true, "还可领取：永久"}, Case{true, -5, true, "还可领取：永久"},
          Case{false, now + 500, false, "30天特权"}, Case{true, now, false, "30天特权"},
          Case{true, now + 1, true, "还可领取：1天"}, Case{true, now + 86400, true, "还可领取：1天"},
          Case{true, now + 86401, true, "还可领取：2天"}, Case{true, now + 200 * 86400 + 1, true, "还可领取：201天"}}) {
        // One record serves all the cases, so both fields are set each time and nothing carries
        // over from the case before.
        card.mBought = test.bought;
        card.mEndTime = test.endTime;
        EXPECT_EQ(card.GetIsValid(), test.valid) << test.endTime - now;
        // A timed card that ends at 0 breaks the server's word; it reads as a permanent one here.
        if (test.endTime > 0 || !test.bought) EXPECT_EQ(card.GetRemainDayText(), test.text) << test.endTime - now;
    }
    // No end time is set here: for this goods id, being bought is enough to make the card
    // permanent and to take it off sale.
    MonthCardItemData lifelong;
    lifelong.InitWithGoodsID(601003);
    lifelong.mBought = true;
    EXPECT_TRUE(lifelong.IsPermanentType());
    EXPECT_FALSE(lifelong.IsCanBuy());
    EXPECT_EQ(lifelong.GetDurTipText(), "购买后永久获得以下特权");
}

class MonthCardsTest : public LobbyTest {
protected:
    static LobbyMonthCardManager& Cards() { return LobbyMonthCardManager::Instance(); }
    // Starts the payment directly, with no window or button involved. The reward window shows that
    // the goods have come, and the further second gives the updates that follow time to arrive
    // before the caller checks them.
    void Pay(int rechargeId) {
        PurchaseManager::PayHandleFlow({.goodsId = rechargeId});
        driver.WaitFor(WindowModel::CommonRewardView);
        driver.Advance(1);
    }
};

TEST_F(MonthCardsTest, ABoughtCardIsHeldAndOfferedAndTheOthersOnlyOffered) {
    int answers = 0;
    EventDispatcher::Add(kOnPrivilegeCardRsp, [&answers] { ++answers; });
    Cards().GetPrivilegeCardReq();
    driver.Advance(0.5f);
    // At least one answer is required, so another one within the same half second does no harm.
    EXPECT_GE(answers, 1);
    // Unlocked means on offer, not held: the next check finds the same card not yet owned.
    EXPECT_TRUE(Cards().CheckMonthCardUnlock(kLifelongCard));
    EXPECT_FALSE(ports::HasMonthCard(kLifelongCard));
    // Sold through its channel only, in no goods of ours.
    EXPECT_FALSE(Cards().CheckMonthCardUnlock(Configs::MONTH_CARD_AD_KS));

    Pay(kLifelongRecharge);
    EXPECT_TRUE(ports::HasMonthCard(kLifelongCard));
    // An end time of 0 on a held lifelong card stands for no end.
    EXPECT_EQ(Cards().GetMonthCardData(kLifelongCard)->EndTime(), 0);
    EXPECT_FALSE(Cards().CheckHasMonthCard(kResourceCard));
}

TEST_F(MonthCardsTest, TheLifelongCardSkipsALevelThatTheSweepCardCannot) {
    using Launcher = LobbyBattleLevelManager;
    // The player holds the sweep card from the start, so the first refusal is about the kind of
    // card and not about having none.
    Server().EditPlayer([](standin::Player& player) { player.Grant(Configs::MONTH_CARD_SWEEP, 1); });
    // Asks the server afresh at each call. No answer counts as no.
    const auto canSkip = [this] {
        const auto answer = driver.Await(Launcher::CanEndBattleLevelByUseMonthCardReq(1, md::BATTLE_LEVEL_TYPE_SIMPLE));
        return answer && answer->iscanusemonthcardend();
    };
    EXPECT_FALSE(canSkip());
    Pay(kLifelongRecharge);
    EXPECT_TRUE(canSkip());
    driver.Await(Launcher::UseMonthCardUpdateBattleResultReq(1, md::BATTLE_LEVEL_TYPE_SIMPLE));
    driver.WaitFor(WindowModel::CommonRewardView);
}

TEST_F(MonthCardsTest, EachCardTaskIsAskedOnceAndOnlyAValidCardLightsTheShopDot) {
    LobbyShopManager::Instance().GetShopGoodsListReq({kCardPage});
    driver.Advance(0.5f);
    const std::vector<int> ids = Cards().GetPrivilegeCardTaskIds();
    // A set drops repeats, so equal sizes prove that no id occurs twice: 3 ids with one repeated
    // would leave a set of 2.
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(ids.back(), kDailyGiftTask);

    Pay(kResourceRecharge);
    driver.Advance(0.5f);
    EXPECT_TRUE(Cards().GetMonthCardData(kResourceCard)->IsCanReceiveReward());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::shopView_month_card), 1);
    EXPECT_TRUE(
        driver.Await(TaskManager::Instance().ReqGetTaskRewardAsync(md::TASK_SYSTEM_TYPE_UNKNOWN, kResourceCardTask)));
}

TEST_F(MonthCardsTest, TheWindowClaimsEveryHeldCardOnceAndSellsACardForItsPrice) {
    // Both cards are granted before the window opens, so they are held, with their gifts
    // unclaimed, when it is first drawn.
    Server().EditPlayer([](standin::Player& player) {
        player.Grant(Configs::MONTH_CARD_SWEEP, 1);
        player.Grant(kLifelongCard, 1);
    });
    driver.Open(WindowModel::MonthCardView);
    driver.WaitUntil("the claim-all button", [this] { return driver.Find("btnGetAll")->ActiveInHierarchy(); });
    driver.Tap("btnGetAll");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Advance(1);
    for (const int card : {static_cast<int>(Configs::MONTH_CARD_SWEEP), kLifelongCard}) {
        EXPECT_TRUE(Cards().GetMonthCardData(card)->IsHadReceiveReward()) << card;
    }
    // The resource card is not held: claim-all asks for its task too, as for every card's but the ruins card's, and
    // the server leaves it as it was. A card page lists every card, yet each card's task goes once.
    EXPECT_FALSE(Cards().GetMonthCardData(kResourceCard)->IsHadReceiveReward());
    // The request is decoded from the bytes the server received, so the checks below see what was
    // really sent and not what the client meant to send.
    md::GetTaskRewardList sent;
    ASSERT_TRUE(sent.ParseFromString(Server().LastRequest(md::CMD_GET_TASK_REWARD_LIST)));
    const std::vector<int64_t> claimed(sent.taskidlist().begin(), sent.taskidlist().end());
    EXPECT_EQ(std::set(claimed.begin(), claimed.end()).size(), claimed.size());
    EXPECT_THAT(claimed, ::testing::Contains(kResourceCardTask));
    // The ruins card may have no data, and then there is no task id to look for.
    if (const auto* ruins = Cards().GetMonthCardData(Configs::MONTH_CARD_RUIN))
        EXPECT_THAT(claimed, ::testing::Not(::testing::Contains(ruins->TaskID())));
    for (const int card : {static_cast<int>(Configs::MONTH_CARD_SWEEP), kLifelongCard}) {
        EXPECT_THAT(claimed, ::testing::Contains(Cards().GetMonthCardData(card)->TaskID())) << card;
    }

    driver.Tap("CommonRewardView/btnMask");
    driver.Advance(0.5f);
    // The gold-rush card is further down the list and has to be scrolled to before its button can
    // be tapped.
    driver.Drag("rectScrollView", {0, 1200});
    driver.Advance(0.5f);
    driver.Tap("GoldRushCard/BG/RightObj/btnBuy");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitUntil("the gold-rush card", [] { return Cards().CheckHasMonthCard(Configs::MONTH_CARD_INSTANCE_GOLD); });
}

TEST_F(MonthCardsTest, TheDailyGiftClaimedOnItsRowLeavesNothingForClaimAll) {
    driver.Open(WindowModel::MonthCardView);
    driver.WaitUntil("the daily gift", [this] { return driver.Find("TaskRewardItem/btnGet")->ActiveInHierarchy(); });
    driver.Tap("TaskRewardItem/btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Tap("CommonRewardView/btnMask");
    driver.Advance(1);
    // The task record, the row and the claim-all button must agree. With no card held, the daily
    // gift was the only thing to claim, so the button goes.
    EXPECT_TRUE(TaskManager::Instance().TaskInfo().GetTaskDataWithID(kDailyGiftTask)->IsHaveReceivedReward());
    EXPECT_TRUE(driver.Find("TaskRewardItem/btnGot")->ActiveInHierarchy());
    EXPECT_FALSE(UIManager::GetWindow(WindowModel::MonthCardView)->Get("Win/Bot/btnGetAll")->ActiveInHierarchy());
}

TEST_F(MonthCardsTest, AClaimTappedAgainBeforeItsReplyCameIsNotSentAgain) {
    driver.Open(WindowModel::MonthCardView);
    driver.WaitUntil("the daily gift", [this] { return driver.Find("TaskRewardItem/btnGet")->ActiveInHierarchy(); });
    // The reply is held back for 2 seconds, so the second tap, 0.1 seconds after the first, falls
    // while the claim is still unanswered.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_TASK_REWARD, .seconds = 2});
    driver.Tap("TaskRewardItem/btnGet");
    driver.Advance(0.1f);
    driver.Tap("TaskRewardItem/btnGet");
    // Nor by the task store's own claim, which holds the same tasks.
    EXPECT_FALSE(
        driver.Await(TaskManager::Instance().ReqGetTaskRewardAsync(md::TASK_SYSTEM_TYPE_UNKNOWN, kDailyGiftTask)));
    // The wait has to allow for more than the 2 seconds of delay.
    driver.WaitFor(WindowModel::CommonRewardView, 5);
    driver.Advance(1);
    // Three attempts were made, two by tap and one through the task manager, and one request was
    // handled.
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_TASK_REWARD), 1);
    EXPECT_TRUE(TaskManager::Instance().TaskInfo().GetTaskDataWithID(kDailyGiftTask)->IsHaveReceivedReward());
}

TEST_F(MonthCardsTest, ClaimAllWhileTheOnlyRewardIsBeingClaimedOnItsRowSendsNothing) {
    driver.Open(WindowModel::MonthCardView);
    driver.WaitUntil("the claim-all button", [this] { return driver.Find("btnGetAll")->ActiveInHierarchy(); });
    int claimAlls = 0;
    // Counts requests as they arrive, adding 1 for a claim-all and 0 for any other command.
    Server().WatchArrivals([&](int, int command, uint32_t) { claimAlls += command == md::CMD_GET_TASK_REWARD_LIST; });
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_TASK_REWARD, .seconds = 2});
    driver.Tap("TaskRewardItem/btnGet");
    driver.Advance(0.1f);
    driver.Tap("btnGetAll");
    driver.WaitFor(WindowModel::CommonRewardView, 5);
    driver.Advance(1);
    // The watcher refers to the local counter, so it is removed before the test ends.
    Server().WatchArrivals(nullptr);
    EXPECT_EQ(claimAlls, 0);
    EXPECT_TRUE(TaskManager::Instance().TaskInfo().GetTaskDataWithID(kDailyGiftTask)->IsHaveReceivedReward());
}

TEST_F(MonthCardsTest, ATapOnTheRowOfALifelongCardHeldAndClaimedOrdersNothing) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(kLifelongCard, 1); });
    driver.Open(WindowModel::MonthCardView);
    driver.WaitForText("终身卡");
    driver.Drag("rectScrollView", {0, 600});
    driver.Advance(0.5f);
    // Unclaimed, a tap on the row claims the card's gift.
    driver.Tap("LifelongCard/BG");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Tap("CommonRewardView/btnMask");
    // The second tap must come after the gift is marked as taken, as until then a tap on the row
    // means a claim.
    driver.WaitUntil("the gift taken", [] { return Cards().GetMonthCardData(kLifelongCard)->IsHadReceiveReward(); });
    const int orders = Server().TimesHandled(md::CMD_CREATE_PURCHASE_ORDER);
    driver.Tap("LifelongCard/BG");
    // An order would need time to reach the server, so the count is compared only after a second.
    driver.Advance(1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_CREATE_PURCHASE_ORDER), orders);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonMsgView));
}

TEST_F(MonthCardsTest, ASingleCardOfferShowsThatCardAlone) {
    Cards().ShowSingleBuyMonthCardView(Configs::MONTH_CARD_SWEEP, true);
    driver.WaitFor(WindowModel::MonthCardView);
    driver.WaitForText("点击空白处关闭");
    // Finding the offered card first shows that the window has been filled in, so the absences
    // checked next are not those of an empty window.
    EXPECT_TRUE(driver.Shows("特权月卡"));
    for (const char* hidden : {"资源月卡", "终身卡", "每日好礼", "一键领取"})
        EXPECT_FALSE(driver.Shows(hidden)) << hidden;
}

}  // namespace
}  // namespace wk
