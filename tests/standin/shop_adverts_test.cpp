#include <gmock/gmock.h>

#include "proto/commerce/ctl_shop.pb.h"
#include "standin/features/ads.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kShopPage = 311;
constexpr int kChipChest = 311002;  // for diamonds, or for advert 9
constexpr int kChestAdvert = 9;

class ShopAdvertsTest : public StandinTest {
protected:
    /// The chest's first price.
    md::ShopPrice Chest() {
        md::GetShopGoodsList request;
        request.add_pageidx(kShopPage);
        const auto page = Call<md::CMD_GET_SHOP_GOODS_LIST>(request);
        for (const md::ShopGoods& goods : page.shopgoodslist()) {
            if (goods.goodsid() == kChipChest && goods.pricelist_size() > 0) return goods.pricelist(0);
        }
        ADD_FAILURE() << "no chest " << kChipChest;
        return {};
    }
    md::UserShoppingRsp DrawForAdvert() {
        md::UserShopping request;
        request.set_id(kChipChest);
        request.set_count(1);
        request.set_shopbuytype(md::SHOP_BUY_TYPE_AD);
        return Call<md::CMD_USER_SHOPPING>(request);
    }
};

// A client shows an advert button for each price with an advert; one that the server would refuse after the player
// had watched the advert would waste the player's time.
TEST_F(ShopAdvertsTest, ADaysSpentAdvertIsNoLongerOfferedAndNotAcceptedUntilTomorrow) {
    ASSERT_EQ(Chest().adid(), kChestAdvert);
    for (int view = 1; view < ads::kDailyLimit; ++view) {
        EXPECT_EQ(DrawForAdvert().shopgoods().pricelist().at(0).adid(), kChestAdvert) << view;
    }
    const md::UserShoppingRsp last = DrawForAdvert();
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(last.shopgoods().pricelist().at(0).adid(), 0);
    EXPECT_EQ(Chest().adid(), 0);
    EXPECT_GT(Chest().discountnum(), 0) << "the diamond price stays";

    DrawForAdvert();
    EXPECT_NE(client.status, 0);

    server.GetClock().Advance(kSecondsPerDay);
    EXPECT_EQ(Chest().adid(), kChestAdvert);
}

}  // namespace
}  // namespace wk::standin
