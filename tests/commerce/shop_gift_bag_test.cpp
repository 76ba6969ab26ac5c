/*
 * Checks the gift bag window twice over: its layout arithmetic as plain function calls, and its
 * purchases through the real window in a lobby. The layout tests need no client. The window tests
 * start with 1000 diamonds from the shop fixture and wait for the gift groups' goods before
 * opening the window, then compare what the player owns before and after a purchase.
 */
#include <gmock/gmock.h>

#include "commerce/shop/shop_gift_bag_view.h"
#include "config/enums/item_type.h"
#include "standin/feature.h"
#include "tests/commerce/shop_fixture.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);

constexpr int kPower = ToInt(EItemType::Power);
constexpr int kMedal = 10201012;
constexpr int kInheritBook = ToInt(EItemType::InheritBook);

TEST(ShopGiftBagLayout, TabsStartWhereTheirGroupsRowsBegin) {
    struct Case {
        std::array<int, 4> counts;
        ShopGiftBagView::TabStarts starts;
    };
    // Packs stand three to a row. Counts 4, 3, 6 and 2 take 2, 1, 2 and 1 rows, six in all, so the
    // groups begin at rows 0, 2, 3 and 5 of 6. An empty group shares its start with the next one,
    // and negative counts yield zeros.
    const Case cases[] = {
        {{4, 3, 6, 2}, {0, 2.0f / 6, 3.0f / 6, 5.0f / 6}},
        {{3, 0, 1, 0}, {0, 0.5f, 0.5f, 1}},
        {{-1, -1, -1, -1}, {0, 0, 0, 0}},
    };
    for (const auto& [counts, starts] : cases) {
        EXPECT_THAT(ShopGiftBagView::CaculateTabStarts(counts), testing::Pointwise(testing::FloatEq(), starts));
    }
    // With no rows at all only the day tab follows the scroll.
    const auto empty = ShopGiftBagView::CaculateTabStarts({0, 0, 0, 0});
    EXPECT_EQ(ShopGiftBagView::TabAt(empty, 1.0f), 0);
    const ShopGiftBagView::TabStarts starts{0, 0.25f, 0.5f, 0.75f};
    EXPECT_EQ(ShopGiftBagView::TabAt(starts, 0.1f), 0);
    // A start belongs to its own tab: exactly 0.5 picks tab 2. A position above the first start
    // picks none.
    EXPECT_EQ(ShopGiftBagView::TabAt(starts, 0.5f), 2);
    EXPECT_EQ(ShopGiftBagView::TabAt(starts, 0.9f), 3);
    EXPECT_EQ(ShopGiftBagView::TabAt(starts, -0.1f), std::nullopt);
}

TEST(ShopGiftBagLayout, AGroupCardGrowsByARowForEachFurtherThreePacks) {
    // An empty group keeps the height of one row. Seven packs need three rows, and the two further
    // ones add 620 each, 1240 together.
    EXPECT_FLOAT_EQ(ShopPackOverAllItem::CardHeight(72, 0), 72 + 550);
    EXPECT_FLOAT_EQ(ShopPackOverAllItem::CardHeight(72, 3), 72 + 550);
    EXPECT_FLOAT_EQ(ShopPackOverAllItem::CardHeight(72, 7), 72 + 550 + 1240);
}

class ShopGiftBagTest : public ShopLobbyTest {
protected:
    void SetUp() override {
        // The base enters the lobby and must run first, as the waits and the window below depend
        // on it.
        ShopLobbyTest::SetUp();
        driver.WaitUntil("the gift groups", [] { return LobbyShopManager::Instance().GetGoodsData(20104001); });
        driver.Open(WindowModel::ShopGiftBagView);
    }
};

TEST_F(ShopGiftBagTest, APackOfAGroupIsBoughtOnceThroughThePackDialog) {
    const int64_t power = Owned(kPower);
    driver.Tap("ShopGiftBagView/btnBuy");
    driver.WaitFor(WindowModel::ShopBuyPackView);
    EXPECT_EQ(driver.TextOf("ShopBuyPackView/textName"), "每日体力包");
    driver.Tap("ShopBuyPackView/btnBuy");
    driver.WaitForClosed(WindowModel::ShopBuyPackView);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kDiamond), 1000 - 60);
    EXPECT_EQ(Owned(kPower), power + 60);
    driver.WaitForText("今日剩余1次");
}

// The list holds cards for the groups in view only: a tab brings its group's card in, and the cards scrolled past
// are taken for others.
TEST_F(ShopGiftBagTest, TheListHoldsCardsForTheGroupsInViewOnly) {
    // Read afresh at every call, because the list changes its cards as it scrolls.
    const auto titles = [this] { return driver.TextsIn("ShopGiftBagView/rankScroll"); };
    EXPECT_THAT(titles(), testing::Contains("日礼包"));
    EXPECT_THAT(titles(), testing::Not(testing::Contains("自选礼包")));
    driver.Tap("自选礼包");
    // Exactly one match also rules out a second card for the same group.
    driver.WaitUntil("the choose-your-own card", [&] { return std::ranges::count(titles(), "自选礼包") == 1; });
    EXPECT_THAT(titles(), testing::Not(testing::Contains("日礼包")));
    EXPECT_TRUE(driver.Find("ShopGiftBagSelfSelectItem/btnBuy"));
}

TEST_F(ShopGiftBagTest, AChooseYourOwnPackAsksForItsPicksAndSendsThemInSlotOrderAtTheDiscountedPrice) {
    driver.Tap("自选礼包");
    driver.Tap("ShopGiftBagSelfSelectItem/btnBuy");
    driver.WaitForText("请选择想要的道具");

    // The second slot first: the server reads each pick by its place.
    for (const char* slot : {"slot2", "slot1"}) {
        driver.Tap(std::string("ShopGiftBagSelfSelectItem/") + slot + "/emptySlot");
        driver.WaitFor(WindowModel::GiftItemSelectView);
        // No candidate is tapped first, so the slot takes the pick that the window opens with.
        driver.Tap("GiftItemSelectView/btnSure");
        driver.WaitForClosed(WindowModel::GiftItemSelectView);
    }
    // The node is kept so that the same card can be checked before and after the purchase.
    const Ref<Node> pack = driver.Find("ShopGiftBagSelfSelectItem");
    EXPECT_TRUE(pack->Get("propContent/slot1/PropItem")->ActiveSelf());

    const int64_t medals = Owned(kMedal);
    const int64_t books = Owned(kInheritBook);
    driver.Tap("ShopGiftBagSelfSelectItem/btnBuy");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kDiamond), 1000 - 300);
    EXPECT_EQ(Owned(kMedal), medals + 2);
    EXPECT_EQ(Owned(kInheritBook), books + 2);
    // A purchase that went through empties the slots again.
    EXPECT_FALSE(pack->Get("propContent/slot1/PropItem")->ActiveSelf());
}

}  // namespace
}  // namespace wk
