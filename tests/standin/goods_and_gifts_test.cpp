#include <gmock/gmock.h>

#include <set>

#include "config/tables/activity_gift.h"
#include "config/tables/shop_config.h"
#include "proto/commerce/ctl_endless_gift_pack.pb.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int kSupplyGifts = 101108;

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

}  // namespace
}  // namespace wk::standin
