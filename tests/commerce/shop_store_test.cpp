#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/lobby_shop_red_mgr.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "config/enums/shop_type.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/shop_config.h"
#include "config/tables/shop_idex.h"
#include "config/tables/shop_page.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/features/shop.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kBackpackShop = ToInt(ShopEnum::ShopType::BackpackShop);
constexpr int kWorldBossShop = ToInt(ShopEnum::ShopType::WorldBossShop);
using testing::ElementsAre;

// The hidden page has a row in the page table but is not linked from the shop page row added in
// the fixture, and the server is told to treat it as not visible.
constexpr int kPage = 9301;
constexpr int kOtherPage = 9303;
constexpr int kHiddenPage = 9302;

// A discount of 0 stands for no discount, so the price to pay is then the full number. The advert
// id matters only to prices of the advert type.
md::ShopPrice Price(md::SHOP_BUY_TYPE type, int item, int num, int discount = 0, int ad = 0) {
    md::ShopPrice price;
    price.set_buytype(type);
    price.set_itemid(item);
    price.set_num(num);
    price.set_discountnum(discount);
    price.set_adid(ad);
    return price;
}

// The record always gives 100 coins. Limit, bought count and remaining purchases stay at the
// protobuf default of 0, so a test that needs purchases left must set them itself.
md::ShopGoods Goods(int id, int page, std::vector<md::ShopPrice> prices = {}) {
    md::ShopGoods goods;
    goods.set_goodsid(id);
    goods.set_shopidx(page);
    goods.set_itemid(kCoin);
    goods.set_itemcount(100);
    goods.mutable_pricelist()->Assign(prices.begin(), prices.end());
    return goods;
}

// Keeps the order of the list, so a comparison with ElementsAre checks the position of each goods
// as well as its presence.
std::vector<int> Ids(const ShopGoodsList& goods) {
    std::vector<int> ids;
    for (const md::ShopGoods& entry : goods) ids.push_back(entry.goodsid());
    return ids;
}

TEST(ShopGoodsBaseData, PricesKindsAndLimitsFollowTheLastRecordAndTheRow) {
    // The first number of the refresh value, 2, selects the weekly wording expected below. The 2/5
    // in the text is the bought number and the limit of the record.
    AddRows(Configs::ShopConfig(), {{.GoodsId = 930101, .ShopIndex = kPage, .RefreshTypeValue = {{2, 5}}}});
    ShopGoodsBaseData goods;
    md::ShopGoods record = Goods(
        930101, kPage, {Price(md::SHOP_BUY_TYPE_ITEM, kDiamond, 100, 80), Price(md::SHOP_BUY_TYPE_AD, kCoin, 0, 0, 7)});
    record.set_limititemamount(5);
    record.set_boughtnumber(2);
    goods.UpdateGoodsInfoWithSrv(record);
    // An assertion rather than an expectation, since the lines after it dereference the first
    // price.
    ASSERT_EQ(goods.currencyList.size(), 2u);
    EXPECT_EQ(goods.GetCurrencyData()->GetCurrencyPropId(), kDiamond);
    // The discount of 80 is at least 1, so it replaces the list price of 100.
    EXPECT_EQ(goods.GetCurrencyData()->CurrentPrice(), 80);
    EXPECT_TRUE(goods.GetCurrencyData()->IsDiscount());
    EXPECT_TRUE(goods.IsADFreeBuyType());
    EXPECT_EQ(goods.GetGoodsLimiteStr(), "每周限购:2/5");
    EXPECT_FALSE(goods.IsSoldOut());
    EXPECT_EQ(goods.GetItemData()->count, 100);

    // A later record without prices keeps the earlier ones, and the item shown stays the first one.
    record.clear_pricelist();
    // The count changes from 100 to 5 so that the check below can tell the first record's item
    // from the later one's. The bought number does follow the later record: 5 of 5 makes the goods
    // sold out.
    record.set_itemcount(5);
    record.set_boughtnumber(5);
    goods.UpdateGoodsInfoWithSrv(record);
    EXPECT_EQ(goods.currencyList.size(), 2u);
    EXPECT_EQ(goods.GetItemData()->count, 100);
    EXPECT_TRUE(goods.IsSoldOut());
}

TEST(ShopGoodsBaseData, APriceIsItsDiscountOnlyWhenTheDiscountIsAtLeastOne) {
    // The cases sit on both sides of the limit: a discount of 1 is already the price, while 0 and
    // -5 leave the list price of 280. Without the lower bound a negative discount would become a
    // negative price.
    const struct {
        int discount;
        int toPay;
    } cases[] = {{0, 280}, {250, 250}, {1, 1}, {-5, 280}};
    for (const auto& test : cases) {
        EXPECT_EQ(PriceToPay(Price(md::SHOP_BUY_TYPE_ITEM, kDiamond, 280, test.discount)), test.toPay) << test.discount;
    }
}

TEST(ShopGoodsBaseData, TheLimitTextNamesThePeriodOnlyForLimitedGoodsOfAPeriodWithAName) {
    // Refresh type 1 reads as daily and 0 as permanent. Type 4 has no name, so even a limit of 3
    // gives the unlimited text, and a limit of 0 gives the same text although daily has a name.
    const struct {
        std::vector<int> refresh;
        int limit;
        const char* text;
    } cases[] = {{{1}, 3, "每日限购:1/3"}, {{0}, 3, "永久限购:1/3"}, {{4}, 3, "无限购"}, {{1}, 0, "无限购"}};
    for (const auto& test : cases) {
        // The row of the same goods id is added again for each case, and a new goods object is
        // made after it, so each text comes from the row just added and carries nothing over.
        AddRows(Configs::ShopConfig(), {{.GoodsId = 930102, .ShopIndex = kPage, .RefreshTypeValue = {test.refresh}}});
        ShopGoodsBaseData goods;
        md::ShopGoods record = Goods(930102, kPage);
        record.set_limititemamount(test.limit);
        record.set_boughtnumber(1);
        goods.UpdateGoodsInfoWithSrv(record);
        EXPECT_EQ(goods.GetGoodsLimiteStr(), test.text) << test.refresh[0] << " " << test.limit;
    }
}

TEST(ShopGoodsBaseData, TheBackpackLevelLocksOnlyGoodsWhoseConditionNamesALevel) {
    // Both rows have the same buy condition, but only the first gives a level as its parameter.
    // The second must stay buyable with no tip, rather than be read as locked by some default
    // level.
    AddRows(Configs::ShopConfig(),
            {{.GoodsId = 930103, .ShopIndex = kBackpackShop, .BuyCondition = 2, .BuyConditionParam = {10}},
             {.GoodsId = 930104, .ShopIndex = kBackpackShop, .BuyCondition = 2}});
    ShopGoodsBaseData locked;
    ShopGoodsBaseData unnamed;
    locked.UpdateGoodsInfoWithSrv(Goods(930103, kBackpackShop));
    unnamed.UpdateGoodsInfoWithSrv(Goods(930104, kBackpackShop));
    int level = 9;
    // The port reads the local variable at each call. Raising it from 9 to 10 below therefore
    // unlocks the goods without another record, which shows that the lock is worked out when
    // asked, not when the record arrives.
    ports::BackpackModeLevel.Bind([&level] { return level; });
    EXPECT_TRUE(locked.IsSpecialLimitBuy());
    EXPECT_EQ(locked.GetBuyConditionTips(), "背包等级10解锁");
    EXPECT_FALSE(unnamed.IsSpecialLimitBuy());
    EXPECT_EQ(unnamed.GetBuyConditionTips(), "");
    // The level named by the condition is itself enough: 9 is locked and 10 is open.
    level = 10;
    EXPECT_FALSE(locked.IsSpecialLimitBuy());
}

TEST(ShopPackBaseData, GiftGroupsShareTheTitlesAndResetsOfThePackPages) {
    // The goods list is empty, so title, reset time and kind can come only from the group id. This
    // group has no reset of its own and answers 0, while the two below end with the week.
    const ShopPackBaseData collected({}, 3001);
    EXPECT_EQ(collected.GetShopPackTitle(), "日礼包");
    EXPECT_EQ(collected.GetArriveTime(), 0);
    EXPECT_FALSE(collected.CheckIsSelfSelectGift());
    const ShopPackBaseData selfSelect({}, 20104);
    EXPECT_EQ(selfSelect.GetShopPackTitle(), "自选礼包");
    EXPECT_EQ(selfSelect.GetArriveTime(), TimeUtils::GetEndOfWeek());
    EXPECT_TRUE(selfSelect.CheckIsSelfSelectGift());
    const ShopPackBaseData weeklyGift({}, 20102);
    EXPECT_EQ(weeklyGift.GetShopPackTitle(), "周礼包");
    EXPECT_EQ(weeklyGift.GetArriveTime(), TimeUtils::GetEndOfWeek());
    // Three packs get three positions. The size list has no layout for 0 or for 5 packs and
    // returns an empty list, so a caller must check before it indexes.
    EXPECT_EQ(ShopPackAdjustTool::GetPosList(3).size(), 3u);
    EXPECT_TRUE(ShopPackAdjustTool::GetWHList(0).empty());
    EXPECT_TRUE(ShopPackAdjustTool::GetWHList(5).empty());
}

TEST(ShopData, AGoodsKeepsItsRecordAndPlaceAcrossReplies) {
    // The second reply leaves out 7, repeats 8 with a new bought number and adds 9. Replies are
    // merged by goods id: 7 stays, 8 keeps its place, and 9 goes to the end.
    ShopData store;
    md::GetShopGoodsListRsp first;
    *first.add_shopgoodslist() = Goods(7, kWorldBossShop);
    *first.add_shopgoodslist() = Goods(8, kWorldBossShop);
    md::GetShopGoodsListRsp second;
    *second.add_shopgoodslist() = Goods(8, kWorldBossShop);
    *second.add_shopgoodslist() = Goods(9, kWorldBossShop);
    second.mutable_shopgoodslist(0)->set_boughtnumber(3);
    store.UpdateShopInfoWithSrv(first);
    // A raw pointer is kept across the second reply on purpose. It stays usable only because the
    // store updates the existing object instead of replacing it, which anything holding on to a
    // goods relies on.
    const ShopGoodsBaseData* eight = store.Find(8)->get();
    store.UpdateShopInfoWithSrv(second);
    std::vector<int> ids;
    for (const ShopGoodsPtr& goods : *store.GetShopGoodsListByType(kWorldBossShop)) ids.push_back(goods->GoodsId());
    EXPECT_THAT(ids, ElementsAre(7, 8, 9));
    EXPECT_EQ(store.Find(8)->get(), eight);
    EXPECT_EQ(eight->m_BoughtNumber, 3);
    // A shop type that no reply has filled gives a null pointer, not an empty list, so callers
    // have to test for it.
    EXPECT_EQ(store.GetShopGoodsListByType(ToInt(ShopEnum::ShopType::ArenaShop)), nullptr);
}

TEST(LobbyShopManager, FreeGoodsAreThoseWithAFreeFirstPriceAndPurchasesLeft) {
    // The remaining count of -1 means no limit and 0 means none left. A zero price is free only
    // with purchases left, an advert price counts as free, and a recharge price does not, even
    // with a number of 0.
    const struct {
        md::ShopPrice price;
        int left;
        bool free;
    } cases[] = {{Price(md::SHOP_BUY_TYPE_ITEM, kDiamond, 0, 0), 3, true},
                 {Price(md::SHOP_BUY_TYPE_ITEM, kDiamond, 0, 0), 0, false},
                 {Price(md::SHOP_BUY_TYPE_ITEM, kDiamond, 10, 0), -1, false},
                 {Price(md::SHOP_BUY_TYPE_AD, 0, 0), -1, true},
                 {Price(md::SHOP_BUY_TYPE_RECHARGE, 900101, 0), 1, false}};
    for (const auto& test : cases) {
        md::ShopGoods goods = Goods(1, kPage, {test.price});
        goods.set_canbuyitemcount(test.left);
        EXPECT_EQ(LobbyShopManager::CheckShopItemCanFreeGet(&goods), test.free) << test.price.buytype() << test.left;
    }
    EXPECT_FALSE(LobbyShopManager::CheckShopItemCanFreeGet(nullptr));
}

TEST(LobbyShopManager, APromptIsSkippedOnlyOnceItWasAskedAndTicked) {
    LobbyShopManager& shop = LobbyShopManager::Instance();
    // Two identical calls give different answers: the key reads false after the first and true
    // only after the second. The manager is a shared instance, so the sequence needs a key that
    // has not been set before.
    shop.SetNeedShowBuyConfirmPopWindow("311001_10", true);
    EXPECT_FALSE(shop.IsNeedShowBuyConfirmPopWindow("311001_10"));
    shop.SetNeedShowBuyConfirmPopWindow("311001_10", true);
    EXPECT_TRUE(shop.IsNeedShowBuyConfirmPopWindow("311001_10"));
}

// Puts two visible pages and one hidden page into the tables, enters the lobby with 100 diamonds
// and records shop events. The page table, the goods and the server's page rule must all be in
// place before EnterLobby, or the first list would be answered without them.
class ShopStoreTest : public ClientTest {
protected:
    static constexpr int kCoinsForDiamonds = 930111;
    static constexpr int kAdGoods = 930112;
    static constexpr int kOtherGoods = 930311;

    void SetUp() override {
        // The page with LinkShopID 1 is the one that the lookup by the chip box type finds in the
        // red dot test.
        AddRows(Configs::ShopIdex(), {{.PageID = kPage, .LinkFunction = 102},
                                      {.PageID = kOtherPage, .LinkShopID = 1, .LinkFunction = 102},
                                      {.PageID = kHiddenPage}});
        AddRows(Configs::ShopPage(), {{.PageID = 12, .LinkShopIdex = {kPage, kOtherPage}, .SortID = 1}});
        // A price cell holds type, item, number, discount and advert id in that order, and
        // trailing values may be left out. So the first goods costs 20 diamonds, and the second is
        // bought with advert 5. The refresh value of the first allows two purchases a day, which
        // the buying test uses up with one order of two.
        AddRows(Configs::ShopConfig(), {{.GoodsId = kCoinsForDiamonds,
                                         .ShopIndex = kPage,
                                         .ItemID = kCoin,
                                         .ItemCount = 1000,
                                         .IsShow = 1,
                                         .RefreshTypeValue = {{1, 2}},
                                         .MultiplePrice = {{1, kDiamond, 20}}},
                                        {.GoodsId = kAdGoods,
                                         .ShopIndex = kPage,
                                         .ItemID = kCoin,
                                         .ItemCount = 50,
                                         .IsShow = 1,
                                         .MultiplePrice = {{2, 0, 0, 0, 5}}},
                                        {.GoodsId = kOtherGoods,
                                         .ShopIndex = kOtherPage,
                                         .ItemID = kCoin,
                                         .ItemCount = 10,
                                         .IsShow = 1,
                                         .MultiplePrice = {{1, kDiamond, 1}}}});
        standin::shop::Page(kHiddenPage, {.isVisible = [](standin::Player&) { return false; }});
        // All purse arithmetic in these tests starts from this number, for example 100 - 2 * 20 =
        // 60 after the first purchase.
        EnterLobby([](standin::Player& player) { player.Item(kDiamond).set_num(100); });
        // The three listeners write to one vector: a list reply adds the word list, a page adds
        // its id and a purchase adds the goods id. They are added after the lobby has opened, and
        // tests clear the vector right before the step they check.
        EventDispatcher::Add(kOnGetShopGoodsListRsp, [this] { events.emplace_back("list"); });
        EventDispatcher::Add(kOnGetShopGoodsListRsp2, [this](int page) { events.push_back(std::to_string(page)); });
        EventDispatcher::Add(kOnUserShoppingRsp, [this](int goods) { events.push_back(std::to_string(goods)); });
    }

    static LobbyShopManager& Shop() { return LobbyShopManager::Instance(); }
    // Looks the page up with at, so a page that is not stored throws and ends the test instead of
    // yielding an empty list.
    static const ShopGoodsList& Stored(int page) { return Shop().data->at(page); }
    static int64_t Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

    void Ask(std::vector<int> pages) {
        Shop().GetShopGoodsListReq(pages);
        // The request is answered over simulated time, so the reply is handled only once the
        // driver advances.
        driver.Advance(0.5f);
    }

    std::vector<std::string> events;
};

TEST_F(ShopStoreTest, TheLobbyAsksForTheWholeShopAndAReplyReplacesTheRequestedPages) {
    ASSERT_TRUE(Shop().data);
    EXPECT_THAT(Ids(Stored(kPage)), ElementsAre(kCoinsForDiamonds, kAdGoods));
    // Files goods under the hidden page by hand, so that there is something to remove. The server
    // leaves that page out of its answer, and a requested page that does not come back must be
    // erased, or goods that are no longer offered would stay on display.
    Shop().UpdateShopIndexShopDatas(kHiddenPage, {Goods(1, kHiddenPage)});
    events.clear();
    Ask({kOtherPage, kHiddenPage});
    EXPECT_FALSE(Shop().data->contains(kHiddenPage));
    EXPECT_THAT(Ids(Stored(kOtherPage)), ElementsAre(kOtherGoods));
    // The general event comes first, then one event for each page that was sent. The erased page
    // gets none.
    EXPECT_THAT(events, ElementsAre("list", std::to_string(kOtherPage)));
}

TEST_F(ShopStoreTest, AnEntryOfAPageThatIsNeitherSentNorStoredCostsOnlyItself) {
    // The goods has a row, so it is the unknown page 9399 that keeps it out of the store, not a
    // missing table entry.
    AddRows(Configs::ShopConfig(), {{.GoodsId = 930211, .ShopIndex = 9399}});
    md::GetShopGoodsListRsp reply;
    // The reply names the pages it sends and the pages that were requested separately. Naming
    // kOtherPage in both makes this a complete answer for that page.
    reply.add_pageidx(kOtherPage);
    reply.add_requestpageidx(kOtherPage);
    *reply.add_shopgoodslist() = Goods(930211, 9399);
    *reply.add_shopgoodslist() = Goods(kOtherGoods, kOtherPage, {Price(md::SHOP_BUY_TYPE_AD, 0, 0, 0, 3)});
    events.clear();
    Shop().OnGetShopGoodsListRsp(reply);
    EXPECT_THAT(Ids(Stored(kOtherPage)), ElementsAre(kOtherGoods));
    EXPECT_THAT(events, ElementsAre("list", std::to_string(kOtherPage)));
    // The goods that was kept has an advert price in this reply, where its table row asks for a
    // diamond. The red dot shows that the page was stored and its marks recounted in spite of the
    // dropped entry.
    EXPECT_EQ(RedDotManager::getRedDotCount(LobbyShopRedMgr::GetRedDotIdByPageId(kOtherPage)), 1);
}

TEST_F(ShopStoreTest, BuyingTakesThePriceShowsTheRewardsOnceAndUpdatesTheStoredGoods) {
    const int64_t coins = Owned(kCoin);
    events.clear();
    // Two units cost 2 * 20 = 40 diamonds and give 2 * 1000 coins. They also use up the limit of
    // two a day, so the stored goods has 0 purchases left without a new list being asked for.
    Shop().GetUserShoppingReq(kCoinsForDiamonds, md::SHOP_BUY_TYPE_ITEM, 2);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kDiamond), 60);
    EXPECT_EQ(Owned(kCoin), coins + 2000);
    EXPECT_EQ(Shop().GetGoodsData(kCoinsForDiamonds)->canbuyitemcount(), 0);
    EXPECT_THAT(events, ElementsAre(std::to_string(kCoinsForDiamonds)));

    // The expected error is announced before the request that causes it. The refused purchase must
    // leave the 60 diamonds untouched.
    driver.ExpectError("UserShopping refused");
    Shop().GetUserShoppingReq(kCoinsForDiamonds, md::SHOP_BUY_TYPE_ITEM, 1);
    driver.Advance(0.5f);
    EXPECT_EQ(Owned(kDiamond), 60);
}

// The price of goods bought counts as spent until the answer, or its loss, so a buy on the same currency sent meanwhile
// is not checked against diamonds that the first has taken.
TEST_F(ShopStoreTest, ABuysPriceIsHeldUntilItsAnswer) {
    const auto& purse = LobbyPlayerDataManager::Instance();
    Ask({kPage});
    // The answer is delayed by one second, so the check after 0.2 seconds falls while the purchase
    // is still on its way.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_USER_SHOPPING, .seconds = 1});
    Shop().GetUserShoppingReq(kCoinsForDiamonds, md::SHOP_BUY_TYPE_ITEM, 1);
    driver.Advance(0.2f);
    // 100 owned less the 20 held leaves 80. Asking for 81 fails although the answer has not
    // arrived yet.
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), 80);
    EXPECT_FALSE(purse.CheckIsEnough(kDiamond, 81));
    driver.WaitFor(WindowModel::CommonRewardView);
    // Still 80, not 60: the hold ends as the real payment lands, so the price is not taken off
    // twice.
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), 80);

    driver.ExpectError("UserShopping response 解析失败");
    // The purchase goes through on the server, as the 60 owned diamonds show, but its reply cannot
    // be read. The hold has to end on this path too; if it stayed, only 40 would be spendable
    // here.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_USER_SHOPPING});
    Shop().GetUserShoppingReq(kCoinsForDiamonds, md::SHOP_BUY_TYPE_ITEM, 1);
    driver.Advance(0.5f);
    EXPECT_EQ(Owned(kDiamond), 60);
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), 60);
}

// Whoever sends a purchase, its price counts as spent until its answer, also for goods that the lobby's store does not
// hold (an exchange's or an activity's): a second buy from another shop is checked against what the first has taken.
TEST_F(ShopStoreTest, TwoBuysOnTheirWayFromDifferentShopsNeverSpendMoreThanThePurseHolds) {
    constexpr int kExchangeGoods = 930113, kCountedGoods = 930114;
    AddRows(Configs::ShopConfig(), {{.GoodsId = kExchangeGoods,
                                     .ShopIndex = kPage,
                                     .ItemID = kCoin,
                                     .ItemCount = 1,
                                     .IsShow = 1,
                                     .MultiplePrice = {{1, kDiamond, 50}}},
                                    {.GoodsId = kCountedGoods,
                                     .ShopIndex = kPage,
                                     .ItemID = kCoin,
                                     .ItemCount = 1,
                                     .IsShow = 1,
                                     .MultiplePrice = {{1, kDiamond, 60}}}});
    const auto& purse = LobbyPlayerDataManager::Instance();
    // These rows were added after the lobby loaded its store, so the lobby does not know the
    // goods. The price to hold must be found without the stored record.
    ASSERT_EQ(Shop().GetGoodsData(kExchangeGoods), nullptr);
    const int purchases = Server().TimesHandled(md::CMD_USER_SHOPPING);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_USER_SHOPPING, .seconds = 1});
    // The call is not awaited, because the test needs this purchase to be pending while the second
    // one is tried.
    ShopManager::Instance().ReqUserShoppingAsync(kExchangeGoods, 1, md::SHOP_BUY_TYPE_ITEM);
    driver.Advance(0.2f);
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), 50);

    md::ShopGoods counted = Goods(kCountedGoods, kPage, {Price(md::SHOP_BUY_TYPE_ITEM, kDiamond, 60)});
    // The default of 0 would mean no purchases left. With 5 left, only the price can stop the
    // second buy.
    counted.set_canbuyitemcount(5);
    driver.Open(WindowModel::FishinShopNumSelectView, {counted});
    driver.Tap("Win/bottom/btnChange");
    // The second goods costs 60. Against the 100 diamonds held at the start it would pass, but
    // against the 50 left by the hold it fails.
    driver.WaitForText("钻石不足");
    // Waits beyond the one-second delay, so that the first answer has arrived and a wrongly sent
    // second request would have been counted.
    driver.Advance(1.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), purchases + 1);
    EXPECT_EQ(Owned(kDiamond), 50);
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), 50);
}

// Paying for a recharge row with its replacement item is offered only while the purse, less the spending on its way,
// holds the item for every unit of the order, and the purchase holds that price until its answer.
TEST_F(ShopStoreTest, AReplacementItemPurchaseIsOfferedWithWhatIsSpendableAndHoldsItsPrice) {
    constexpr int kRecharge = 930904;
    AddRows(Configs::RechargeActivity(),
            {{.ID = kRecharge, .ReplaceBuyItems = {kDiamond, 40}, .BaseItems = {kCoin, 10}, .RMB = 6}});
    auto& purse = LobbyPlayerDataManager::Instance();
    // One unit costs 40 of the 100 diamonds. Two units cost 80 and fit, while three cost 120 and
    // do not. With 70 held only 30 remain and one unit is refused; with 60 held exactly 40 remain,
    // which is enough.
    const struct {
        int held, count;
        bool offered;
    } cases[] = {{0, 1, true}, {0, 2, true}, {0, 3, false}, {70, 1, false}, {60, 1, true}};
    for (const auto& [held, count, offered] : cases) {
        // The hold lasts as long as this variable, so it must be named and must live through the
        // check. It ends with each pass, before the next case takes its own.
        const auto spend = purse.HoldSpend(kDiamond, held);
        EXPECT_EQ(Shop().CheckIsOpenComfirmTips(kRecharge, count, {}, {}, ""), offered) << held << " " << count;
        // Closes the prompt of a case that was offered, so that it is not still open when the next
        // case runs.
        UIManager::CloseAllWindow();
    }

    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_BUY_ITEM_REPLACE_PURCHASE, .seconds = 1});
    const std::string link =
        nlohmann::json{{"ID", kRecharge}, {"ShopBuyType", md::SHOP_BUY_TYPE_RECHARGE}, {"Count", 2}}.dump();
    Shop().BuyItemReplacePurchaseReq(kRecharge, 2, link);
    driver.Advance(0.2f);
    // Two units hold 2 * 40 = 80 diamonds and leave 20. After the answer both the owned and the
    // spendable amounts are 20, so the hold has ended and the price was taken once.
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), 20);
    driver.Advance(1.5f);
    EXPECT_EQ(Owned(kDiamond), 20);
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), 20);
}

TEST_F(ShopStoreTest, APurchaseReplyUpdatesTheGoodsInThePageOfTheGoodsBought) {
    // A page filed from an activity's reply may hold goods whose own row names another page.
    Shop().UpdateShopIndexShopDatas(kPage, {Goods(kCoinsForDiamonds, kPage), Goods(kOtherGoods, kPage)});
    Shop().UpdateShopIndexShopDatas(kOtherPage, {Goods(kOtherGoods, kOtherPage)});
    md::UserShoppingRsp reply;
    reply.set_shopid(kCoinsForDiamonds);
    *reply.mutable_shopgoods() = Goods(kOtherGoods, kPage);
    reply.mutable_shopgoods()->set_boughtnumber(1);
    // The reply is passed in directly, so the single event recorded after this line comes from
    // handling it. That event carries the id of the goods bought, not of the goods that was
    // updated.
    events.clear();
    Shop().OnUserShoppingRsp(reply);
    EXPECT_EQ(Stored(kPage)[1].boughtnumber(), 1);
    EXPECT_EQ(Stored(kOtherPage)[0].boughtnumber(), 0);
    EXPECT_THAT(events, ElementsAre(std::to_string(kCoinsForDiamonds)));
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView)) << "a reply without rewards opens nothing";
}

TEST_F(ShopStoreTest, APurchaseOfTheTypedStoreShowsItsRewardsInOneWindow) {
    // The typed store is separate from the lobby's and has to be filled by its own request before
    // a purchase can work on it.
    ASSERT_TRUE(driver.Await(ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({kPage})));
    // Goods of a page that is no chip box page, whose rewards the chip box window would show instead.
    ASSERT_TRUE(
        driver.Await(ShopManager::Instance().ReqUserShoppingAsync(kCoinsForDiamonds, 1, md::SHOP_BUY_TYPE_ITEM)));
    driver.WaitFor(WindowModel::CommonRewardView);
    // After the window is closed the test waits a second. A second reward window for the same
    // purchase would open in that time.
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(1);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));
    EXPECT_EQ(ShopManager::Instance().GetShopGoodsListByType(kPage)->size(), 2u);
}

TEST_F(ShopStoreTest, AnAdvertPriceLightsItsPageAndTheShopTab) {
    EXPECT_EQ(RedDotManager::getRedDotCount(LobbyShopRedMgr::GetRedDotIdByPageId(kPage)), 1);
    EXPECT_EQ(RedDotManager::getRedDotCount(LobbyShopRedMgr::GetRedDotIdByPageId(kOtherPage)), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(LobbyShopRedMgr::GetRedDotIdByPageType(PageType::BoxShop)), 1);
    // The free daily pack lights the pack page too.
    EXPECT_EQ(RedDotManager::getRedDotCount(LobbyShopRedMgr::GetRedDotIdByPageType(PageType::giftBagShop)), 1);
    // The marks add up along the tree: the advert page gives the box shop 1, the daily pack gives
    // the pack page 1, and the tab above them shows 2.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::NewMainView_Shop), 2);
    // The black market counts once its stall has goods.
    EXPECT_THAT(Shop().GetMainShopTabTypeList(),
                ElementsAre(PageType::BoxShop, PageType::BlackMarket, PageType::giftBagShop, PageType::RechargeShop));
    EXPECT_EQ(Shop().GetPageIdByBoxType(ShopEnum::ShopBoxType::Chip), kOtherPage);
}

TEST_F(ShopStoreTest, AReturnToLoginForgetsTheAccountsGoodsTermsAndOnceAProcessPages) {
    Shop().GetRuinsPrevilegeGoodsListReq();
    // The event alone has to clear everything that belongs to the account. The stores become unset
    // rather than empty, which lets code tell that nothing has been loaded for the next account.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(Shop().data);
    EXPECT_FALSE(Shop().rechargeDatas);
    EXPECT_FALSE(Shop().IsFirstReqRuinsCardData);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::NewMainView_Shop), 0);
    EXPECT_EQ(ShopManager::Instance().GetShopGoodsListByType(kPage), nullptr);
}

TEST_F(ShopStoreTest, ThePriceTextShowsTheDiscountStruckThroughOrTheListPrice) {
    // The rows cover the three forms of the text. The first gets a discount from the server, 650
    // hundredths shown as 6.5, with the 8 struck through. The second has an original price above
    // its own and shows both. The third has an original price equal to its own, so nothing is
    // struck.
    AddRows(Configs::RechargeActivity(), {{.ID = 930901, .RMB = 8},
                                          {.ID = 930902, .RMB = 6, .OriginalPrice = 12},
                                          {.ID = 930903, .RMB = 6, .OriginalPrice = 6}});
    md::RechargeInfo discounted;
    discounted.set_discountrmb(650);
    Shop().rechargeDatas = {{930901, discounted}};
    EXPECT_EQ(Shop().GetRechargePriceStr(930901, 30), "6.5元 <size=23><i><s>8元</s></i></size>");
    EXPECT_EQ(Shop().GetRechargePriceStr(930902, 30), "6元 <s>(原价12元)</s>");
    EXPECT_EQ(Shop().GetRechargePriceStr(930903, 30), "6元");
}

}  // namespace
}  // namespace wk
