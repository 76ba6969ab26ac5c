/*
 * Checks the black market from its data classes up to its window: sold-out goods, the countdown,
 * the shared red dot, buying, paid refreshes and renewal. The window's tests begin in the lobby,
 * mostly give the player coins, and then tap rows while reading the same stall from the manager.
 * Faults injected into the server delay, refuse or garble a chosen command, and the number of
 * times a command was handled shows whether a tap was really sent. A fault has to be injected
 * after any earlier request of the same command that should succeed.
 */
#include <gmock/gmock.h>

#include "activities/black_market/black_market_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/black_market_base.h"
#include "config/tables/black_market_product.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kFireCoin = ToInt(EItemType::FireCoin);
constexpr int kSupplyKey = 10501001;

TEST(BlackMarketData, SoldOutIsEqualityAndTheRenewalComesOnTheSecond) {
    // Goods are sold out when the bought number equals the limit, so 0 of 0 counts as sold out.
    // The amount left is limit less bought: 1 of 2 leaves 1.
    const struct {
        int bought, limit;
        bool soldOut;
    } goods[] = {{0, 0, true}, {2, 2, true}, {1, 2, false}};
    for (const auto& [bought, limit, soldOut] : goods) {
        md::BlackMarketData data;
        data.set_boughtnumber(bought);
        data.set_limitamount(limit);
        BlackMarketItemData item;
        item.UpdateItemData(data);
        EXPECT_EQ(item.isAllSellBuy(), soldOut) << bought << "/" << limit;
        EXPECT_EQ(item.GetLimitAmount(), limit - bought);
        EXPECT_EQ(item.GetBlackMarketBaseId(), 0);
    }

    // Fixes the client's idea of the server's time, so that the remaining times below are exact.
    ServerManager::SetServerTime(1'000'000);
    // A stall is over in the very second of its refresh time. 3'661 seconds are 1 hour, 1 minute
    // and 1 second. 90'061 are a day more, and from a day upwards the seconds are left out. The
    // longest time is 2'147'483'647 seconds, which is 24855 days, 3 hours and 14 minutes with 7
    // seconds dropped.
    const struct {
        int64_t refreshTime;
        bool over;
        std::string left;
    } stalls[] = {{1'000'000, true, "0时0分0秒"},
                  {1'000'001, false, "0时0分1秒"},
                  {1'000'000 + 90'061, false, "1天1时1分"},
                  {1'000'000 + 3'661, false, "1时1分1秒"},
                  // A time beyond what a 32-bit count of seconds holds shows the longest one.
                  {1'000'000 + (int64_t{1} << 40), false, "24855天3时14分"}};
    for (const auto& [refreshTime, over, left] : stalls) {
        md::GetBlackMarketDataRsp reply;
        reply.set_refreshtime(refreshTime);
        BlackMarketViewData stall;
        stall.UpdateData(reply);
        EXPECT_EQ(stall.IsOverTime(), over) << refreshTime;
        EXPECT_EQ(stall.GetNowRemainTime(), left) << refreshTime;
        EXPECT_FALSE(stall.GetNowPrice().has_value());
    }
}

class BlackMarketTest : public LobbyTest {
protected:
    // Null until the stall has been fetched, and again after a return to the login, so tests
    // assert it before use. It is looked up anew at each call.
    static BlackMarketViewData* Stall() { return BlackMarketManager::Instance().GetNowMarketViewData(1); }
    void OpenWindow() {
        driver.Open(WindowModel::BlackMarket);
        driver.Advance(0.3f);
    }
    // Waits for the reward window first, so a purchase that granted nothing fails here.
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
    bool Visible(std::string_view target) const { return !drive::FindTargets(target).empty(); }
    // Changes the account on the server. The short advance lets the client hear of it before a
    // test reads its coins.
    void GiveFireCoins(int count) {
        Server().EditPlayer([count](standin::Player& player) { player.Grant(kFireCoin, count); });
        driver.Advance(0.1f);
    }
};

TEST_F(BlackMarketTest, AClosedStallLeavesTheSharedDotToTheOpenOne) {
    md::GetBlackMarketDataRsp open;
    open.set_isopen(true);
    open.add_list()->set_id(1);
    // Differs from the open reply only in the flag, so the goods in it cannot be what decides
    // about the dot.
    md::GetBlackMarketDataRsp closed = open;
    closed.set_isopen(false);
    BlackMarketViewData first;
    BlackMarketViewData second;
    first.UpdateData(open);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainview_BlackMarket), 1);
    second.UpdateData(closed);
    // Both stalls share one dot. The closed one must neither add to the count nor put out what the
    // first one lit.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainview_BlackMarket), 1);
    // Clearing a stall that lit nothing leaves the dot alone. If every call simply took one off
    // the count, it would already be 0 here.
    second.SetIsRedInInit();
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainview_BlackMarket), 1);
    first.SetIsRedInInit();
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainview_BlackMarket), 0);
}

TEST_F(BlackMarketTest, TheSupplyKeysSourceLeadsToTheMarket) {
    driver.Open(WindowModel::CommonSourceView, {kSupplyKey});
    driver.Tap("黑市");
    driver.WaitFor(WindowModel::BlackMarket);
    // This text belongs to the countdown, which needs the stall's refresh time, so waiting for it
    // also waits for the reply.
    driver.WaitForText("后刷新");
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonSourceView));
    ASSERT_NE(Stall(), nullptr);
}

TEST_F(BlackMarketTest, AStallNeverFetchedIsAskedForOnOpeningAndItsGoodsSellOut) {
    // Entering the lobby does not fetch the stall, so it is the opening below that has to.
    ASSERT_EQ(Stall(), nullptr);
    GiveFireCoins(500);
    OpenWindow();
    ASSERT_NE(Stall(), nullptr);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::BlackMarket));
    ASSERT_EQ(Stall()->GetNowGoodsList().size(), 6u);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainview_BlackMarket), 1);

    // The first slot's goods may be bought twice.
    const BlackMarketItemData& first = Stall()->GetNowGoodsList()[0];
    // The reference points at the entry in the stall's list, and the loop relies on each buy
    // updating that entry in place.
    ASSERT_EQ(first.GetLimitAmount(), 2);
    // The amount left after each of the two buys: 1, then 0.
    for (int left = 1; left >= 0; --left) {
        // Read again on each pass, so that each buy is checked against its own price and not
        // against a running total.
        const int64_t coins = ports::ItemCount(kFireCoin);
        driver.Tap("BlackMarketItem/buyBtn");
        CloseRewards();
        EXPECT_EQ(ports::ItemCount(kFireCoin), coins - first.GetCostItem().quantity());
        EXPECT_EQ(first.GetLimitAmount(), left);
    }
    EXPECT_TRUE(Visible("BlackMarketItem/buyedLabel"));
    EXPECT_TRUE(driver.Shows("限购0次"));

    UIManager::CloseWindow(WindowModel::BlackMarket);
    driver.Advance(0.3f);
    // The dot goes out once the window has been seen, although nothing was bought from the other
    // five slots.
    EXPECT_FALSE(Stall()->GetIsRed());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainview_BlackMarket), 0);
}

TEST_F(BlackMarketTest, PaidRefreshesEndWithTheirPricesAndTheButtonWithThem) {
    GiveFireCoins(500);
    OpenWindow();
    const auto& base = Configs::BlackMarketBase().At(1);
    // Refresh i costs RefreshExpense[i][1], so the price is compared before the tap and the coins
    // after it. With three refreshes allowed, i runs from 0 to 2.
    for (int i = 0; i < base.RefreshQuantity; ++i) {
        const int64_t coins = ports::ItemCount(kFireCoin);
        ASSERT_TRUE(Stall()->GetNowPrice().has_value());
        EXPECT_EQ(Stall()->GetNowPrice()->quantity(), base.RefreshExpense[i][1]);
        driver.Tap("refreshBtn");
        driver.Advance(0.5f);
        EXPECT_EQ(ports::ItemCount(kFireCoin), coins - base.RefreshExpense[i][1]);
        EXPECT_EQ(Stall()->GetNowRefreshCount(), i + 1);
    }
    // No price is left after the last refresh, which also takes the cost off the button.
    EXPECT_FALSE(Stall()->GetNowPrice().has_value());
    EXPECT_FALSE(Visible("refreshBtn/costBuy"));
    EXPECT_TRUE(driver.Shows("本轮剩余刷新次数：0/3"));

    // A refused refresh changes nothing.
    driver.ExpectError("RefreshBlackMarket refused");
    // Calls the manager directly, past the button, so that one refresh more than allowed reaches
    // the server.
    BlackMarketManager::Instance().OnSendRefreshMarket(1);
    driver.Advance(0.3f);
    EXPECT_EQ(Stall()->GetNowRefreshCount(), base.RefreshQuantity);
}

TEST_F(BlackMarketTest, ARowTappedWhileARefreshIsOnItsWayBuysOnlyOnceTheNewGoodsCame) {
    GiveFireCoins(500);
    OpenWindow();
    const int64_t refreshPrice = Stall()->GetNowPrice()->quantity();
    const int64_t coins = ports::ItemCount(kFireCoin);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_REFRESH_BLACK_MARKET, .seconds = 2});
    driver.Tap("refreshBtn");
    driver.Advance(0.3f);
    // The price is already held back from what can be spent, 0.3 seconds after the tap and long
    // before the delayed reply.
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemSpendable(kFireCoin), coins - refreshPrice);
    // The tapped row may be gone from the stall already: the buy is not sent.
    driver.Tap("BlackMarketItem/buyBtn");
    // Long enough for the delayed refresh and the read of the new goods that follows it.
    driver.Advance(3);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));
    // Just the refresh has been paid for, so the tap in between was dropped and not kept for
    // later.
    EXPECT_EQ(ports::ItemCount(kFireCoin), coins - refreshPrice);
    EXPECT_EQ(Stall()->GetNowRefreshCount(), 1);

    // Read only now, because the refresh may have put other goods with another limit in the first
    // slot.
    const int left = Stall()->GetNowGoodsList()[0].GetLimitAmount();
    driver.Tap("BlackMarketItem/buyBtn");
    CloseRewards();
    EXPECT_EQ(Stall()->GetNowGoodsList()[0].GetLimitAmount(), left - 1);
}

TEST_F(BlackMarketTest, GoodsTappedAgainBeforeTheirBuysAnswerIsReadAreBoughtOnce) {
    GiveFireCoins(500);
    OpenWindow();
    const int left = Stall()->GetNowGoodsList()[0].GetLimitAmount();
    const int buys = Server().TimesHandled(md::CMD_BLACK_MARKET_BUY_PRODUCT);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_BLACK_MARKET_BUY_PRODUCT, .seconds = 1});
    driver.Tap("BlackMarketItem/buyBtn");
    driver.Advance(0.3f);
    // Falls within the one-second delay, while the first buy is still unanswered.
    driver.Tap("BlackMarketItem/buyBtn");
    CloseRewards();
    // Gives a second buy, had one been sent, time to reach the server and be counted.
    driver.Advance(1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_BLACK_MARKET_BUY_PRODUCT), buys + 1);
    EXPECT_EQ(Stall()->GetNowGoodsList()[0].GetLimitAmount(), left - 1);

    // A buy whose answer was garbled may have been made: the stall is read again, and shows the goods sold out.
    driver.ExpectError("BlackMarketBuyProduct response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_BLACK_MARKET_BUY_PRODUCT});
    driver.Tap("BlackMarketItem/buyBtn");
    driver.Advance(0.5f);
    // One less for the answered buy and one less for the garbled one, which the server carried
    // out.
    EXPECT_EQ(Stall()->GetNowGoodsList()[0].GetLimitAmount(), left - 2);
}

// After a refresh whose read of the goods failed, the rows still show the goods before it: a tap reads the stall
// again rather than buy what the refresh may have replaced, and buys once the new goods came.
TEST_F(BlackMarketTest, ARowOfAStallWhoseReadAfterARefreshFailedReadsTheStallAgain) {
    GiveFireCoins(500);
    OpenWindow();
    const int buys = Server().TimesHandled(md::CMD_BLACK_MARKET_BUY_PRODUCT);
    driver.ExpectError("GetBlackMarketData refused");
    // Injected after the opening has read the stall, so the refusal meets the read that follows
    // the refresh.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_BLACK_MARKET_DATA});
    driver.Tap("refreshBtn");
    driver.Advance(0.5f);
    // Counted after the refused read, so the one read more that is expected below belongs to the
    // tap.
    const int reads = Server().TimesHandled(md::CMD_GET_BLACK_MARKET_DATA);
    driver.Tap("BlackMarketItem/buyBtn");
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_BLACK_MARKET_DATA), reads + 1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_BLACK_MARKET_BUY_PRODUCT), buys);
    // The refresh itself succeeded and is counted, even though its goods could not be read at
    // first.
    EXPECT_EQ(Stall()->GetNowRefreshCount(), 1);

    // The goods have now been read again, so the same tap buys.
    driver.Tap("BlackMarketItem/buyBtn");
    CloseRewards();
    EXPECT_EQ(Server().TimesHandled(md::CMD_BLACK_MARKET_BUY_PRODUCT), buys + 1);
}

TEST_F(BlackMarketTest, AnOpenWindowFetchesOneRenewalAndAnotherAccountStartsWithoutStalls) {
    OpenWindow();
    // Starts after the opening's own fetch, so it counts renewals only.
    int fetches = 0;
    EventDispatcher::Add(kBlackMarketUpdateDataSuccess, [&fetches] { ++fetches; });
    for (int renewal = 1; renewal <= 2; ++renewal) {
        // Eight hours outlast the stall's refresh time on the server. The client's clock follows
        // later, hence the wait of up to 60 seconds.
        Server().GetClock().Advance(8 * 3600);
        driver.WaitUntil("the client's clock", [] { return Stall()->IsOverTime(); }, 60);
        driver.Advance(1.5f);
    }
    // The stall ran out twice but was fetched once, so the second time it stays over for as long
    // as the window is left open.
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(Stall()->IsOverTime());

    UIManager::CloseWindow(WindowModel::BlackMarket);
    // The event alone must drop the stalls and their dot, or the next account would see those of
    // the last one.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(Stall(), nullptr);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainview_BlackMarket), 0);
}

TEST_F(BlackMarketTest, AStallSpentWhileTheWindowWasClosedIsRenewedOnOpening) {
    OpenWindow();
    UIManager::CloseWindow(WindowModel::BlackMarket);
    Server().GetClock().Advance(8 * 3600);
    // The stall has to be over by the client's clock before the window opens, or the opening would
    // have nothing to renew.
    driver.WaitUntil("the client's clock", [] { return Stall()->IsOverTime(); }, 60);
    OpenWindow();
    EXPECT_FALSE(Stall()->IsOverTime());
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::BlackMarket));
    // The label must count down to the new refresh time and not stay at zero.
    EXPECT_NE(driver.TextOf("timeLabel"), TimeUtils::FormatSecondToDDHHMMSS(0) + "后刷新");
}

TEST_F(BlackMarketTest, AWindowClosedBeforeItsStallCameLeavesTheLateReplyToTheStore) {
    // Two seconds outlast the 0.3 that OpenWindow lets pass, so the window closes before the reply
    // comes.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_BLACK_MARKET_DATA, .seconds = 2});
    OpenWindow();
    UIManager::CloseWindow(WindowModel::BlackMarket);
    driver.Advance(3);
    // The late reply is still stored, though no window is left to show it.
    ASSERT_NE(Stall(), nullptr);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::BlackMarket));
    // A window that is already closed must not announce that the market is shut.
    EXPECT_FALSE(driver.Shows("暂未开放"));
}

TEST_F(BlackMarketTest, AClosedOrEmptyStallSaysSoAndCloses) {
    driver.ExpectError("GetBlackMarketData refused");
    // Meets the first read, so there are no older goods that the window could show instead.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_BLACK_MARKET_DATA});
    OpenWindow();
    driver.WaitForText("暂未开放");
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::BlackMarket));
    // A refusal stores nothing, which leaves the stall as one never fetched.
    EXPECT_EQ(Stall(), nullptr);
}

}  // namespace
}  // namespace wk
