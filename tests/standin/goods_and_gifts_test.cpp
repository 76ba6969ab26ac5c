#include <gmock/gmock.h>

#include <set>

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/activity_gift.h"
#include "config/tables/item_config.h"
#include "config/tables/shop_config.h"
#include "proto/commerce/ctl_endless_gift_pack.pb.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "tests/standin/standin_fixture.h"
#include "tests/support/table_rows.h"

namespace wk::standin {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int kSupplyGifts = Configs::SYSTEM_FUNCTION_ENDLESSGIFT;

// A limit's kind comes first and its period's length second, in the kind's own units.
TEST_F(StandinTest, AGoodsLimitNamesItsPeriodsKindAndLength) {
    md::GetShopGoodsList request;
    for (const int page : {401, 501, 20203, 20205}) request.add_pageidx(page);
    const auto reply = Call<md::CMD_GET_SHOP_GOODS_LIST>(request);
    ASSERT_EQ(client.status, 0);
    std::set<int> kinds;
    for (const md::ShopGoods& goods : reply.shopgoodslist()) {
        const auto& row = Configs::ShopConfig().At(goods.goodsid());
        const int kind = row.RefreshTypeValue.empty() ? 0 : row.RefreshTypeValue[0].ValueOr(0, 0);
        kinds.insert(kind);
        const std::vector<int> expected = kind == 0 ? std::vector<int>{0} : std::vector<int>{kind, 1};
        EXPECT_THAT(goods.refreshtype(), ElementsAreArray(expected)) << goods.goodsid();
    }
    EXPECT_THAT(kinds, (std::set<int>{0, 1, 2, 3})) << "a goods of each kind of limit";
}

std::set<int> GiftsListed(const md::GetEndlessGiftPackRsp& reply) {
    std::set<int> gifts;
    for (const auto& gift : reply.endlesspackstructlist()) gifts.insert(gift.activitygiftid());
    return gifts;
}

TEST_F(StandinTest, AnEndlessGiftListHoldsTheFunctionAskedForOrEveryFunctionForNone) {
    server.EditPlayer([](Player& player) { player.Role().set_battlelevel(10); });
    std::set<int> all;
    for (const auto& gift : Configs::ActivityGift()) all.insert(gift.ID);

    EXPECT_EQ(GiftsListed(Call<md::CMD_GET_ENDLESS_GIFT_PACK>()), all);
    md::GetEndlessGiftPack supply;
    supply.set_functionid(kSupplyGifts);
    const auto reply = Call<md::CMD_GET_ENDLESS_GIFT_PACK>(supply);
    EXPECT_EQ(GiftsListed(reply), (std::set<int>{1001, 1002}));
    for (const auto& gift : reply.endlesspackstructlist()) EXPECT_EQ(gift.functionid(), kSupplyGifts);

    md::GetEndlessGiftPack none;
    none.set_functionid(-1);
    EXPECT_THAT(GiftsListed(Call<md::CMD_GET_ENDLESS_GIFT_PACK>(none)), IsEmpty());
    EXPECT_EQ(client.status, 0);
}

// A goods whose item price is nothing shows a free button, and a cell may send its tap as a free purchase; a goods
// that costs something is never given away that way.
TEST_F(StandinTest, AFreePurchaseTakesAnItemPriceOfNothingButNoRealPrice) {
    constexpr int kGoldForDiamonds = 401001;
    const int coin = ToInt(EItemType::Coin), diamond = ToInt(EItemType::Diamond);
    const auto buyFree = [&] { return Shop(kGoldForDiamonds, 1, md::SHOP_BUY_TYPE_FREE); };
    Give(diamond, 1000);
    const int coins = Count(coin), diamonds = Count(diamond);
    EXPECT_NE(buyFree(), 0);
    EXPECT_EQ(Count(coin), coins);

    Configs::ShopConfigItem forNothing = Configs::ShopConfig().At(kGoldForDiamonds);
    forNothing.MultiplePrice = {{md::SHOP_BUY_TYPE_ITEM, diamond, 0}};
    const SwappedRows swapped(Configs::ShopConfig(), {forNothing});
    EXPECT_EQ(buyFree(), 0);
    EXPECT_EQ(Count(coin), coins + forNothing.ItemCount);
    EXPECT_EQ(Count(diamond), diamonds);
}

// A free goods of the day waits four hours after a take, but its wait ends with the day: the goods row offers it
// again as soon as the day's count has one left, so a take late in the day is ready at midnight.
TEST_F(StandinTest, AFreeDailyTakeIsReadyAgainWhenTheDayTurns) {
    constexpr int kDailySupply = 20201001;
    Clock& clock = server.GetClock();
    const auto freeTakesShown = [&] {
        md::GetShopGoodsList request;
        request.add_pageidx(Configs::ShopConfig().At(kDailySupply).ShopIndex);
        const auto reply = Call<md::CMD_GET_SHOP_GOODS_LIST>(request);
        for (const md::ShopGoods& goods : reply.shopgoodslist()) {
            if (goods.goodsid() == kDailySupply) return goods.pricelist(0).num();
        }
        return -1;
    };
    clock.Set(clock.NextMidnight() - kSecondsPerMinute);
    ASSERT_EQ(Shop(kDailySupply, 1, md::SHOP_BUY_TYPE_FREE), 0);
    EXPECT_EQ(freeTakesShown(), 0);
    EXPECT_NE(Shop(kDailySupply, 1, md::SHOP_BUY_TYPE_FREE), 0);

    clock.Set(clock.NextMidnight());
    EXPECT_EQ(freeTakesShown(), 1);
    ASSERT_EQ(Shop(kDailySupply, 1, md::SHOP_BUY_TYPE_FREE), 0);
    EXPECT_NE(Shop(kDailySupply, 1, md::SHOP_BUY_TYPE_FREE), 0) << "the day's count is spent";
}

// A money price lists no amount, as its recharge row holds it: it is no price of nothing, whatever kind of purchase
// names its goods.
TEST_F(StandinTest, GoodsSoldForMoneyAreNeverBoughtBySomethingElse) {
    constexpr int kDiamondsForMoney = 501001;  // 60 diamonds, doubled on the first purchase
    const int diamond = ToInt(EItemType::Diamond);
    Give(diamond, 1000);
    const int diamonds = Count(diamond);
    for (const auto buyType : {md::SHOP_BUY_TYPE_ITEM_KNOWN, md::SHOP_BUY_TYPE_ITEM, md::SHOP_BUY_TYPE_AD,
                               md::SHOP_BUY_TYPE_RECHARGE, md::SHOP_BUY_TYPE_FREE}) {
        for (const int count : {1, 20202}) {
            EXPECT_NE(Shop(kDiamondsForMoney, count, buyType), 0) << md::SHOP_BUY_TYPE_Name(buyType) << " x" << count;
        }
    }
    EXPECT_EQ(Count(diamond), diamonds);
}

// One purchase buys at most what the count pickers offer, however many the goods' limit and the price allow.
TEST_F(StandinTest, APurchaseBuysNoMoreUnitsThanAPickerOffers) {
    constexpr int kGoldForDiamonds = 401001;
    const int coin = ToInt(EItemType::Coin), diamond = ToInt(EItemType::Diamond);
    Configs::ShopConfigItem unlimited = Configs::ShopConfig().At(kGoldForDiamonds);
    unlimited.RefreshTypeValue = {};
    unlimited.MultiplePrice = {{md::SHOP_BUY_TYPE_ITEM, diamond, 1}};
    const SwappedRows swapped(Configs::ShopConfig(), {unlimited});
    Give(diamond, 20'000);
    const int coins = Count(coin), diamonds = Count(diamond);
    const auto buy = [&](int count) { return Shop(kGoldForDiamonds, count); };
    EXPECT_NE(buy(10'001), 0);
    EXPECT_EQ(Count(diamond), diamonds);
    EXPECT_EQ(buy(10'000), 0);
    EXPECT_EQ(Count(diamond), diamonds - 10'000);
    EXPECT_EQ(Count(coin), coins + 10'000 * unlimited.ItemCount);
}

// Only a choose-one box is opened by a pick: another box's rewards are drawn, and a draw's ticket lists the groups
// that it draws from.
TEST_F(StandinTest, OnlyAChooseOneBoxIsOpenedByAPick) {
    constexpr int kBox = 990'101, kDrawnBox = 990'102, kDrawTicket = 40601001;
    const int coin = ToInt(EItemType::Coin), diamond = ToInt(EItemType::Diamond);
    AddRows(Configs::ItemConfig(), {{.Id = kBox, .UseType = 3, .UseRewardItem = {{coin, 100}, {diamond, 5}}},
                                    {.Id = kDrawnBox, .UseType = 1, .UseRewardItem = {{coin, 100}, {diamond, 5}}}});
    server.EditPlayer([&](Player& player) {
        for (const int box : {kBox, kDrawnBox, kDrawTicket}) player.Grant(box, 1);
    });
    const auto open = [&](int box, int pick) {
        md::UseItemSelectReward request;
        request.set_itemid(box);
        request.add_selecteditems()->set_itemid(pick);
        return Call<md::CMD_USE_ITEM_SELECT_REWARD>(request).rewarditemlist_size();
    };
    const int diamonds = Count(diamond);
    for (const auto& [box, pick] :
         {std::pair{kDrawnBox, diamond}, {kDrawTicket, 2401}, {kBox, ToInt(EItemType::FireCoin)}, {kBox, 0}}) {
        SCOPED_TRACE(box);
        EXPECT_EQ(open(box, pick), 0);
        EXPECT_NE(client.status, 0);
    }
    EXPECT_EQ(Count(kDrawnBox), 1);
    EXPECT_EQ(Count(kDrawTicket), 1);
    EXPECT_EQ(open(kBox, diamond), 1);
    EXPECT_EQ(Count(diamond), diamonds + 5);
    EXPECT_EQ(Count(kBox), 0);
}

}  // namespace
}  // namespace wk::standin
