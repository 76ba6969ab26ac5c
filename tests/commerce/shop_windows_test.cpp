/*
 * Drives the shop's goods rows, recharge sections and purchase dialogs against a test server and
 * checks what they display, what is bought and when they close. The row and section tests show a
 * single prefab and feed it data or events directly; the window tests open a view with arguments,
 * tap its controls and then wait for text, closing or a delivery. Balances come from the shared
 * lobby fixture, and several checks use absolute diamond totals, so changing the starting balance
 * breaks them: two purchases at 100 diamonds that leave 800 mean a start of 1000. Edits to the
 * player or the config tables have to come before the step that reads them.
 */
#include <gmock/gmock.h>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_buy_select_num_view.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_panel_money_item.h"
#include "commerce/shop/shop_recharge_sections.h"
#include "config/enums/item_type.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/scene/node.h"
#include "engine/template/template.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/platform/purchase_manager.h"
#include "standin/feature.h"
#include "tests/commerce/shop_fixture.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kFireCoin = ToInt(EItemType::FireCoin);

// Sold on page 402, the page the tests below pass together with this id; a quick-buy window finds
// goods only through such a pairing of page and id.
constexpr int kEliteKeys = 402002;
constexpr int kGears = 404002;
// Page for goods the tests make up themselves. Goods() and the ShopConfig rows added with AddRows
// must agree on it and on the goods id 940101.
constexpr int kRowPage = 9401;

class ShopWindowsTest : public ShopLobbyTest {
protected:
    /// A goods row, showing the goods.
    std::shared_ptr<ShopPanelMoneyItem> Row(const md::ShopGoods& goods) {
        auto row = Show<ShopPanelMoneyItem>("UI/Prefab/Shop/ShopPanelMoneyItem");
        row->SetData(goods);
        return row;
    }
};

// Builds goods with one diamond price. The defaults leave three purchases; a `left` of 0 means
// sold out, while -1 still shows the buy button. The goods id and page are fixed, so a test that
// needs a second goods has to overwrite both.
md::ShopGoods Goods(int num, int discount, int left = 3, int itemCount = 100, int extra = 0) {
    md::ShopGoods goods;
    goods.set_goodsid(940101);
    goods.set_shopidx(kRowPage);
    goods.set_itemid(kCoin);
    goods.set_itemcount(itemCount);
    goods.set_canbuyitemcount(left);
    goods.add_refreshtype(1);
    auto& price = *goods.add_pricelist();
    price.set_buytype(md::SHOP_BUY_TYPE_ITEM);
    price.set_itemid(kDiamond);
    price.set_num(num);
    price.set_discountnum(discount);
    // Zero adds no bonus entry at all, rather than an entry with quantity 0.
    if (extra) {
        auto& bonus = *goods.add_extraitemreward();
        bonus.set_itemid(kCoin);
        bonus.set_quantity(extra);
    }
    return goods;
}

// Reads the node's own active flag, so a node counts as shown even when one of its parents is
// hidden.
bool Shown(const ShopPanelMoneyItem& row, std::string_view path) { return row.GetNode()->Get(path)->ActiveSelf(); }
std::string TextIn(const ShopPanelMoneyItem& row, std::string_view path) {
    return row.GetNode()->Get(path)->Get<Text>()->GetText();
}

// The badge is ten times the discounted price over the full one: 80 of 100 gives "8.0折". A
// discounted price equal to the full one, or of 0, gives no badge. The bonus is the extra quantity
// as a share of the item count, so 30 on 100 is "+30%", and an item count of 0 shows none instead
// of dividing by it. Selling out hides the discount too, although the price still carries it.
TEST_F(ShopWindowsTest, ARowShowsTheDiscountInTenthsTheBonusAndWhatIsLeft) {
    AddRows(Configs::ShopConfig(), {{.GoodsId = 940101, .ShopIndex = kRowPage, .ItemID = kCoin, .ItemName = "金币袋"}});
    const struct {
        md::ShopGoods goods;
        std::string discount;  // Empty: no badge.
        std::string bonus;
        const char* control;
    } cases[] = {
        {Goods(100, 80), "8.0折", "", "hor/btnBuy"},
        {Goods(100, 100), "", "", "hor/btnBuy"},
        {Goods(50, 0), "", "", "hor/btnBuy"},
        {Goods(0, 0), "", "", "hor/btnFree"},
        {Goods(100, 80, -1, 100, 30), "8.0折", "+30%", "hor/btnBuy"},
        {Goods(100, 80, 3, 0, 30), "8.0折", "", "hor/btnBuy"},
        {Goods(100, 80, 0), "", "", "hor/imgSoldOut"},
    };
    for (const auto& test : cases) {
        const auto row = Row(test.goods);
        const auto& price = test.goods.pricelist(0);
        SCOPED_TRACE(Format("{0}/{1}, left {2}", price.num(), price.discountnum(), test.goods.canbuyitemcount()));
        EXPECT_EQ(Shown(*row, "imgDiscount"), !test.discount.empty());
        if (!test.discount.empty()) EXPECT_EQ(TextIn(*row, "imgDiscount/textDiscount"), test.discount);
        EXPECT_EQ(Shown(*row, "imgMuch"), !test.bonus.empty());
        if (!test.bonus.empty()) EXPECT_EQ(TextIn(*row, "imgMuch/textMuchAdd"), test.bonus);
        EXPECT_TRUE(Shown(*row, test.control));
    }
}

// The end lies two seconds ahead and the clock runs for four, so the countdown passes its end with
// time to spare; a callback that fired on every later tick would count more than one refresh. In
// the second pass the same row receives goods on sale before the end, which must stop the old
// countdown and empty its text.
TEST_F(ShopWindowsTest, ASoldOutCountdownRefreshesOnceAtItsEndButNotForGoodsThatReplacedItsOwn) {
    AddRows(Configs::ShopConfig(), {{.GoodsId = 940101, .ShopIndex = kRowPage, .ItemID = kCoin, .ItemName = "金币袋"}});
    md::ShopGoods waiting = Goods(100, 80, 0);
    // Overwrites the refresh type 1 that Goods() added at index 0.
    waiting.set_refreshtype(0, 4);  // back on sale by the minute
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced by goods on sale" : "left to end");
        waiting.set_nextcanbuyendtime(ServerManager::ServerTime() + 2);
        int refreshes = 0;
        const auto row = Show<ShopPanelMoneyItem>("UI/Prefab/Shop/ShopPanelMoneyItem");
        // Set before SetData, so the callback is already in place when the countdown starts.
        row->goodsTimeOverCB = [&refreshes] { ++refreshes; };
        row->SetData(waiting);
        EXPECT_TRUE(Shown(*row, "hor/textRestTime"));
        if (replaced) row->SetData(Goods(100, 80));
        // Advances in four steps of one second rather than one jump, giving the countdown a chance
        // to tick both before and after its end.
        for (int second = 0; second < 4; ++second) driver.Advance(1);
        EXPECT_EQ(refreshes, replaced ? 0 : 1);
        EXPECT_EQ(TextIn(*row, "hor/textRestTime"), replaced ? "" : "00:00:00");
    }
}

TEST_F(ShopWindowsTest, ARowReusedForAGoodsWithoutADotIsNotLitByTheFormerGoodsDot) {
    constexpr int kDottedPage = 20101;
    AddRows(Configs::ShopConfig(),
            {{.GoodsId = 940101, .ShopIndex = kRowPage, .ItemID = kCoin, .ItemName = "金币袋"},
             {.GoodsId = 940102, .ShopIndex = kDottedPage, .ItemID = kCoin, .ItemName = "日礼包"}});
    const std::string dot = "mainView_shop_940102";
    // The dot's name ends in the goods id 940102, so it belongs to the second row added above and
    // not to 940101.
    RedDotManager::setRedDotCount(dot, 1);
    md::ShopGoods dotted = Goods(100, 80);
    dotted.set_goodsid(940102);
    dotted.set_shopidx(kDottedPage);
    const auto row = Row(dotted);
    EXPECT_TRUE(Shown(*row, "RedDotItem"));
    row->SetData(Goods(100, 80));
    EXPECT_FALSE(Shown(*row, "RedDotItem"));
    // Changes the former goods' dot after the row was reused. A row still listening to it would
    // light up on the change from 0 to 2, which the check right after SetData could not show.
    RedDotManager::setRedDotCount(dot, 0);
    RedDotManager::setRedDotCount(dot, 2);
    EXPECT_FALSE(Shown(*row, "RedDotItem"));
}

// The page also sells 补给钥匙, which stays hidden because it was not asked for, and 402999 adds no
// tile. The purchase costs 300 of the 1000 diamonds, brings one key and lowers the day's remaining
// count from 5 to 4 while the window stays open.
TEST_F(ShopWindowsTest, TheQuickBuyWindowShowsOnlyTheAskedGoodsThatThePageHoldsAndBuysThem) {
    driver.Open(WindowModel::ShopQuickBuyPopView, {402, std::vector{kEliteKeys, 402999}});
    driver.WaitForText("精英钥匙");
    EXPECT_FALSE(driver.Shows("补给钥匙"));
    EXPECT_TRUE(driver.Shows("今日剩余5次"));
    const int64_t keys = Owned(10501002);
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kDiamond), 700);
    EXPECT_EQ(Owned(10501002), keys + 1);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitForText("今日剩余4次");
}

TEST_F(ShopWindowsTest, TheQuickBuyWindowLogsAWrongArgumentAndShowsWhatItReadBeforeIt) {
    struct Case {
        const char* name;
        Args args;
        const char* error;
        const char* shown;
        const char* hidden;
    };
    // Arguments are read in order and counted from 0, so "Argument 2" is the third one. A bad page
    // falls back to the money page and its goods list does not filter that page; a bad flag comes
    // after the page and the list, which therefore still apply.
    const Case cases[] = {
        {"a page that is no number stays the money page",
         {std::string("abc"), std::vector{kEliteKeys}},
         "the shop page \"abc\" is not a number",
         "60钻石",
         "精英钥匙"},
        {"a flag that is no bool keeps the goods read before it",
         {402, std::vector{kEliteKeys}, 1},
         "Argument 2 should be bool",
         "精英钥匙",
         "补给钥匙"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered before Open, because the error is logged while the window reads its
        // arguments.
        driver.ExpectError(c.error);
        driver.Open(WindowModel::ShopQuickBuyPopView, c.args);
        driver.WaitForText(c.shown);
        EXPECT_FALSE(driver.Shows(c.hidden));
        UIManager::CloseWindow(WindowModel::ShopQuickBuyPopView);
        // The next case opens the same view, so this one has to be fully closed first.
        driver.WaitForClosed(WindowModel::ShopQuickBuyPopView);
    }
}

TEST_F(ShopWindowsTest, AShortCurrencyOpensItsOwnQuickBuyWindowOnTop) {
    Server().EditPlayer([](standin::Player& player) { player.Item(kDiamond).set_num(10); });
    // The balance was edited on the server; this lets time pass before the window opens, so that
    // the purchase is judged against 10 diamonds.
    driver.Advance(0.5f);
    driver.Open(WindowModel::ShopQuickBuyPopView, {402, std::vector{kEliteKeys}, true});
    driver.WaitForText("精英钥匙");
    driver.Tap("btnBuy");
    driver.WaitForText("钻石不足，是否前往获取？");
    driver.Tap("确定");
    driver.WaitForText("1280钻石");
    // Neither the refused purchase nor the confirmation that leads to the recharge goods may
    // charge anything.
    EXPECT_EQ(Owned(kDiamond), 10);
}

TEST_F(ShopWindowsTest, TheQuickRechargeWindowSellsFireCoinsAndClosesOnceOneIsPaid) {
    const int64_t fireCoins = Owned(kFireCoin);
    LobbyShopManager::CheckShowQuickRechargePop();
    driver.WaitForText("60火种币");
    EXPECT_TRUE(driver.Shows("火种币"));
    driver.Tap("btnBuy");
    driver.WaitForClosed(WindowModel::ShopRechargePopView);
    // The window closing does not prove that the coins have arrived, so the delivery is waited for
    // separately.
    driver.WaitUntil("the delivery", [fireCoins] { return Owned(kFireCoin) == fireCoins + 60; });
}

TEST_F(ShopWindowsTest, MoneyGoodsArePaidThroughTheChannelAndTheRechargeWindowThenCloses) {
    // Without arguments the window shows the money page, the same one a page that is no number
    // falls back to.
    driver.Open(WindowModel::ShopQuickBuyPopView);
    driver.WaitForText("60钻石");
    driver.Tap("btnBuy");
    driver.WaitForClosed(WindowModel::ShopQuickBuyPopView);
    driver.WaitUntil("the delivery", [] { return Owned(kDiamond) == 1120; });
}

// The first purchase is offered for diamonds and takes 700 of the 1000. The 300 left cannot cover
// 700 again, so the second purchase skips the confirmation and is paid with money. The fire coins
// are counted from the first balance, hence 2 * 680 at the end.
TEST_F(ShopWindowsTest, PaidGoodsOfferTheirReplacementItemAndAreDeliveredForItOrForMoney) {
    constexpr int kFireCoinTier = 511103;
    const int64_t fireCoins = Owned(kFireCoin);
    PurchaseManager::PayHandleFlow({.goodsId = kFireCoinTier});
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitUntil("the delivery", [fireCoins] { return Owned(kFireCoin) == fireCoins + 680; });
    EXPECT_EQ(Owned(kDiamond), 300);

    // Too few diamonds for a second time: the purchase goes to the channel for money.
    PurchaseManager::PayHandleFlow({.goodsId = kFireCoinTier});
    driver.WaitUntil("the paid delivery", [fireCoins] { return Owned(kFireCoin) == fireCoins + 2 * 680; });
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonConsumSureView));
    EXPECT_EQ(Owned(kDiamond), 300);
}

TEST_F(ShopWindowsTest, ARechargeSectionShowsItsCurrencyAndOnlyItsOwnPaidGoodsAskForItsPageAgain) {
    const auto diamonds = Show<DiamondShopItem>("UI/Prefab/MainShop/RechargeShop/CoinRechargeShopItem");
    const auto coins = Show<CoinShopItem>("UI/Prefab/MainShop/RechargeShop/CoinRechargeShopItem");
    ASSERT_TRUE(diamonds->RefreshAll());
    ASSERT_TRUE(coins->RefreshAll());
    const Ref<Node> grid = diamonds->GetNode()->Get("RechargeShopItem/Content/grid");
    // Counts active children instead of the child count, since the grid may keep hidden tiles.
    int shown = 0;
    for (const Ref<Node>& tile : grid->Children()) shown += tile->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 6);
    EXPECT_TRUE(driver.Shows("+10%"));

    // Read after both sections have refreshed, so only requests caused by the purchase add to it.
    // Both sections are alive when the goods is paid; one request more means the coin section did
    // not ask for its page as well.
    const int asked = Server().TimesHandled(md::CMD_GET_SHOP_GOODS_LIST);
    PurchaseManager::PayHandleFlow({.goodsId = 512101});
    driver.WaitUntil("the delivery", [] { return Owned(kDiamond) == 1066; });
    // Leaves time for a second request to reach the server; without it the exact count could pass
    // too early.
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_SHOP_GOODS_LIST), asked + 1);
}

// A page that comes back empty hides the diamonds and the coins at once; the fire coins wait for the panel.
TEST_F(ShopWindowsTest, ARechargeSectionWhosePageEmptiesHidesItselfButTheFireCoinsWait) {
    const auto diamonds = Show<DiamondShopItem>("UI/Prefab/MainShop/RechargeShop/CoinRechargeShopItem");
    const auto fireCoins = Show<FireCoinShopItem>("UI/Prefab/MainShop/RechargeShop/CoinRechargeShopItem");
    ASSERT_TRUE(diamonds->RefreshAll());
    ASSERT_TRUE(fireCoins->RefreshAll());
    for (const int page : {diamonds->Id(), fireCoins->Id()})
        LobbyShopManager::Instance().UpdateShopIndexShopDatas(page, {});
    // The pages were emptied locally without asking the server, so the test fires the reply's
    // event itself to make the sections read them again.
    EventDispatcher::Fire(kOnGetShopGoodsListRsp);
    EXPECT_FALSE(diamonds->GetNode()->ActiveSelf());
    EXPECT_TRUE(fireCoins->GetNode()->ActiveSelf());
}

TEST_F(ShopWindowsTest, GoldCoinsForDiamondsAskUntilTheToggleSaysNotToAndOtherPricesNeverAsk) {
    driver.Open(WindowModel::ShopQuickBuyPopView, {401, std::vector{401001}});
    driver.WaitForText("一袋金币");
    driver.Tap("btnBuy");
    driver.WaitForText("确认使用100钻石购买10000金币吗？");
    driver.Tap("Toggle");
    driver.Tap("确定");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);
    // No confirmation is tapped this time: the reward window can only appear if the toggle set in
    // the first purchase suppressed the question.
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kDiamond), 800);

    // Priced in fire coins, the same goods is bought at once.
    LobbyShopManager::Instance().isToggleBuyGoldCoin = false;
    Server().EditPlayer([](standin::Player& player) { player.Item(kFireCoin).set_num(100); });
    Configs::ShopConfigItem forFireCoins = Configs::ShopConfig().At(401001);
    forFireCoins.MultiplePrice = {{1, kFireCoin, 10}};
    AddRows(Configs::ShopConfig(), {forFireCoins});
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    // The page is requested again because the goods already on show still carry the diamond price.
    LobbyShopManager::Instance().GetShopGoodsListReq({401});
    driver.WaitForText("10");
    const int64_t coins = Owned(kCoin);
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kCoin), coins + 10000);
}

// Adding ten twice stops at the 10 left, even though 10 * 4500 coins is more than the 20000 owned;
// taking ten away stops at 1. Only the maximum looks at the balance: 20000 / 4500 rounds down to
// 4, which costs 18000 and brings 4 * 30 gears.
TEST_F(ShopWindowsTest, TheCountIsBoundByWhatIsLeftAndTheMaximumByWhatThePlayerCanPay) {
    md::ShopGoods gears = *LobbyShopManager::Instance().GetGoodsData(kGears);
    Server().EditPlayer([](standin::Player& player) { player.Item(kCoin).set_num(20000); });
    driver.Advance(0.5f);
    driver.Open(WindowModel::ShopBuySelectNumView, {gears});
    const auto picker = UIManager::GetWindow<ShopBuySelectNumView>(WindowModel::ShopBuySelectNumView);
    driver.Tap("btnAddTen");
    driver.Tap("btnAddTen");
    EXPECT_EQ(picker->NowNum(), 10);
    driver.Tap("btnDelTen");
    EXPECT_EQ(picker->NowNum(), 1);
    driver.Tap("btnMax");
    EXPECT_EQ(picker->NowNum(), 4);
    const int64_t gearsOwned = Owned(10201008);
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kCoin), 20000 - 4 * 4500);
    EXPECT_EQ(Owned(10201008), gearsOwned + 4 * 30);
}

// The window also takes a goods id as text and looks it up among the stored goods. The failed
// lookup logs two errors, both expected before the window opens.
TEST_F(ShopWindowsTest, ACountForAGoodsIdThatIsNotStoredIsLoggedAndItsBuyButtonOnlyCloses) {
    driver.ExpectError("goods 999999 is not stored");
    driver.ExpectError("no goods to show");
    driver.Open(WindowModel::ShopBuySelectNumView, {std::string("999999")});
    driver.Tap("btnBuy");
    driver.WaitForClosed(WindowModel::ShopBuySelectNumView);
}

TEST_F(ShopWindowsTest, TheEnergyWindowRunsItsCloseActionWhenItIsHidden) {
    int closed = 0;
    driver.Open(WindowModel::ShopBuyEnergyView, {Action([&closed] { ++closed; })});
    driver.WaitForText("一份体力");
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::ShopBuyEnergyView);
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopWindowsTest, ThePurchaseDialogsHaveNoCloseButtonAndCloseByTheirBackdrop) {
    const md::ShopGoods gears = *LobbyShopManager::Instance().GetGoodsData(kGears);
    const md::ShopGoods eliteKeys = *LobbyShopManager::Instance().GetGoodsData(kEliteKeys);
    // Arguments follow what each view reads: a whole goods message, a page with goods ids, or
    // nothing where the view finds its goods itself.
    const std::pair<WindowModel, Args> cases[] = {
        {WindowModel::ShopBuyEnergyView, {}},
        {WindowModel::ShopBuyPackView, {eliteKeys}},
        {WindowModel::ShopBuySelectNumView, {gears}},
        {WindowModel::ShopQuickBuyPopView, {402, std::vector{kEliteKeys}}},
        {WindowModel::ShopRechargePopView, {}},
    };
    for (const auto& [view, args] : cases) ExpectLeftByItsBackdropAlone(view, args);
}

TEST_F(ShopWindowsTest, TheSkipDialogClosesBeforeItRunsTheChosenActionAndClosingRunsNone) {
    std::vector<std::string> ran;
    // Both actions write to one list that is kept over all three openings. A single "skip" at the
    // end therefore proves that closing by the backdrop and by the close button ran neither
    // action.
    const Args args{Action([&ran] { ran.emplace_back("skip"); }), Action([&ran] { ran.emplace_back("fight"); }), 12};
    driver.Open(WindowModel::SkipBattleView, args);
    EXPECT_TRUE(driver.Shows("第12关"));
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::SkipBattleView);
    driver.Open(WindowModel::SkipBattleView, args);
    driver.Tap("Win/closeBtn");
    driver.WaitForClosed(WindowModel::SkipBattleView);
    driver.Open(WindowModel::SkipBattleView, args);
    driver.Tap("BtnSkip");
    driver.WaitForClosed(WindowModel::SkipBattleView);
    EXPECT_THAT(ran, testing::ElementsAre("skip"));
}

}  // namespace
}  // namespace wk
