// What the first payment is, what the three-day first-recharge packs and the daily recharge's bundle sell once some of
// them are bought, and what a second paid order of a pack sold once delivers.

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/commerce/ctl_first_purchase_sign.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/commerce/ctl_recharge.pb.h"
#include "proto/map.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

/// Shop goods that its replacement item, 700 diamonds, may pay for instead of money.
constexpr int kFireCoinsForDiamonds = 511103;
// The three-day packs, their recharge rows, and the bundle that gathers the three.
constexpr int kFirstPack = 501;
constexpr int kThirdPack = 503;
constexpr int kBundle = 504;
constexpr int kFirstPackGoods = 5050101;
constexpr int kThirdPackGoods = 5050103;
constexpr int kBundleGoods = 5050104;
/// A limited pack sold once for money, and always on offer until then.
constexpr int kOncePackGoods = 1019021;
// The daily recharge's first tab: two goods sold once a day, and the bundle of both, with their recharge rows.
constexpr int kDailyTab = 616101;
constexpr int kDailyBundle = 61611004;
constexpr int kDailySmallGoods = 6161101;
constexpr int kDailyLargeGoods = 6161102;
constexpr int kDailyBundleGoods = 6161103;

class FirstPurchaseTest : public StandinTest {
protected:
    static md::CreatePurchaseOrderRsp Order(WireClient& buyer, int goods) {
        md::CreatePurchaseOrder wanted;
        wanted.set_goodsid(goods);
        wanted.set_goodsquantity(1);
        return buyer.Call<md::CMD_CREATE_PURCHASE_ORDER>(wanted);
    }
    /// Has the channel confirm the order's payment, which delivers it; how many deliveries came.
    static size_t Pay(WireClient& buyer, const md::CreatePurchaseOrderRsp& order) {
        const size_t before = buyer.Notices<md::CMD_NOTICE_PURCHASE_SUCCESS>().size();
        EXPECT_EQ(Post(order.purchasecallbackurl(), "").status, 200);
        return buyer.Notices<md::CMD_NOTICE_PURCHASE_SUCCESS>().size() - before;
    }
    /// Orders the goods and pays for them; the status of the order.
    static int PayFor(WireClient& buyer, int goods) {
        const auto order = Order(buyer, goods);
        if (buyer.status == 0) Pay(buyer, order);
        return buyer.status;
    }
    int PayFor(int goods) { return PayFor(client, goods); }
    void PayWithItem(int goods) {
        md::BuyItemReplacePurchase request;
        request.set_rechargeid(goods);
        request.set_linkfunctionparam(
            nlohmann::json{{"ID", goods}, {"ShopBuyType", md::SHOP_BUY_TYPE_RECHARGE}, {"Count", 1}}.dump());
        Call<md::CMD_BUY_ITEM_REPLACE_PURCHASE>(request);
        ASSERT_EQ(client.status, 0) << client.refusal;
    }
    md::REWARD_STATUS FirstStage() {
        const auto bag = Call<md::CMD_GET_FIRST_RECHARGE_INFO>();
        const auto* stage = MapFind(bag.data(), bag.currentfirstchargeid());
        return stage ? stage->value().firstchargerewardstatus() : md::REWARD_STATUS_DISABLE;
    }
    /// The goods that the daily recharge's first tab lists.
    std::vector<int> DailyTabGoods() {
        md::GetActivityListAll request;
        request.set_functionid(Configs::SYSTEM_FUNCTION_EVERYDAYLIMITEDGIFT);
        const auto reply = Call<md::CMD_GET_ACTIVITY_LIST_ALL>(request);
        std::vector<int> ids;
        for (const md::ShopGoods& goods : MapGet(reply.subactivitylinkdata(), kDailyTab).shopgoodslist())
            ids.push_back(goods.goodsid());
        return ids;
    }
    md::FirstPurchaseSignData Pack(int id) {
        const auto packs = Call<md::CMD_GET_USER_FIRST_PURCHASE_SIGN_DATA>();
        const auto* pack = MapFind(packs.datamap(), id);
        return pack ? pack->value() : md::FirstPurchaseSignData{};
    }
};

TEST_F(FirstPurchaseTest, GoodsPaidForWithTheirItemAreNoFirstPaymentAndAnyPaidOrderIs) {
    Give(ToInt(EItemType::Diamond), 700);
    PayWithItem(kFireCoinsForDiamonds);
    EXPECT_EQ(FirstStage(), md::REWARD_STATUS_DISABLE);
    md::TakeFirstRechargeReward take;
    take.set_firstrechargeid(1);
    Call<md::CMD_TAKE_FIRST_RECHARGE__REWARD>(take);
    EXPECT_EQ(client.refusal, "完成首次充值后才能领取");

    // A pack is paid as any goods are, and opens the free stage.
    ASSERT_EQ(PayFor(kThirdPackGoods), 0);
    EXPECT_EQ(FirstStage(), md::REWARD_STATUS_UNCLAIMED);
}

TEST_F(FirstPurchaseTest, APackBoughtAloneClosesTheBundleAndIsNotSoldAgain) {
    ASSERT_EQ(PayFor(kThirdPackGoods), 0);
    EXPECT_TRUE(Pack(kThirdPack).isunlock());
    EXPECT_FALSE(Pack(kBundle).isopen()) << "it would sell the bought pack again";
    EXPECT_TRUE(Pack(kFirstPack).isopen());
    EXPECT_FALSE(Pack(kFirstPack).isunlock());

    EXPECT_NE(PayFor(kBundleGoods), 0);
    EXPECT_EQ(client.refusal, "已单独购买过其中的礼包，不能再一次买齐");
    EXPECT_NE(PayFor(kThirdPackGoods), 0);
    EXPECT_EQ(client.refusal, "该礼包已经购买过了");
    const int diamonds = Count(ToInt(EItemType::Diamond));
    EXPECT_EQ(PayFor(kFirstPackGoods), 0) << "each of the other packs is still sold once";
    EXPECT_TRUE(Pack(kFirstPack).isunlock());
    EXPECT_GT(Count(ToInt(EItemType::Diamond)), diamonds);
}

TEST_F(FirstPurchaseTest, TheBundleBuysItsPacksAndStaysOpenForThem) {
    ASSERT_EQ(PayFor(kBundleGoods), 0);
    for (const int pack : {kFirstPack, kThirdPack, kBundle}) {
        EXPECT_TRUE(Pack(pack).isunlock()) << pack;
        EXPECT_TRUE(Pack(pack).isopen()) << pack;
    }
    EXPECT_NE(PayFor(kFirstPackGoods), 0);
}

TEST_F(FirstPurchaseTest, TheDailyBundleIsListedAndSoldOnlyOnADayWhenNoneOfItsGoodsWasBought) {
    struct Case {
        int bought;           ///< Goods bought first, which close the bundle for the day,
        std::string refusal;  ///< and the refusal of the bundle's order then.
    };
    const auto listsBundle = [this] { return std::ranges::count(DailyTabGoods(), kDailyBundle) == 1; };
    for (const auto& [bought, refusal] : {Case{kDailyBundleGoods, "该礼包已经购买过了"},
                                          Case{kDailySmallGoods, "已单独购买过其中的礼包，不能再一次买齐"}}) {
        ASSERT_TRUE(listsBundle()) << bought;
        ASSERT_EQ(PayFor(bought), 0) << client.refusal;
        EXPECT_FALSE(listsBundle()) << "the client offers any bundle listed, whatever its count; " << bought;
        EXPECT_NE(PayFor(kDailyBundleGoods), 0);
        EXPECT_EQ(client.refusal, refusal);
        EXPECT_NE(PayFor(kDailySmallGoods), 0);
        EXPECT_EQ(client.refusal, "该礼包已经购买过了") << "a pack bought, with the bundle or alone; " << bought;
        server.GetClock().Advance(kSecondsPerDay);
    }
    ASSERT_TRUE(listsBundle()) << "a new day sells it again";
    const auto bundle = Order(client, kDailyBundleGoods);
    ASSERT_EQ(PayFor(kDailyLargeGoods), 0);
    EXPECT_EQ(Pay(client, bundle), 0U) << "a bundle paid once a goods of it was bought alone is not delivered";
}

TEST_F(FirstPurchaseTest, AnOrderOfAPackSoldOutSinceItWasOpenedIsNotDelivered) {
    struct Case {
        int first;
        int second;
        int later;            ///< Goods ordered afterwards,
        std::string refusal;  ///< and the refusal of that order; empty when it is sold.
    };
    const std::string bought = "该礼包已经购买过了";
    for (const auto& [first, second, later, refusal] :
         {Case{kThirdPackGoods, kThirdPackGoods, kFirstPackGoods, ""},
          Case{kThirdPackGoods, kBundleGoods, kFirstPackGoods, ""},
          Case{kBundleGoods, kFirstPackGoods, kFirstPackGoods, bought},
          Case{kFirstPackGoods, kBundleGoods, kFirstPackGoods, bought},
          Case{kOncePackGoods, kOncePackGoods, kOncePackGoods, "礼包已售罄"}}) {
        WireClient buyer(server, fmt::format("buyer-{}-{}", first, second));
        const auto one = Order(buyer, first);
        const auto other = Order(buyer, second);
        ASSERT_EQ(buyer.status, 0) << buyer.refusal;
        ASSERT_EQ(Pay(buyer, one), 1U);
        EXPECT_EQ(Pay(buyer, other), 0U) << first << " then " << second;
        PayFor(buyer, later);
        EXPECT_EQ(buyer.refusal, refusal) << first << " then " << second;
    }
}

}  // namespace
}  // namespace wk::standin
