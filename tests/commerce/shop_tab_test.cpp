#include <gmock/gmock.h>

#include <set>

#include "activities/black_market/black_market_manager.h"
#include "activities/lottery/lucky_turntable_manager.h"
#include "commerce/draws/gun_draw_view.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/main_new_shop_panel.h"
#include "commerce/shop/main_shop_new_panel.h"
#include "commerce/shop/open_shop_weapon_box_view.h"
#include "commerce/shop/shop_box_rate_view.h"
#include "commerce/shop/shop_draw.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/enums/month_card.h"
#include "config/tables/gacha.h"
#include "config/tables/interstitial_pop.h"
#include "config/tables/item_config.h"
#include "config/tables/reward.h"
#include "config/tables/reward_index.h"
#include "config/tables/reward_items.h"
#include "config/tables/shop_config.h"
#include "config/tables/shop_idex.h"
#include "config/tables/turntable.h"
#include "core/ports.h"
#include "core/util/time_utils.h"
#include "engine/base/time.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "lobby/guide/guide_events.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "lobby/shell/ui_main_view.h"
#include "net/platform/data_dot_manager.h"
#include "proto/activity/ctl_lucky.pb.h"
#include "proto/codec.h"
#include "proto/common/db_reward.pb.h"
#include "proto/lobby/ctl_ad.pb.h"
#include "standin/fault.h"
#include "standin/features/ads.h"
#include "standin/features/rotating_chests.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/reward_list.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kDiamond = ToInt(EItemType::Diamond);
// The qualities matter to the drop rate tests, which expect the rows from the highest quality
// down.
constexpr int kBolt = 10201007;                         // quality 1
constexpr int kGear = 10201008;                         // quality 2
constexpr int kPaper = ToInt(EItemType::SecrectPaper);  // quality 3
constexpr int kSerum = 10201011;                        // quality 4
constexpr int kNormalChipBox = 311001;
constexpr int kAdvertChipBox = 311002;
// The views of this advert are spent on the server to use up the free draws of the advert chip
// box.
constexpr int kChipBoxAd = 9;
constexpr int kWeaponChest = 312001;
constexpr int kWeaponChestShop = 312;
constexpr int kWeaponKey = 10501003;

// Builds a reward entry as the server sends it. The new mark is set only by the test that follows
// the marks into the list.
md::Reward RewardOf(int itemId, int count, bool isNew = false) {
    md::Reward reward;
    reward.set_itemid(itemId);
    reward.set_quantity(count);
    reward.set_isnew(isNew);
    return reward;
}

TEST(ShopDraw, ThePityLineCountsDownFromTheCycleAndNeedsACycle) {
    struct Case {
        Configs::Array<Configs::Array<int>> extra;
        int bought;
        std::optional<int> left;
    };
    // The cycle is the first number of the first extra parameter. The draws left are the cycle
    // minus the remainder of the bought count: with a cycle of 10, 9 bought leaves 1, 10 bought
    // starts a full cycle again, and 23 leaves 10 - 3 = 7. A cycle that is zero, negative or
    // absent gives no value, which also avoids a division by zero.
    const Case cases[] = {{{{10}}, 0, 10},          {{{10}}, 9, 1},        {{{10}}, 10, 10},         {{{10}}, 23, 7},
                          {{{0}}, 5, std::nullopt}, {{}, 5, std::nullopt}, {{{-3}}, 5, std::nullopt}};
    for (const Case& c : cases) {
        Configs::ShopConfigItem row;
        row.GoodsExtraPram = c.extra;
        row.MinorGuaranteedBottom = "次后必出";
        EXPECT_EQ(ShopDraw::PityLeft(row, c.bought), c.left) << c.bought;
        // The number is put in front of the row's own wording. Without a cycle the whole line is
        // empty, not just the number.
        EXPECT_EQ(ShopDraw::PityText(row, c.bought), c.left ? std::to_string(*c.left) + "次后必出" : "");
    }
}

TEST(ShopDraw, TheRestLineIsHiddenForGoodsWithoutADailyCount) {
    md::ShopGoods goods;
    // A count of -1 means that there is no daily count and hides the line. A count of 0 is a real
    // value and is shown, because the player should see that nothing is left.
    goods.set_canbuyitemcount(-1);
    EXPECT_EQ(ShopDraw::RestText(goods), "");
    goods.set_canbuyitemcount(0);
    goods.set_limititemamount(5);
    EXPECT_EQ(ShopDraw::RestText(goods), "今日剩余次数 0/5");
}

TEST(ShopDraw, TheFreeDrawLabelCountsTheDaysViewsDownToNoneLeft) {
    struct Case {
        int views;
        const char* text;
    };
    // The label shows the daily limit less the views. Four views of three would give -1, so the
    // number stops at 0.
    for (const Case& c : {Case{0, "免费(3/3)"}, Case{1, "免费(2/3)"}, Case{3, "免费(0/3)"}, Case{4, "免费(0/3)"}}) {
        md::AdvertiseUnit unit;
        unit.set_viewcount(c.views);
        unit.set_dailylimit(3);
        EXPECT_EQ(ShopDraw::AdFreeText(unit), c.text) << c.views;
    }
}

// Builds a chest out of table rows and reads back the rates that the rate window would list for
// it. A chest refers to rewards, a reward to a range of indexes, and an index to a range of items,
// so a test has to add rows at each of these levels.
class DropRates : public testing::Test {
protected:
    static constexpr int kBox = 20399001;

    static void Box(const std::vector<std::vector<std::string>>& groups) {
        Configs::ItemConfigItem box{.Id = kBox, .Name = "测试宝箱", .Quality = 3};
        // Each group is a reward id followed by its weight, both given as text as the item table
        // stores them.
        for (const auto& group : groups) box.SpecialParams.push_back(Configs::Array<std::string>(group));
        AddRows(Configs::ItemConfig(), {box});
    }

    // Flattens the rows of the list into pairs of item and rate. The order is kept, so the tests
    // check the sorting as well as the numbers.
    static std::vector<std::pair<int, float>> Rates() {
        std::vector<std::pair<int, float>> rates;
        for (const auto& row : ShopBoxRateView::GetScrollItemDatas(kBox)) {
            for (const auto& item : row.propItemDatas) rates.emplace_back(item.itemId, item.rate);
        }
        return rates;
    }
};

using Rate = std::pair<int, float>;
// Compares the rate with a small tolerance, because the rates are products and sums of floats.
MATCHER_P2(RateOf, itemId, rate, "") { return arg.first == itemId && std::abs(arg.second - rate) < 1e-5f; }

TEST_F(DropRates, EachIndexTakesItsShareAndEachItemItsRatioWithinIt) {
    // The ranges include both ends: the first reward has one index with the items 990111 to
    // 990113. Their ratios add up to 50 + 30 + 20 = 100.
    AddRows(Configs::Reward(), {{.Id = 9901, .StartRewardIndex = 99011, .EndRewardIndex = 99011, .DropType = 0},
                                {.Id = 9902, .StartRewardIndex = 99021, .EndRewardIndex = 99021, .DropType = 0}});
    AddRows(Configs::RewardIndex(), {{.IndexId = 99011, .StartItem = 990111, .EndItem = 990113},
                                     {.IndexId = 99021, .StartItem = 990211, .EndItem = 990211}});
    AddRows(Configs::RewardItems(), {{.IndexId = 990111, .ItemId = kPaper, .SelectRatio = 50},
                                     {.IndexId = 990112, .ItemId = kGear, .SelectRatio = 30},
                                     {.IndexId = 990113, .ItemId = kBolt, .SelectRatio = 20},
                                     {.IndexId = 990211, .ItemId = kPaper, .SelectRatio = 10}});
    // The weights 80 and 20 give shares of 0.8 and 0.2. Paper gets 0.8 * 0.5 = 0.4 from the first
    // reward and all 0.2 of the second, 0.6 together. Gear gets 0.8 * 0.3 = 0.24 and bolt 0.8 *
    // 0.2 = 0.16.
    Box({{"9901", "80"}, {"9902", "20"}});
    // The same item in two indexes is one cell with both chances; rows go from the highest quality down.
    EXPECT_THAT(Rates(), ElementsAre(RateOf(kPaper, 0.6f), RateOf(kGear, 0.24f), RateOf(kBolt, 0.16f)));
}

TEST_F(DropRates, AnIndexOfItsOwnWeightTakesThatWeightOfTheSum) {
    // With drop type 1 the indexes of one reward compete by their own draw probabilities: 30 / (30
    // + 70) = 0.3 and 70 / 100 = 0.7. Each index has a single item, which takes the whole share
    // whatever its ratio is.
    AddRows(Configs::Reward(), {{.Id = 9903, .StartRewardIndex = 99031, .EndRewardIndex = 99032, .DropType = 1}});
    AddRows(Configs::RewardIndex(),
            {{.IndexId = 99031, .StartItem = 990311, .EndItem = 990311, .DrawProbability = 30},
             {.IndexId = 99032, .StartItem = 990321, .EndItem = 990321, .DrawProbability = 70}});
    AddRows(Configs::RewardItems(), {{.IndexId = 990311, .ItemId = kSerum, .SelectRatio = 1},
                                     {.IndexId = 990321, .ItemId = kGear, .SelectRatio = 1}});
    Box({{"9903", "100"}});
    EXPECT_THAT(Rates(), ElementsAre(RateOf(kSerum, 0.3f), RateOf(kGear, 0.7f)));
}

TEST_F(DropRates, ZeroWeightsGiveNoRowsRatherThanNotANumber) {
    AddRows(Configs::Reward(), {{.Id = 9904, .StartRewardIndex = 99041, .EndRewardIndex = 99041, .DropType = 0}});
    AddRows(Configs::RewardIndex(), {{.IndexId = 99041, .StartItem = 990411, .EndItem = 990411}});
    AddRows(Configs::RewardItems(), {{.IndexId = 990411, .ItemId = kGear, .SelectRatio = 0}});
    // First the group weight and the item ratio are both zero, then only the item ratio is. Each
    // share is a value divided by a sum, so a sum of zero has to be caught at both levels or the
    // list would show an invalid number.
    Box({{"9904", "0"}});
    EXPECT_TRUE(Rates().empty());
    Box({{"9904", "100"}});
    EXPECT_TRUE(Rates().empty());
}

TEST(ShopBoxRateView, ChancesShowAsPercentsWithAtMostTwoDecimals) {
    // One third is cut to two decimals, while 12.5 and 50 show no trailing zeros.
    EXPECT_EQ(ShopBoxRateView::RateText(1.0f / 3), "33.33%");
    EXPECT_EQ(ShopBoxRateView::RateText(0.125f), "12.5%");
    EXPECT_EQ(ShopBoxRateView::RateText(0.5f), "50%");
}

TEST(ShopScrollPositions, PagesAndSectionsStandAtTheirShareOfTheScrollableHeight) {
    // The sections add up to 600 + 400 + 1000 = 2000. With a viewport of 1000, 1000 can be
    // scrolled. Positions run from 1 at the top to 0 at the bottom: section 312 starts at 600,
    // which is 1 - 600 / 1000 = 0.4, and the recharge page starts at 1000, which is 0.
    ShopScrollPositions::Heights heights;
    heights[PageType::BoxShop][311] = 600;
    heights[PageType::BoxShop][312] = 400;
    heights[PageType::RechargeShop][511] = 1000;
    const auto positions = ShopScrollPositions::Caculate(
        heights, {PageType::BlackMarket, PageType::BoxShop, PageType::RechargeShop}, 1000);
    // A page without sections takes the start of the one before it.
    EXPECT_FLOAT_EQ(positions.tabTypePosArgsDic.at(PageType::BlackMarket), 1);
    EXPECT_FLOAT_EQ(positions.tabTypePosArgsDic.at(PageType::BoxShop), 1);
    EXPECT_FLOAT_EQ(positions.tabTypePosArgsDic.at(PageType::RechargeShop), 0);
    EXPECT_FLOAT_EQ(positions.tabIdsPosArgsDic.at(PageType::BoxShop).at(312), 0.4f);
    // Two pages stand at 1 here, and the position 0.5 lies below both of them and above the
    // recharge page. The answer is the first of the two in the tab order.
    EXPECT_EQ(positions.PageAt(0.5f), PageType::BlackMarket);
    // A position exactly at the start of a section belongs to that section, not to the one above
    // it.
    EXPECT_EQ(positions.SectionAt(PageType::BoxShop, 0.4f), 312);
}

TEST(ShopScrollPositions, AListNoTallerThanItsViewportPutsEverythingAtTheTop) {
    ShopScrollPositions::Heights heights;
    heights[PageType::BoxShop][311] = 300;
    heights[PageType::RechargeShop][511] = 200;
    // The content is 500 high. A viewport of 500 leaves nothing to scroll and would divide by
    // zero, and one of 900 would make the scrollable height negative. In both cases every position
    // is 1.
    for (const float viewport : {500.0f, 900.0f}) {
        const auto positions =
            ShopScrollPositions::Caculate(heights, {PageType::BoxShop, PageType::RechargeShop}, viewport);
        EXPECT_FLOAT_EQ(positions.tabTypePosArgsDic.at(PageType::RechargeShop), 1);
        EXPECT_FLOAT_EQ(positions.tabIdsPosArgsDic.at(PageType::RechargeShop).at(511), 1);
    }
}

TEST(OpenShopWeaponBoxView, ARevealShowsEveryItemOnceAndNoCoins) {
    // A reward with a quantity is dealt out as single items, so three gears become three entries
    // of one. The 500 coins are left out, or they would become 500 entries.
    const auto list = OpenShopWeaponBoxView::DealRewardDataFromServer(
        {RewardOf(kSerum, 1), RewardOf(kCoin, 500), RewardOf(kGear, 3)});
    std::vector<int> ids;
    for (const auto& reward : list) {
        ids.push_back(static_cast<int>(reward.itemid()));
        EXPECT_EQ(reward.quantity(), 1);
    }
    // Sorted before the comparison, so the test does not depend on the order in which the items
    // are dealt.
    std::ranges::sort(ids);
    EXPECT_THAT(ids, ElementsAre(kGear, kGear, kGear, kSerum));
}

// Adds the steps shared by the tab tests: setting an item count on the server, opening either shop
// tab and moving to a section. Items are changed on the server's player, never in the client's
// purse, so the client learns of them the way it does in play.
class ShopTabTest : public LobbyTest {
protected:
    void SetItem(int itemId, int count) {
        Server().EditPlayer([itemId, count](standin::Player& player) {
            // Takes or grants only the difference, so the count ends up exact whatever the player
            // had before. An equal count changes nothing.
            const int owned = player.Count(itemId);
            if (owned > count) player.Take(itemId, owned - count);
            if (owned < count) player.Grant(itemId, count - owned);
        });
        // Gives the change time to reach the client. A check of the client's purse right after the
        // edit could still see the old count.
        driver.Advance(0.2f);
    }

    void OpenShop() {
        driver.Tap("btnShop");
        driver.WaitFor(PanelModel::MainNewShopPanel);
        // The panel is already open at this point, and the extra time lets its content fill in
        // before a test looks for buttons.
        driver.Advance(0.3f);
    }

    /// The classic shop tab, which no button of the lobby leads to, once its first page is shown.
    void OpenClassicShop(const Args& args = {}) {
        driver.OpenLobbyPanel(PanelModel::MainShopPanel, args);
        // The panel exists before it has chosen a page, and it reports None until then. Only the
        // box page has the pity text, so the second wait applies only when that page came first.
        driver.WaitUntil("the first page", [] { return ClassicShop()->CurrentPage() != PageType::None; });
        if (ClassicShop()->CurrentPage() == PageType::Box) driver.WaitForText("剩余10次必得");
    }
    static Ref<MainShopNewPanel> ClassicShop() {
        return UIManager::GetWindow(WindowModel::UIMainView)->GetPanel<MainShopNewPanel>(PanelModel::MainShopPanel);
    }

    /// The weapon chests' tab with so many tickets held, once the rotating chest's day count shows; its data.
    LuckyTurntableDataPtr ShowRotatingChest(int tickets) {
        constexpr int kRotatingChest = 1001;
        // The tickets are set before the shop opens, so the prices drawn first already count them.
        // The wait for the day count shows that the chest's own data has arrived, which the
        // returned pointer is needed for.
        SetItem(kWeaponKey, tickets);
        OpenShop();
        ShowShop(kWeaponChestShop);
        driver.WaitForText("今日剩余次数：50/50");
        return LuckyTurntableManager::Instance().GetTurntableDataByTurntableId(kRotatingChest);
    }

    /// As a press on the shop's sub-tab.
    void ShowShop(int shopId) {
        // Looks for the panel in each open window and calls its handler directly. If the panel is
        // in none of them nothing happens and no error is raised, so OpenShop has to come first.
        for (const auto& window : UIManager::OpenWindows()) {
            if (const auto shop = window->GetPanel<MainNewShopPanel>(PanelModel::MainNewShopPanel)) {
                shop->OnSubTabBtnClick(shopId, 0);
            }
        }
        driver.Advance(0.2f);
    }
};

TEST_F(ShopTabTest, ASmallChestPricesItsNextDrawByTicketsThenByTheDiscountedPrice) {
    // The chest has a list price of 300, a discount price of 240 and the weapon key as its
    // replacement item. A draw paid with diamonds must ask for 240.
    AddRows(Configs::ShopConfig(), {{.GoodsId = 312901,
                                     .ShopIndex = 312,
                                     .ItemID = 40501001,
                                     .ItemCount = 1,
                                     .IsShow = 1,
                                     .ReplaceProp = kWeaponKey,
                                     .MultiplePrice = {{1, kDiamond, 300, 240, 0}}}});
    OpenShop();
    struct Case {
        int tickets;
        DrawConsumer next;
        /// Tickets a purchase on its way spends: short of them the server would take diamonds no one asked for.
        int onTheirWay = 0;
    };
    // A result holds the item, its amount and the number of draws. Ten draws are asked for: 12
    // tickets pay all ten, 4 tickets pay four. With none, one draw costs 240 diamonds. With 10 of
    // 12 tickets held, 2 remain and pay two draws; with all 4 held it falls back to diamonds.
    for (const Case& c : {Case{12, {kWeaponKey, 10, 10}}, Case{4, {kWeaponKey, 4, 4}}, Case{0, {kDiamond, 240, 1}},
                          Case{12, {kWeaponKey, 2, 2}, 10}, Case{4, {kDiamond, 240, 1}, 4}}) {
        SetItem(kWeaponKey, c.tickets);
        // The hold ends with this variable at the end of the pass, so it does not reduce the
        // tickets of the next case.
        const auto spend = LobbyPlayerDataManager::Instance().HoldSpend(kWeaponKey, c.onTheirWay);
        EXPECT_EQ(OpenShopWeaponBoxView::GetConsumerByGoodsId(312901, 10), c.next) << c.tickets << " " << c.onTheirWay;
    }
}

TEST_F(ShopTabTest, TenDrawsOfAChipBoxShowTheirResultAndCountThePityDown) {
    // Takes away the keys that could pay for this box, so the draws are paid with diamonds. Ten of
    // them cost 600.
    SetItem(10501001, 0);
    OpenShop();
    EXPECT_THAT(driver.TextsIn("ChipShopItem"), testing::Contains("10次内必出稀有材料"));
    const int diamonds = LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond);
    driver.Tap("ChipShopItem/grid/ShopBoxCommonItem/btnsNode/hor/btnBuyTen");
    // Paying with diamonds asks for a confirmation first, and the request goes out only after this
    // tap.
    driver.Tap("确定");
    driver.WaitFor(WindowModel::ShopChipBoxRewardView);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond), diamonds - 600);
    // The backdrop cuts the opening short, and once the result shows it closes nothing.
    driver.Tap("btnMask");
    driver.Tap("btnMask");
    EXPECT_TRUE(driver.IsOpen(WindowModel::ShopChipBoxRewardView));
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::ShopChipBoxRewardView);
    // Ten of a cycle of ten: a full cycle is left again.
    EXPECT_EQ(LobbyShopManager::Instance().GetGoodsData(kNormalChipBox)->boughtnumber(), 10);
    // A single draw after the ten brings the bought count to 11. The remainder of 1 leaves 9 of
    // the cycle, and the card must show this without the shop being opened again.
    driver.Tap("ChipShopItem/grid/ShopBoxCommonItem/btnsNode/hor/btnBuy");
    driver.Tap("确定");
    driver.WaitFor(WindowModel::ShopChipBoxRewardView);
    driver.Tap("btnMask");
    driver.Tap("btnSure");
    EXPECT_THAT(driver.TextsIn("ChipShopItem"), testing::Contains("9次内必出稀有材料"));
}

// The advert's day spent on another goods of the same advert, the goods stored from the list still carry it: the card
// and the result window show the spent count, and their advert buttons, greyed, send no draw for the server to refuse.
TEST_F(ShopTabTest, AChestsFreeDrawsCountDownToNoneLeftWhileItsPriceStillNamesTheAdvertAndThenDrawNothing) {
    // The month card for adverts is reported as owned, so a free draw goes ahead without an advert
    // being played.
    ports::HasMonthCard.Bind([](int card) { return card == Configs::MONTH_CARD_AD; });  // adverts end at once
    const auto shows = [this](std::string_view within, std::string_view text) {
        const auto texts = driver.TextsIn(within);
        return std::ranges::find(texts, text) != texts.end();
    };
    const auto usable = [this](std::string_view button) {
        return driver.Find(button)->GetComponent<Selectable>()->IsInteractable();
    };
    OpenShop();
    driver.WaitUntil("the card's count", [&] { return shows("ChipShopItem", "免费(3/3)"); });
    // Searches without throwing, because a missing mark is a valid result here. A spent advert has
    // to lose both its mark and its usable button.
    const auto marked = [] { return !drive::FindTargets("ChipShopItem/btnAdFree/RedDotItem").empty(); };
    EXPECT_TRUE(usable("ChipShopItem/btnAdFree"));
    EXPECT_TRUE(marked());
    // The views are spent on the server only, so the client still believes that three are left.
    // The purchase below then brings the new count to the client.
    Server().EditPlayer([](standin::Player& player) {
        for (int view = 0; view < standin::ads::kDailyLimit; ++view) standin::ads::SpendView(player, kChipBoxAd);
    });
    LobbyShopManager::Instance().GetUserShoppingReq(401001, md::SHOP_BUY_TYPE_ITEM, 1);
    driver.WaitUntil("the card's spent count", [&] { return shows("ChipShopItem", "免费(0/3)"); });
    driver.CloseLobbyPopUps();
    // Counted after the purchase above, so that only a draw sent by the greyed buttons could raise
    // the number.
    const int draws = Server().TimesHandled(md::CMD_USER_SHOPPING);
    EXPECT_FALSE(usable("ChipShopItem/btnAdFree"));
    EXPECT_FALSE(marked()) << "a spent advert offers nothing to take";
    RewardList rewards;
    *rewards.Add() = RewardOf(kBolt, 1);
    // The arguments are the rewards, the goods drawn and the number of draws. Opening the window
    // directly gives the state after a draw without using a view for it.
    driver.Open(WindowModel::ShopChipBoxRewardView, {rewards, kAdvertChipBox, 1});
    driver.Tap("btnMask");
    driver.WaitUntil("the result window's spent count", [&] { return shows("Win/btnAds", "免费(0/3)"); });
    EXPECT_FALSE(usable("Win/btnAds"));
    driver.Tap("Win/btnAds");
    // Leaves time for a request to reach the server, because without it the count could look
    // unchanged only because it was read too early.
    driver.Advance(1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), draws);
}

TEST_F(ShopTabTest, TheDaysLastAdvertTappedTwiceBeforeItsDrawIsAnsweredDrawsOnce) {
    ports::HasMonthCard.Bind([](int card) { return card == Configs::MONTH_CARD_AD; });  // adverts end at once
    Server().EditPlayer([](standin::Player& player) {
        // The loop starts at 1, so it spends all views but one. The one that is left allows
        // exactly one more draw.
        for (int view = 1; view < standin::ads::kDailyLimit; ++view) standin::ads::SpendView(player, kChipBoxAd);
    });
    OpenShop();
    driver.CloseLobbyPopUps();
    RewardList rewards;
    *rewards.Add() = RewardOf(kBolt, 1);
    driver.Open(WindowModel::ShopChipBoxRewardView, {rewards, kAdvertChipBox, 1});
    driver.Tap("btnMask");
    // The answer to the draw is held back while both taps are made, so the client cannot learn
    // from the reply that the advert is used up. It must refuse the second tap from what it knows
    // itself.
    const int draws = HandledWhileHeld(Server(), md::CMD_USER_SHOPPING, 2, [&] {
        driver.Tap("Win/btnAds");
        driver.Tap("Win/btnAds");
        driver.Advance(3);
    });
    EXPECT_EQ(draws, 1) << "the server offers no second advert today";
}

TEST_F(ShopTabTest, ASmallChestWithoutADailyCountDrawsWithAllItsTickets) {
    SetItem(kWeaponKey, 4);
    OpenShop();
    ShowShop(kWeaponChestShop);
    // The free draw first; the timer it starts leaves the tickets to pay.
    driver.Tap("GunSmallBoxItem/btnsNode/hor/btnFree");
    driver.WaitFor(WindowModel::OpenShopWeaponBoxView);
    UIManager::CloseWindow(WindowModel::OpenShopWeaponBoxView);
    // A remaining count of -1 means that the chest has no daily limit. It must not be read as a
    // number that caps the draws, or four tickets would never give four draws.
    ASSERT_EQ(LobbyShopManager::Instance().GetGoodsData(kWeaponChest)->canbuyitemcount(), -1);
    // The single draw button names the number of draws that the tickets pay for, and the tap below
    // spends all four of them in one request.
    EXPECT_EQ(driver.TextOf("GunSmallBoxItem/btnsNode/hor/btnBuy/btnGetText"), "抽4次");
    EXPECT_TRUE(driver.Find("GunSmallBoxItem/freetime")->ActiveInHierarchy());
    driver.Tap("GunSmallBoxItem/btnsNode/hor/btnBuy");
    driver.WaitFor(WindowModel::OpenShopWeaponBoxView);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kWeaponKey), 0);
}

TEST_F(ShopTabTest, ASmallChestsFreeDrawTappedAgainBeforeItsAnswerIsTakenOnce) {
    OpenShop();
    ShowShop(kWeaponChestShop);
    // As the first answer is held back, the second tap comes before the server has confirmed
    // anything. The button has to be locked from the moment of the first take, not from its reply.
    const int draws = HandledWhileHeld(Server(), md::CMD_USER_SHOPPING, 2, [&] {
        driver.Tap("GunSmallBoxItem/btnsNode/hor/btnFree");
        driver.Tap("GunSmallBoxItem/btnsNode/hor/btnFree");
        driver.WaitFor(WindowModel::OpenShopWeaponBoxView);
    });
    EXPECT_EQ(draws, 1) << "the take starts the free draw's wait";
}

TEST_F(ShopTabTest, ASmallChestsFreeDrawCountsDownOnRealTimeWhileTheGameIsPaused) {
    OpenShop();
    ShowShop(kWeaponChestShop);
    driver.Tap("GunSmallBoxItem/btnsNode/hor/btnFree");
    driver.WaitFor(WindowModel::OpenShopWeaponBoxView);
    UIManager::CloseWindow(WindowModel::OpenShopWeaponBoxView);
    // The timer appears only once the free draw has been recorded, so its first text is read after
    // this wait.
    driver.WaitUntil("the free draw's timer",
                     [this] { return driver.Find("GunSmallBoxItem/freetime")->ActiveInHierarchy(); });
    const std::string before = driver.TextOf("GunSmallBoxItem/freetime/textFreetime");
    // A time scale of 0 stops everything that counts game time. The text can then change only if
    // it is worked out from a clock that keeps running.
    Time::SetTimeScale(0);
    driver.Advance(2.5f);
    const std::string paused = driver.TextOf("GunSmallBoxItem/freetime/textFreetime");
    // The time scale is global, so it is set back before the result is checked.
    Time::SetTimeScale(1);
    EXPECT_NE(paused, before) << "the next free draw comes on the server's clock";
}

TEST_F(ShopTabTest, TheRotatingChestDrawsFreeOnceThenWithItsTicketsAndCountsItsPityAndDay) {
    // Fifteen tickets are more than one draw of ten needs and fewer than two would, so both the
    // price and the remainder can be checked.
    const auto chest = ShowRotatingChest(15);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(driver.Find("box/btnsNode/hor/btnFree/RedDotItem"));
    EXPECT_THAT(driver.TextsIn("box/baodi1"), ElementsAre("50次内必出传说物资"));
    EXPECT_THAT(driver.TextsIn("box/baodi2"), ElementsAre("10次内必出史诗物资"));
    EXPECT_TRUE(driver.Shows("剩余时间：")) << "the chest rotates, so it counts down";
    for (const char* picture : {"box/bg", "box/imgIcon", "box/name"}) {
        const Ref<Node> node = driver.Find(picture);
        ASSERT_TRUE(node) << picture;
        EXPECT_TRUE(node->ActiveSelf() && node->Get<Image>()->GetSprite()) << picture << " shows once it has loaded";
    }
    // Fifteen tickets: the ten-draw's and the draw's price are ten of them.
    EXPECT_THAT(driver.TextsIn("box/btnsNode/hor/btnBuyTen"), testing::Contains("15/10"));

    driver.Tap("box/btnsNode/hor/btnFree");
    driver.WaitFor(WindowModel::OpenShopWeaponBoxView);
    UIManager::CloseWindow(WindowModel::OpenShopWeaponBoxView);
    // The free count changes only when the chest's data is read again after the draw. The paid
    // draw below must wait for it, or it might be taken as free.
    driver.WaitUntil("the free draw used", [&] { return chest->GetCanFreeUseCount() == 0; });
    driver.WaitForText("今日剩余次数：49/50");
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kWeaponKey), 15) << "the free draw takes no ticket";
    driver.Tap("box/btnsNode/hor/btnBuy");
    // This is the ordinary draw button, not the ten-draw one. It still takes ten tickets, so 15
    // become 5 and the day's count falls from 49 to 39.
    driver.WaitFor(WindowModel::OpenShopWeaponBoxView);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kWeaponKey), 5)
        << "a draw takes as many tickets as it can, up to ten";
    UIManager::CloseWindow(WindowModel::OpenShopWeaponBoxView);
    driver.WaitForText("今日剩余次数：39/50");
}

// Until its answer a draw of the rotating chest holds what it is paid with, so that what is drawn or bought meanwhile
// is priced on what it leaves: nothing for the free draw, then a ticket while one lasts, then the diamonds.
TEST_F(ShopTabTest, ARotatingChestsDrawHoldsWhatItIsPaidWithUntilItsAnswer) {
    // One ticket and one free draw give each kind of payment exactly once, in the order of the
    // table below.
    const auto chest = ShowRotatingChest(1);
    ASSERT_NE(chest, nullptr);
    driver.WaitUntil("the free draw offered", [&] { return chest->GetCanFreeUseCount() == 1; });
    auto& purse = LobbyPlayerDataManager::Instance();
    const struct {
        const char* draw;
        int tickets, diamonds;
    } held[] = {{"free", 0, 0}, {"with the ticket", 1, 0}, {"with diamonds", 0, 200}};
    for (const auto& draw : held) {
        SCOPED_TRACE(draw.draw);
        // Both amounts are read anew in each round, as the rounds before have already spent the
        // ticket or the diamonds.
        const int tickets = purse.GetItemSpendable(kWeaponKey), diamonds = purse.GetItemSpendable(kDiamond);
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TRY_LUCKY, .seconds = 1});
        chest->TryLucky({}, 1, 0, chest->getCurTurntableID());
        // Checked right after the call, with no time passed in between. The hold must be taken as
        // the request is sent, or a purchase made in the same moment would count the same money.
        EXPECT_EQ(purse.GetItemSpendable(kWeaponKey), tickets - draw.tickets);
        EXPECT_EQ(purse.GetItemSpendable(kDiamond), diamonds - draw.diamonds);
        // Waits beyond the one-second delay, so the payment has landed and the hold has ended
        // before the purse is checked again.
        driver.Advance(1.5f);
        EXPECT_EQ(purse.GetItemOwnNums(kDiamond), diamonds - draw.diamonds) << "the hold let go with the answer";
        // Reads the chest's data again, so that the next round knows that the free draw is gone.
        // Without it the second draw would still be priced at nothing.
        chest->GetLuckyData();
        driver.Advance(0.5f);
    }
}

TEST_F(ShopTabTest, AChestDrawAnsweredWhileAnotherIsShownRevealsAndPricesItsOwnDraw) {
    constexpr int kRotatingGoods = 312101;  // 200 diamonds a draw, where the small chest asks 100
    SetItem(kWeaponKey, 0);
    // The 150 diamonds lie between the two prices. They would pay for the small chest at 100 but
    // not for the rotating chest at 200, so a draw priced by the wrong chest would show.
    SetItem(kDiamond, 150);
    OpenShop();
    int smallDraws = 0, rotatingDraws = 0;
    RewardList first, second;
    *first.Add() = RewardOf(kGear, 1);
    *second.Add() = RewardOf(kSerum, 1);
    // Each opening passes its own rewards, goods and callback. The second comes while the first is
    // still shown and has to replace all three, or the button would draw again from the chest that
    // is no longer on display.
    driver.Open(WindowModel::OpenShopWeaponBoxView,
                {first, kWeaponChest, 1, Delegate<int>([&smallDraws](int) { ++smallDraws; })});
    driver.Open(WindowModel::OpenShopWeaponBoxView,
                {second, kRotatingGoods, 1, Delegate<int>([&rotatingDraws](int) { ++rotatingDraws; })});
    const auto view = UIManager::GetWindow(WindowModel::OpenShopWeaponBoxView);
    // The button for another draw is shown only after the reveal, so waiting for it also waits
    // until the second reward has replaced the first.
    driver.WaitUntil("the second draw revealed",
                     [&] { return view->Get("rectDrawing/btnDrawAgainOne")->ActiveInHierarchy(); });
    EXPECT_EQ(view->GetWidget<OpenShopWeaponBoxItem>("rectDrawing/PropItem")->ItemId(), kSerum);
    driver.Tap("rectDrawing/btnDrawAgainOne");
    EXPECT_EQ(rotatingDraws + smallDraws, 0) << "150 diamonds pay no draw of the rotating chest";
}

TEST_F(ShopTabTest, TheRotatingChestsFreeDrawReadsItsDataAgainWhereTheReadAfterADrawFailed) {
    const auto chest = ShowRotatingChest(0);
    ASSERT_NE(chest, nullptr);
    driver.WaitUntil("the free draw offered", [&] { return chest->GetCanFreeUseCount() == 1; });
    driver.Advance(1);
    // Only the read of the chest's data is refused, not the draw. The server has then given the
    // free draw, while the client still counts it as available.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_LUCKY_DATA, .text = "服务器繁忙"});
    driver.ExpectError("服务器繁忙");
    driver.Tap("box/btnsNode/hor/btnFree");
    driver.WaitFor(WindowModel::OpenShopWeaponBoxView);
    UIManager::CloseWindow(WindowModel::OpenShopWeaponBoxView);
    driver.Advance(0.5f);
    ASSERT_EQ(chest->GetCanFreeUseCount(), 1) << "the read after the draw was refused";
    // There are no tickets, so a second draw would cost diamonds. The tap on the button that still
    // looks free must only read the data again, which leaves both the draw count and the diamonds
    // as they were.
    const int draws = Server().TimesHandled(md::CMD_TRY_LUCKY);
    const int diamonds = LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond);
    driver.Tap("box/btnsNode/hor/btnFree");
    driver.WaitUntil("the free draw read as taken", [&] { return chest->GetCanFreeUseCount() == 0; });
    EXPECT_EQ(Server().TimesHandled(md::CMD_TRY_LUCKY), draws);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond), diamonds);
}

TEST_F(ShopTabTest, AChestWithTheDaysDrawsSpentAsksForOneDrawWhichItsLimitRefuses) {
    constexpr int kRotatingChest = 1001, kSmallChest = 312002;
    // Takes a copy of the chest's row and limits it to one purchase a day. The changed row is
    // swapped in before the shop opens and tied to the local object that holds it.
    auto smallChest = Configs::ShopConfig().At(kSmallChest);
    smallChest.RefreshTypeValue = {{1, 1}};
    const SwappedRows dailyOnce(Configs::ShopConfig(), {smallChest});
    // The free draw takes no ticket and the other 49 of the day take one each, so 55 - 49 = 6
    // tickets are left. Tickets must remain, or the refusal at the end could be about money rather
    // than the day's limit.
    SetItem(kWeaponKey, 55);
    OpenShop();
    ShowShop(kWeaponChestShop);
    driver.WaitForText("今日剩余次数：50/50");
    const auto chest = LuckyTurntableManager::Instance().GetTurntableDataByTurntableId(kRotatingChest);
    ASSERT_NE(chest, nullptr);
    // The free draw, then the rest of the day's fifty.
    driver.Tap("box/btnsNode/hor/btnFree");
    driver.WaitFor(WindowModel::OpenShopWeaponBoxView);
    UIManager::CloseWindow(WindowModel::OpenShopWeaponBoxView);
    // Adds up to 49, which with the free draw makes the day's fifty. The draws go through the
    // chest's data object, so no reveal window opens for each of them.
    for (const int count : {10, 10, 10, 10, 9}) {
        chest->TryLucky({}, count, 0, kRotatingChest);
        driver.Advance(0.2f);
    }
    // The draws above did not refresh the display by themselves, so the data is read once more
    // before the count is checked.
    chest->GetLuckyData();
    driver.WaitForText("今日剩余次数：0/50");
    ASSERT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kWeaponKey), 6);
    // Six tickets and no draws left would give a count of 0. The button keeps to a minimum of 1,
    // so that the server answers with the reason the player needs to see.
    EXPECT_EQ(driver.TextOf("box/btnsNode/hor/btnBuy/btnGetText"), "抽1次");
    // A draw of none would be refused as a count, not for the day.
    driver.ExpectError("今日抽取次数已用完");
    driver.Tap("box/btnsNode/hor/btnBuy");
    driver.Advance(0.5f);

    // The small chest sells one draw a day: the first takes a ticket, the next asks for one and is refused.
    const std::string smallBuy = "GunSmallBoxItem_1/btnsNode/hor/btnBuy";
    driver.Tap(smallBuy);
    driver.WaitFor(WindowModel::OpenShopWeaponBoxView);
    UIManager::CloseWindow(WindowModel::OpenShopWeaponBoxView);
    // The second tap has to come after the stored goods shows that no purchase is left, as this is
    // the state in which the button must still ask for one draw.
    driver.WaitUntil("the day's draw",
                     [] { return LobbyShopManager::Instance().GetGoodsData(kSmallChest)->canbuyitemcount() == 0; });
    driver.ExpectError("已达到购买上限");
    driver.Tap(smallBuy);
    driver.Advance(0.5f);
    // The first small draw took one of the 6 tickets, and the refused one took none.
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kWeaponKey), 5);
}

TEST_F(ShopTabTest, EachRotatingChestIsCopiedFromTheTemplateNotFromTheChestBeforeIt) {
    // A second chest whose goods has no description of its own.
    auto goods = Configs::ShopConfig().At(312101);
    // The new goods points to the new chest through its association parameter, and the chest names
    // that goods as its only rotation. The page then links both chests, so two cards are built one
    // after the other.
    goods.GoodsId = 312199;
    goods.Recommendation = "";
    goods.AssociationParameter = {1, 1002};
    AddRows(Configs::ShopConfig(), {goods});
    auto chest = Configs::Turntable().At(1001);
    chest.TurntableID = 1002;
    chest.RotationList = {312199};
    AddRows(Configs::Turntable(), {chest});
    auto page = Configs::ShopIdex().At(kWeaponChestShop);
    page.LinkTurntableID = {1001, 1002};
    AddRows(Configs::ShopIdex(), {page});

    OpenShop();
    ShowShop(kWeaponChestShop);
    driver.WaitForText("今日剩余次数：50/50");
    const Ref<Node> grid = driver.Find("GunBoxShopItem/grid");
    ASSERT_TRUE(grid);
    std::vector<Ref<Node>> cards;
    for (const Ref<Node>& child : grid->Children()) {
        // The cards carry the same name as the template they were copied from, so all three are
        // collected by name and told apart by their order.
        if (child->Name() == "GunBoxItem") cards.push_back(child);
    }
    ASSERT_EQ(cards.size(), 3u) << "the template and a card for each chest";
    EXPECT_FALSE(cards[0]->ActiveSelf()) << "the template stays first, and hidden";
    // The template's own text is the reference. The second card has no description to write over
    // it, so text left from the first card would show up here.
    const std::string blank = cards[0]->Get("box/textDesc")->Get<Text>()->GetText();
    EXPECT_EQ(cards[1]->Get("box/textDesc")->Get<Text>()->GetText(), Configs::ShopConfig().At(312101).Recommendation);
    EXPECT_EQ(cards[2]->Get("box/textDesc")->Get<Text>()->GetText(), blank)
        << "the second chest shows the template's text, not the first chest's description";
}

TEST_F(ShopTabTest, TheRotatingChestCountsDownOnRealTimeWhileTheGameIsPaused) {
    OpenShop();
    ShowShop(kWeaponChestShop);
    driver.WaitForText("今日剩余次数：50/50");
    const std::string before = driver.TextOf("GunBoxItem/textTime");
    ASSERT_TRUE(before.starts_with("剩余时间：")) << before;
    // The game clock is stopped while the driver lets 61 seconds pass. A countdown based on game
    // time would still show the same minute.
    Time::SetTimeScale(0);
    driver.Advance(61);  // the text counts whole minutes
    const std::string paused = driver.TextOf("GunBoxItem/textTime");
    Time::SetTimeScale(1);
    EXPECT_NE(paused, before) << "the time to the next rotation is the server's, not the game's";
}

TEST_F(ShopTabTest, AChestDrawWithABadArgumentLogsItAndStillRevealsWhatCameBefore) {
    RewardList rewards;
    *rewards.Add() = RewardOf(kGear, 1);
    *rewards.Add() = RewardOf(kSerum, 1);
    // Arguments are counted from 0: the rewards are argument 0 and the goods id, given here as
    // text, is argument 1. They are read in order, so the rewards are already in place when the
    // second one fails.
    driver.ExpectError("Argument 1 should be int");
    driver.Open(WindowModel::OpenShopWeaponBoxView, {rewards, std::string("312001"), 10});
    EXPECT_TRUE(driver.Find("btnSkip")->ActiveInHierarchy()) << "two rewards to reveal, read before the bad goods id";
}

TEST_F(ShopTabTest, TheListOfADrawKeepsEachNewMarkOnItsOwnItem) {
    // Entries without a count are left out of the list; their marks must not land on the others.
    RewardList rewards;
    *rewards.Add() = RewardOf(kGear, 1, true);
    *rewards.Add() = RewardOf(kSerum, 1, true);
    for (int i = 0; i < 5; ++i) *rewards.Add() = RewardOf(kPaper, 0, false);
    driver.Open(WindowModel::OpenShopWeaponBoxView, {rewards, kWeaponChest, 10, Delegate<int>()});
    // Skips the single reveals, because only the list at the end shows the marks side by side.
    driver.Tap("btnSkip");
    driver.WaitUntil("the list", [this] { return driver.Find("rectRewardPanel")->ActiveInHierarchy(); });
    std::vector<std::pair<int, bool>> marks;
    for (const auto& view : UIManager::OpenWindows()) {
        if (view->windowModel != WindowModel::OpenShopWeaponBoxView) continue;
        for (const Ref<Node>& cell : view->Get("rectRewardPanel/rectScrollView/Viewport/Content")->Children()) {
            // The list may hold cells that are not in use. Those are hidden, and counting them
            // would add items that are not on display.
            if (!cell->ActiveSelf()) continue;
            marks.emplace_back(view->GetWidget<OpenShopWeaponBoxItem>(cell)->ItemId(),
                               cell->Get("imgIsNew")->ActiveSelf());
        }
    }
    std::ranges::sort(marks);
    EXPECT_THAT(marks, ElementsAre(std::pair(kGear, true), std::pair(kSerum, true)));
}

TEST_F(ShopTabTest, AMarketGoodsIsConfirmedThenBoughtForItsPrice) {
    OpenShop();
    // The black market is the first page, so the shop opens on it and its buy button can be tapped
    // without choosing a tab.
    EXPECT_EQ(LobbyShopManager::Instance().GetMainShopTabTypeList().front(), PageType::BlackMarket);
    const int diamonds = LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond);
    driver.Tap("BlackShopItem/buyBtn");
    driver.WaitFor(WindowModel::BuySureView);
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::BuySureView);
    // The confirmation window closes before the purchase is known to be complete, so the test
    // waits for the diamonds to fall instead of reading them at once.
    driver.WaitUntil("the purchase",
                     [diamonds] { return LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond) < diamonds; });
}

TEST_F(ShopTabTest, AMarketConfirmationOpenedBeforeTheLastBuyCameSendsNoBuyPastTheLimit) {
    OpenShop();
    driver.Tap("BlackShopItem/buyBtn");
    driver.WaitFor(WindowModel::BuySureView);
    // Fetches the goods anew at each call, because every purchase changes the market's data and a
    // copy kept from before would not show it.
    const auto goods = [] {
        return BlackMarketManager::Instance().GetNowMarketViewData(kBlackMarketShopPage)->GetNowGoodsList().front();
    };
    // The buys that were on their way as the window opened take what is left.
    const int id = goods().GetId();
    // Buys one unit at a time until none is left and waits for each to arrive. The reward window
    // is closed after each one, so it does not lie over the confirmation that is still open.
    for (int left = goods().GetLimitAmount(); left > 0; --left) {
        BlackMarketManager::Instance().OnSendBlackMartketBuyProduct(kBlackMarketShopPage, id, 1);
        driver.WaitUntil("the buy", [&] { return goods().GetLimitAmount() < left; });
        UIManager::CloseWindow(WindowModel::CommonRewardView);
    }
    // Counted only after the loop. The confirmation opened while goods were left, so it must look
    // at the limit again when it is confirmed and send nothing.
    const int buys = Server().TimesHandled(md::CMD_BLACK_MARKET_BUY_PRODUCT);
    driver.Tap("btnSure");
    driver.WaitForText("已售罄");
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::BuySureView));
    EXPECT_EQ(Server().TimesHandled(md::CMD_BLACK_MARKET_BUY_PRODUCT), buys);
}

TEST_F(ShopTabTest, TheNextLoginAfterTheChestRotatesPopsUpTheNewChest) {
    static constexpr int kChest = 1001;
    // Reads the rotation from the server's player. The edit call is used here only to get at that
    // player, and nothing on it is changed by the test itself.
    const auto rotation = [this] {
        standin::rotating_chests::Rotation now;
        Server().EditPlayer([&now](standin::Player& player) {
            now = standin::rotating_chests::RotationOf(player, Configs::Turntable().At(kChest));
        });
        return now;
    };
    // Moves the server's clock to the moment at which the current rotation ends. Asking again at
    // that moment gives the following rotation, whose dates and goods the pop-up must show.
    Server().GetClock().Set(rotation().end);
    const standin::rotating_chests::Rotation next = rotation();
    PopPipelineSystem::Instance().TriggerPopFlow(md::PUSH_REQ_LOGIN);
    const std::vector<WindowModel> kept = {WindowModel::UIMainView, WindowModel::MainTitleView,
                                           WindowModel::GunLimitBoxPopView};
    // The login flow shows other pop-ups too, one after another. Each check closes everything
    // except the lobby's own windows and the one waited for, so that the flow can move on to the
    // chest's pop-up.
    driver.WaitUntil("the new chest's pop-up", [&] {
        if (UIManager::IsOpen(WindowModel::GunLimitBoxPopView)) return true;
        UIManager::CloseAllWindow(kept);
        return false;
    });
    driver.Advance(0.5f);
    EXPECT_EQ(driver.TextOf("timeText"),
              TimeUtils::GetTimeYYMMDD(next.start) + "-" + TimeUtils::GetTimeYYMMDD(next.end));
    EXPECT_EQ(driver.TextOf("descText"), Configs::ShopConfig().At(next.goodsId).Recommendation);
    driver.Tap("maskBg");
    driver.WaitForClosed(WindowModel::GunLimitBoxPopView);
    driver.CloseLobbyPopUps();
    // The flow waits for its current pop-up to close. If closing this one did not end the step,
    // the flow would go on running for good.
    EXPECT_FALSE(PopPipelineSystem::Instance().IsRunning()) << "closing the pop-up ends it";
}

TEST_F(ShopTabTest, ANewRotationsPopUpIsDueOnlyForDataThatDecodes) {
    const Configs::InterstitialPopItem row{.ID = Configs::INTERSTITIAL_POP_BEHAVIOR_ROTATINGWEAPONCHEST,
                                           .LinkFunction = 1};
    const auto cell = std::make_shared<PopPipelineDataCell>(PopPipelineDataCell{static_cast<PopId>(row.ID), row});
    md::NoticeNewTimeRotation rotation;
    rotation.set_currentrandomid(312101);
    // The message is stored in its serialized form, so the controller has to decode it before it
    // can decide whether the pop-up is due.
    cell->info.emplace().set_data(rotation.SerializeAsString());
    const auto ctrl = PopPipelineCtrlFactory::getPipelineCtrl(cell);
    ASSERT_TRUE(ctrl);
    EXPECT_TRUE(ctrl->onCondition().Result());
    // Data that cannot be decoded makes the condition throw instead of answering false. Whoever
    // runs the condition has to catch this, and a broken message is then not mistaken for one that
    // is simply not due.
    cell->info->set_data("\x0a\x05");
    EXPECT_THROW(ctrl->onCondition().Result(), ParseError) << "which the pipeline logs and skips";
}

TEST_F(ShopTabTest, ANewRotationTellsItsPeriodAndLeadsToTheWeaponChests) {
    // Both times are in seconds and lie 604800 apart, exactly seven days. They are fixed so that
    // the text can be compared word for word.
    constexpr int64_t kMayFirst = 1777593600;
    constexpr int64_t kMayEighth = 1778198400;
    driver.Open(WindowModel::GunLimitBoxPopView, {md::GetLuckyDataRsp(), 312101, kMayFirst, kMayEighth});
    EXPECT_EQ(driver.TextOf("timeText"), "2026/05/01-2026/05/08");
    // The chest and its name plate come at their pictures' own sizes.
    driver.Advance(0.2f);
    for (const char* picture : {"win/imgIcon", "win/name"}) {
        const Ref<Node> node = driver.Find(picture);
        ASSERT_TRUE(node->Get<Image>()->GetSprite()) << picture;
        // The size of the node must equal the size of its picture, which can be set only after the
        // picture has loaded. That is why time passes before this check.
        EXPECT_EQ(node->Get<RectTransform>()->Size(), node->Get<Image>()->GetSprite()->Size()) << picture;
    }
    driver.Tap("btnGo");
    driver.WaitForClosed(WindowModel::GunLimitBoxPopView);
    driver.WaitFor(PanelModel::MainNewShopPanel);
    // Opening the shop panel is not enough, since it has a start page of its own. The test waits
    // until its section is that of the weapon chests.
    driver.WaitUntil("the weapon chests", [] {
        for (const auto& window : UIManager::OpenWindows()) {
            const auto shop = window->GetPanel<MainNewShopPanel>(PanelModel::MainNewShopPanel);
            if (shop && shop->SubSelectId() == 312) return true;
        }
        return false;
    });
}

TEST_F(ShopTabTest, AChestsPrizeCellsOpenTheWindowOfTheirOwnItemsKind) {
    // This chest's prizes are two guns, then two materials.
    driver.Open(WindowModel::GunLimitBoxPopView,
                {md::GetLuckyDataRsp(), 312102, int64_t{1777593600}, int64_t{1778198400}});
    const std::vector<Ref<Node>> cells = driver.Find("win/rewards")->Children();
    ASSERT_EQ(cells.size(), 4u);
    // The cells are alike and cannot be told apart by a path, so each is tapped at a point found
    // from its node. A failed assertion leaves only this lambda, not the test.
    const auto tapCell = [&](int index) {
        const std::optional<Vec2> point = drive::ReachablePoint(cells[index]->Get("btn"));
        ASSERT_TRUE(point) << "prize " << index;
        driver.TapAt(*point);
    };
    // Taps the second gun and later the second material. A cell that used the first prize, or one
    // kind for all of them, would open the wrong window for at least one of the two.
    tapCell(1);
    driver.WaitFor(WindowModel::NewGunDetailView);
    UIManager::CloseWindow(WindowModel::NewGunDetailView);
    driver.WaitForClosed(WindowModel::NewGunDetailView);
    tapCell(3);
    driver.WaitFor(WindowModel::PropDescTipView);
    EXPECT_TRUE(driver.Shows("只有首领身上才能找到的基因样本")) << "the material's own description";
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::NewGunDetailView)) << "a material is no weapon";
}

TEST_F(ShopTabTest, ANewRotationsPopUpIsLeftByItsBackdropAndTheBackKey) {
    // The same arguments serve both openings, so the two ways of closing are tested from the same
    // state.
    const Args kRotation = {md::GetLuckyDataRsp(), 312101, int64_t{1777593600}, int64_t{1778198400}};
    driver.Open(WindowModel::GunLimitBoxPopView, kRotation);
    driver.PressKey("Escape");
    driver.WaitForClosed(WindowModel::GunLimitBoxPopView);
    EXPECT_FALSE(driver.Shows("是否退出游戏？")) << "the key closes the pop-up rather than asking to quit";
    driver.Open(WindowModel::GunLimitBoxPopView, kRotation);
    EXPECT_ANY_THROW(driver.Find("win/btnClose")) << "the backdrop is its one way out";
    driver.Tap("maskBg");
    driver.WaitForClosed(WindowModel::GunLimitBoxPopView);
}

TEST_F(ShopTabTest, ShowingTheDropRatesAgainDoesNotRepeatTheirRows) {
    driver.Open(WindowModel::ShopBoxRateView, {40501002});
    const auto rows = [this] { return driver.TextsIn("Scroll View").size(); };
    const size_t shown = rows();
    // Counts the windows that were refreshed. If the window were not found the number of rows
    // would stay the same for the wrong reason, and the assertion on 1 rules that out.
    int refreshed = 0;
    for (const auto& window : UIManager::OpenWindows()) {
        if (auto view = window.As<ShopBoxRateView>()) {
            view->RefreshAll();
            ++refreshed;
        }
    }
    driver.Advance(0.2f);
    ASSERT_EQ(refreshed, 1);
    EXPECT_GT(shown, 0u);
    // A refresh has to reuse or clear its rows. Appending them would double the number of texts.
    EXPECT_EQ(rows(), shown);
}

TEST_F(ShopTabTest, TheShopTabOpensAtThePageOrShopItIsGiven) {
    const auto shop = [] {
        for (const auto& window : UIManager::OpenWindows()) {
            if (auto panel = window->GetPanel<MainNewShopPanel>(PanelModel::MainNewShopPanel)) return panel;
        }
        return Ref<MainNewShopPanel>();
    };
    struct Case {
        Args args;
        PageType page;
        int shopId;
    };
    // No argument opens the first page with no section chosen. A shop id opens its page at that
    // section. The page id 13 opens the page at 20201, a section that the panel picks itself. An
    // id given as text is accepted like a number.
    const Case cases[] = {{{}, PageType::BlackMarket, 0},
                          {{512}, PageType::RechargeShop, 512},
                          {{13}, PageType::giftBagShop, 20201},
                          {{std::string("311")}, PageType::BoxShop, 311}};
    for (const Case& c : cases) {
        ViewHelper::openMainPanel(PanelModel::MainNewShopPanel, c.args);
        driver.WaitUntil("the page", [&] { return shop() && shop()->CurrentPage() == c.page; });
        EXPECT_EQ(shop()->SubSelectId(), c.shopId);
        // Leaves the shop for another lobby tab, so that the next case opens the panel again
        // instead of finding it already on display.
        driver.Tap("btnLevel");
        driver.Advance(0.3f);
    }
}

TEST(MainShopNewPanel, AJumpIdIsAPageAShopIndexOrAGoods) {
    using enum MainShopNewPanel::JumpType;
    // The cases are the edges of each range: 1 to 99 is a page of the menu, 100 to 10000 a shop
    // index, and anything above that a goods id. 0 asks for no jump.
    const std::pair<int, MainShopNewPanel::JumpType> cases[] = {{0, None},   {1, Menue},    {99, Menue},
                                                                {100, Page}, {10000, Page}, {10001, Goods}};
    for (const auto& [id, type] : cases) EXPECT_EQ(MainShopNewPanel::CheckJumpId(id), type) << id;
    EXPECT_EQ(MainShopNewPanel::PageIdToMenueId(402), 3);
    // An index that belongs to no page gives -1, which must not be used as a page.
    EXPECT_EQ(MainShopNewPanel::PageIdToMenueId(0), -1);
}

TEST_F(ShopTabTest, TheClassicShopJumpsToAGoodsPageAndShowsTheGiftGroupsAsAPageOfItsOwn) {
    OpenClassicShop();
    const auto classic = ClassicShop();
    EXPECT_EQ(classic->CurrentPage(), PageType::Box);
    // The event carries a goods id while the shop is already open, and the shop has to find the
    // page that sells it. It moves from the boxes to the resources.
    EventDispatcher::Fire(kOnNeedJumpShopPageWhenOpen, 403001);
    driver.WaitUntil("the resources", [&classic] { return classic->CurrentPage() == PageType::Resources; });
    driver.Tap("礼包");
    driver.WaitUntil("the gift groups", [&classic] { return classic->CurrentPage() == PageType::GiftBag; });
    driver.WaitForText("每日体力包");
    // The gift groups also exist as a window of their own. Here they must be placed inside the
    // second page of the shop, so no such window may be open.
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::ShopGiftBagView));
    EXPECT_TRUE(driver.Find("page2/ShopGiftBagView/rankScroll"));
    driver.Tap("btnShop");
    driver.WaitUntil("the shop tab", [] {
        for (const auto& window : UIManager::OpenWindows()) {
            const auto shop = window->GetPanel<MainNewShopPanel>(PanelModel::MainNewShopPanel);
            if (shop && shop->IsActive()) return true;
        }
        return false;
    });
}

TEST_F(ShopTabTest, TheClassicShopOpensTheGunDrawPageOnItsSecondArgumentAndAsksForTheMonthCards) {
    OpenShop();
    std::vector<const Configs::GachaItem*> draws = LobbyShopManager::Instance().GetGunDrawList();
    ASSERT_GE(draws.size(), 2u);
    // Sorted the way the pages are ordered, so that the last one is surely not the page shown by
    // default. At least two draws are needed for this difference to exist.
    std::ranges::stable_sort(draws, {}, &Configs::GachaItem::SortID);
    const int lastPage = draws.back()->PageID;  // not the page a draw window opens on by itself
    std::vector<std::string> guideViews;
    // Added before the shop opens, because the name of the view is announced during the opening.
    EventDispatcher::Add(kGuideRefViewChange, {this, [&](const std::string& view) { guideViews.push_back(view); }});
    // Opening the newer shop may have asked for the cards already, so only requests made after
    // this line count.
    const int cardRequests = Server().TimesHandled(md::CMD_GET_PRIVILEGE_CARD_DATA);

    OpenClassicShop({ToInt(PageType::GunDraw), lastPage});
    const auto classic = ClassicShop();
    driver.WaitUntil("the gun draws", [&classic] { return classic->CurrentPage() == PageType::GunDraw; });
    driver.Advance(0.3f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::GunDrawView));
    // The draw view is used as a page of the shop, and the second argument must reach it. Without
    // it the view would open on its own default page.
    EXPECT_EQ(classic->PageView(PageType::GunDraw).As<GunDrawView>()->PageId(), lastPage);
    EXPECT_THAT(guideViews, testing::Contains("MainExchangePanel"));
    EXPECT_GT(Server().TimesHandled(md::CMD_GET_PRIVILEGE_CARD_DATA), cardRequests);
}

TEST_F(ShopTabTest, TheClassicShopOpenedAtAShopIndexShowsThatShopsPageFirst) {
    const Ref<UIWindowBase> lobby = UIManager::GetWindow(WindowModel::UIMainView);
    // Opens the panel through the window's general call, not through the lobby's tab logic, so the
    // argument 402 is the only thing that can choose the page. The index 402 belongs to the
    // resources.
    lobby->HideAllPanels();
    driver.Await(lobby->OpenPanel(PanelModel::MainShopPanel, {402}, lobby->Get("boxContent")));
    driver.WaitUntil("the first page", [] { return ClassicShop()->CurrentPage() != PageType::None; });
    EXPECT_EQ(ClassicShop()->CurrentPage(), PageType::Resources);
}

TEST_F(ShopTabTest, TheClassicShopOpenedByItsIdStandsUnderTheShopTab) {
    const auto lobby = UIManager::GetWindow<UIMainView>(WindowModel::UIMainView);
    // Uses the lobby's own call by panel id, which also has to move the selection at the bottom.
    // The classic shop has no button of its own, so the shop button is marked as chosen and the
    // battle panel is put away.
    lobby->OpenPanelByPanelModel(PanelModel::MainShopPanel, {});
    driver.WaitUntil("the first page", [] { return ClassicShop()->CurrentPage() != PageType::None; });
    EXPECT_TRUE(lobby->Get("Bottom/horBtns/btnShop/imgSelect")->ActiveSelf());
    EXPECT_FALSE(lobby->Get("Bottom/horBtns/btnLevel/imgSelect")->ActiveSelf());
    EXPECT_FALSE(lobby->GetPanel(PanelModel::MainBattlePanel)->IsActive());
    EXPECT_EQ(lobby->NowFuncType(), EFuncType::Shop);
    EXPECT_EQ(lobby->ShownFunction(), EFuncType::Shop);
}

TEST_F(ShopTabTest, AClassicShopJumpThatIsNoNumberIsLoggedAndOpensTheBoxes) {
    // Text that cannot be read as a number must not stop the shop from opening. The error is
    // logged, and the shop falls back to its first page as if no argument were given.
    driver.ExpectError("商店跳转参数不是数字: 七");
    OpenClassicShop({std::string("七")});
    driver.WaitForText("剩余10次必得");
}

TEST_F(ShopTabTest, TheClassicBoxSectionsAreTitledByWhatTheirBoxesHold) {
    OpenClassicShop();
    // Each section reads its title from what its own boxes give, so two sections with different
    // contents must not share one heading.
    EXPECT_EQ(driver.TextOf("rect301/textTitle"), "芯片宝箱");
    EXPECT_EQ(driver.TextOf("rect303/textTitle"), "佣兵宝箱");
}

TEST_F(ShopTabTest, AClassicBoxSectionThatTheStoreListsEmptyKeepsItsHeading) {
    OpenClassicShop();
    // An empty list is stored for the section, which is not the same as a section that is missing.
    // The event is fired by hand, because writing to the store here does not come from a reply.
    LobbyShopManager::Instance().UpdateShopIndexShopDatas(302, {});
    EventDispatcher::Fire(kOnGetShopGoodsListRsp);
    driver.Advance(0.2f);
    EXPECT_TRUE(driver.Find("rect302/textTitle")->ActiveInHierarchy());
    // The boxes of the emptied section are hidden rather than removed. The check on section 301
    // shows that the refresh did not hide the boxes of its neighbours.
    for (const Ref<Node>& box : driver.Find("rect302/grid")->Children()) EXPECT_FALSE(box->ActiveSelf());
    EXPECT_TRUE(driver.Find("rect301/grid")->Children().back()->ActiveInHierarchy());
}

TEST_F(ShopTabTest, TheClassicBoxesShowWhatTheyGiveInBubblesAndNoTip) {
    OpenClassicShop();
    const auto previews = [] { return drive::FindTargets("showBox/PropItem"); };
    const size_t shown = previews().size();
    ASSERT_GE(shown, 3u);
    for (const Ref<Node>& cell : previews()) {
        // The frame picture tells the small bubble form of the item cell from the usual one.
        const auto& frame = cell->Get("Root/imgFrame")->GetComponent<Image>()->GetSprite();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->Name(), "qipao_img");
    }
    // A refresh after a purchase fills the boxes again, not their previews.
    LobbyShopManager::Instance().GetShopPanelGoodsListReq();
    driver.Advance(0.5f);
    EXPECT_EQ(previews().size(), shown);
    EXPECT_TRUE(drive::FindTargets("textName/btnTip").empty());
}

// A classic box is drawn with its keys, unasked, while the player holds enough of them for the count; ten draws with
// fewer keys cost ten times its price and are asked about first.
TEST_F(ShopTabTest, AClassicBoxDrawsWithItsKeysWhileTheyLast) {
    constexpr int kChipKey = 10501001;
    const auto owned = [](int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); };
    const std::string tenDraws = "rect301/grid/ShopPanelBoxItem/btnsNode/hor/btnBuyTen";
    // Twelve keys pay for one set of ten and leave 2, too few for a second set.
    SetItem(kChipKey, 12);
    OpenClassicShop();
    driver.Tap(tenDraws);
    driver.WaitUntil("ten keys spent", [&] { return owned(kChipKey) == 2; });
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonMsgPopView));
    driver.CloseLobbyPopUps();
    const int diamonds = owned(kDiamond);
    driver.Tap(tenDraws);
    // With 2 keys for ten draws the diamonds pay for all of them, 600 in total. The keys that are
    // left are not used to lower the price, so the count stays at 2.
    ASSERT_TRUE(UIManager::IsOpen(WindowModel::CommonMsgPopView));
    driver.Tap("确定");
    driver.WaitUntil("the price of ten draws spent", [&] { return owned(kDiamond) == diamonds - 600; });
    EXPECT_EQ(owned(kChipKey), 2);
}

TEST_F(ShopTabTest, TheClassicShopReportsEachAdvertButtonOncePerShowing) {
    // The free coins of the resources page and the high chip box of the box page are bought for adverts.
    constexpr const char* kFreeCoins = "免费金币";
    constexpr const char* kChipBox = "高级芯片补给";
    // Counts the reports of a shown advert button by the name sent with them. Only differences are
    // compared, since opening the shop earlier may have reported buttons already.
    const auto reports = [](std::string_view page) {
        return std::ranges::count_if(DataDotManager::VideoDots(), [page](const DataDotManager::VideoDot& dot) {
            return dot.videoHandleType == DataDotManager::kAdButtonShown && dot.param.name == page;
        });
    };
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        // Going to the newer shop first puts the classic tab away, so that opening it again counts
        // as a new showing. The counts are taken after this step, so nothing that the newer shop
        // reports is included.
        OpenShop();
        const auto coinsBefore = reports(kFreeCoins);
        const auto boxBefore = reports(kChipBox);
        OpenClassicShop();
        EXPECT_EQ(reports(kFreeCoins), coinsBefore + 1);
        EXPECT_EQ(reports(kChipBox), boxBefore + 1);
        // A purchase fills the rows again, but their buttons were reported for this showing already.
        LobbyShopManager::Instance().GetUserShoppingReq(401001, md::SHOP_BUY_TYPE_ITEM, 1);
        // Gives the purchase time to come back and the rows time to fill again, which is when a
        // second report for the same button would be made.
        driver.Advance(1);
        driver.CloseLobbyPopUps();
        EXPECT_EQ(reports(kFreeCoins), coinsBefore + 1);
    }
    // Each report carries an advert argument of its own.
    std::set<std::string> units;
    for (const auto& dot : DataDotManager::VideoDots()) units.insert(dot.param.unitId);
    EXPECT_EQ(units.size(), DataDotManager::VideoDots().size());
}

}  // namespace
}  // namespace wk
