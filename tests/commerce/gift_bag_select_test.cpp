/*
 * Checks the page of self-select gift packs and the chooser that fills their slots. The fixture
 * opens the page and waits for the first pack; the first test makes a choice, changes the shop
 * table and requests the page again, so that an existing row is given another pack. The other
 * tests open the chooser alone, with an empty list and with a blank reward.
 */
#include <gmock/gmock.h>

#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/shop_config.h"
#include "lobby/player/func_type.h"
#include "tests/commerce/shop_fixture.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"

namespace wk {
namespace {

constexpr int kPage = 21601;
constexpr int kFirstPack = 21601001;
constexpr int kSecondPack = 21601002;

class GiftBagSelectTest : public ShopLobbyTest {
protected:
    void SetUp() override {
        ShopLobbyTest::SetUp();
        driver.Open(WindowModel::GiftBagSelectActivityView, {ToInt(EFuncType::SelfSelectEvent)});
        driver.WaitForText("勇士自选包");
    }

    Ref<Node> FirstRow() const { return driver.Find("GiftBagSelectItem"); }

    // False for an inactive node and also for a path that leads nowhere. A negative check
    // therefore means little unless the same path was seen shown before, as kChosen is below.
    static bool Shown(const Ref<Node>& row, const std::string& path) {
        const Ref<Node> node = row->Get(path);
        return node && node->ActiveSelf();
    }
};

TEST_F(GiftBagSelectTest, ARowThatNowShowsAnotherPackDropsTheChoicesOfTheFormer) {
    driver.Tap("GiftBagSelectItem/emptySlot1");
    driver.WaitFor(WindowModel::GiftItemSelectView);
    driver.Tap("GiftItemSelectView/btnSure");
    driver.WaitForClosed(WindowModel::GiftItemSelectView);
    // Held across the reload, so the checks below look at the very node that carried the first
    // pack's choice.
    const Ref<Node> row = FirstRow();
    constexpr const char* kChosen = "rewardList/Viewport/propContent/selectItems/PropItem1";
    ASSERT_TRUE(Shown(row, kChosen));

    // The first pack leaves the page, and its row shows the next one, which has no limit.
    const auto* first = Configs::ShopConfig().Find(kFirstPack);
    const auto* second = Configs::ShopConfig().Find(kSecondPack);
    // Rows are copied, changed and put back through AddRows, as the table hands out const rows.
    // The first pack is hidden by IsShow 0, and the second loses its limit with an empty
    // RefreshTypeValue.
    auto gone = *first;
    gone.IsShow = 0;
    auto unlimited = *second;
    unlimited.RefreshTypeValue = {};
    AddRows(Configs::ShopConfig(), {gone, unlimited});
    LobbyShopManager::Instance().GetGiftBagSelectGoodsListReq(kPage);
    driver.WaitUntil("the page without the first pack", [this] { return !driver.Shows("勇士自选包"); });
    EXPECT_EQ(driver.TextOf("GiftBagSelectItem/textTitle"), "精英自选包");

    EXPECT_FALSE(Shown(row, kChosen));
    EXPECT_TRUE(Shown(row, "rewardList/Viewport/propContent/selectItems/emptySlot1"));
    EXPECT_FALSE(Shown(row, "rectBuy/limitText"));
    EXPECT_FALSE(Shown(row, "rectBuy/imgSoldOut")) << "no limit is not sold out";
    // Buying must ask for a choice again; this shows that the former choice is gone from the row's
    // data and not just from its display.
    driver.Tap("GiftBagSelectItem/buyBtn");
    driver.WaitForText("还有礼包未选择");
}

TEST_F(GiftBagSelectTest, TheChooserConfirmsNothingWithoutChoices) {
    driver.Open(WindowModel::GiftItemSelectView, {std::vector<md::Reward>{}});
    driver.Tap("GiftItemSelectView/btnSure");
    driver.Advance(0.3f);
    EXPECT_TRUE(driver.IsOpen(WindowModel::GiftItemSelectView));
}

TEST_F(GiftBagSelectTest, TheChooserMarksItsFirstChoiceAlsoWhenItHasNoItem) {
    md::Reward energy;
    // The reward placed before this one is left blank, without item or amount, so the marker must
    // follow the position in the list and not a valid item id.
    energy.set_itemid(10201002);
    energy.set_quantity(5);
    driver.Open(WindowModel::GiftItemSelectView, {std::vector<md::Reward>{md::Reward(), energy}});
    driver.WaitFor(WindowModel::GiftItemSelectView);
    driver.Advance(0.3f);
    EXPECT_EQ(drive::FindTargets("RewardSelectItem/selectImg").size(), 1u) << "the blank first choice is current";
}

}  // namespace
}  // namespace wk
