/*
 * Tests the gun draws in two layers. The first calls the arithmetic of the spinning strip, the
 * text of remaining draws, the pick of the drawn gun and the list of rates directly, on table rows
 * that the tests add themselves. The second enters the lobby with a known purse, reaches the draw
 * window from the ticket's source and moves time on by fixed steps, so that the order of spin,
 * payment and reward window can be checked. Both layers work on the process-wide tables and shop
 * store.
 */
#include <gmock/gmock.h>

#include "commerce/draws/gun_draw_view.h"
#include "commerce/draws/recruit_probability_view.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/tables/description.h"
#include "config/tables/item_config.h"
#include "config/tables/new_weapon.h"
#include "config/tables/shop_config.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kElitePage = 351;
constexpr int kEliteTicket = 10501011;
constexpr int kEliteTicketSource = 41;
constexpr int kTestGoods = 999001;
constexpr float kSpacing = 760;

// --- The strips' arithmetic -------------------------------------------------------------------------------------

/// Where the card that starts in `slot` ends after the whole spin, moved in `steps` equal frames.
float SpinEnd(const DrawStrip& strip, int slot, int steps) {
    // The range gives the distance for the card's starting slot, and only the difference of its
    // ends is used.
    const auto [from, to] = strip.SpinRange(slot);
    float height = strip.SlotHeight(slot);
    // One step makes the whole distance a single jump, and 180 steps cut it into small moves. Both
    // must end alike, so Move has to wrap correctly even when one frame carries a card around the
    // strip several times.
    for (int i = 0; i < steps; ++i) height = strip.Move(height, (to - from) / static_cast<float>(steps));
    return height;
}

TEST(DrawStripTest, TheSpinStopsWithTheDrawnCardInTheCentreHoweverLongTheFrames) {
    struct Case {
        int count;
        int slot;
        int expectedSlot;
    };
    // With fewer than three cards the strip is too short to reach the centre: the card ends at the top.
    for (const Case c : {Case{10, 4, 2}, Case{10, 0, 2}, Case{5, 4, 2}, Case{3, 1, 2}, Case{2, 1, 0}}) {
        // Ten, five and three cards stop at slot 2, whatever slot the card started from; two cards
        // have no slot 2 and stop at slot 0.
        const DrawStrip strip{.spacing = kSpacing, .count = c.count};
        for (const int steps : {1, 3, 180}) {
            // The tolerance covers the rounding that 180 float additions gather.
            EXPECT_NEAR(SpinEnd(strip, c.slot, steps), strip.SlotHeight(c.expectedSlot), 0.1f)
                << c.count << " cards, slot " << c.slot << ", " << steps << " frames";
        }
    }
}

TEST(DrawStripTest, ACardPushedPastTheBottomComesBackAtTheTopOfTheStrip) {
    const DrawStrip strip{.spacing = kSpacing, .count = 5};
    // Slot 4 is the last of five, so one spacing further down leaves the strip and comes back at
    // the first height.
    EXPECT_FLOAT_EQ(strip.Move(strip.SlotHeight(4), -kSpacing), strip.FirstHeight());
    EXPECT_FLOAT_EQ(strip.Move(strip.SlotHeight(1), -kSpacing), strip.SlotHeight(2));
    // Travelling 18 slots from slot 4 of ten is the ten-gun spin: it lands in the centre.
    EXPECT_FLOAT_EQ(strip.Move(strip.SlotHeight(4), -18 * kSpacing), strip.SlotHeight(2));
}

// --- Texts and the drawn gun -----------------------------------------------------------------------------------

md::ShopGoods GoodsBought(int bought) {
    md::ShopGoods goods;
    goods.set_goodsid(kTestGoods);
    goods.set_boughtnumber(bought);
    return goods;
}

TEST(GunDrawTextsTest, TheRemainingDrawsCountDownTheCycleAndAGoodsWithoutACycleShowsNothing) {
    AddRows(Configs::ShopConfig(), {{.GoodsId = kTestGoods, .GoodsExtraPram = {{10}}}});
    // The number left is the cycle minus the draws already made in it: 10 - 0 = 10, 10 - 9 = 1,
    // and 23 bought leaves 10 - 3 = 7. A completed cycle starts again at 10 and never shows 0.
    for (const auto [bought, left] : {std::pair{0, "10"}, {9, "1"}, {10, "10"}, {23, "7"}}) {
        EXPECT_EQ(GunDrawView::RemainText(24121, GoodsBought(bought)),
                  std::string("再抽<color=#FFC94A>") + left + "</color>次必得稀有武器");
    }
    // A missing cycle comes in two forms, a 0 and an empty list. Both must give an empty text
    // before any remainder is taken, as a division by 0 or a read past the end would follow.
    for (const Configs::Array<Configs::Array<int32_t>>& noCycle : {Configs::Array<Configs::Array<int32_t>>{{0}}, {}}) {
        AddRows(Configs::ShopConfig(), {{.GoodsId = kTestGoods, .GoodsExtraPram = noCycle}});
        EXPECT_EQ(GunDrawView::RemainText(24121, GoodsBought(7)), "");
    }
}

TEST(GunDrawTextsTest, TenDrawsStopOnTheFirstGunOfTheBestQuality) {
    // LinkId is the weapon that an item stands for, and the function answers with it and not with
    // the item id.
    AddRows(Configs::ItemConfig(), {{.Id = 9901, .Quality = 3, .LinkId = 1},
                                    {.Id = 9902, .Quality = 5, .LinkId = 2},
                                    {.Id = 9903, .Quality = 2, .LinkId = 3},
                                    {.Id = 9904, .Quality = 5, .LinkId = 4}});
    md::UserShoppingRsp reply;
    for (const int item : {9901, 9902, 9903, 9904}) reply.add_rewarditemlist()->set_itemid(item);
    // Items 9902 and 9904 share the best quality of 5, and the earlier one in the reply wins,
    // which gives weapon 2.
    EXPECT_EQ(GunDrawView::DrawnWeaponId(reply, 10), 2);
    // A single draw looks at the first reward alone, so quality plays no part.
    EXPECT_EQ(GunDrawView::DrawnWeaponId(reply, 1), 1);
    // An item without a table row has no weapon to show, and neither has an empty reply; both give
    // nullopt, so callers must be ready for no gun.
    reply.mutable_rewarditemlist(0)->set_itemid(123456789);
    EXPECT_EQ(GunDrawView::DrawnWeaponId(reply, 1), std::nullopt);
    EXPECT_EQ(GunDrawView::DrawnWeaponId(md::UserShoppingRsp(), 1), std::nullopt);
}

// --- Through the screens ---------------------------------------------------------------------------------------

TEST(DrawRatesTest, OnlyDescribedEntriesFromOneHundredUpAreListedAndACountIsOptional) {
    constexpr int kBox = 99990001;
    // 190 has no description; 99 and below are the table's markers.
    AddRows(Configs::Description(), {{.Id = 100, .Name = "一百号", .ItemId = ToInt(EItemType::Diamond), .Quality = 4},
                                     {.Id = 191, .Name = "一九一号", .ItemId = ToInt(EItemType::Coin), .Quality = 2}});
    // An entry holds an id, a rate and perhaps a count. Of these five, 99 is below one hundred,
    // 190 lacks a description and 101 brings no rate; 100 and 191 remain, in the order of the
    // table.
    AddRows(Configs::ItemConfig(),
            {{.Id = kBox, .ProbalityShow = {{99, 50}, {100, 2.5f}, {191, 40, 3}, {190, 7.5f}, {101}}}});
    const auto rows = RecruitProbabilityView::RefreshDataList(kBox);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].showTextName, "一百号");
    EXPECT_FLOAT_EQ(rows[0].rate, 2.5f);
    // The entry for 100 has no third value, and its count reads as 0.
    EXPECT_EQ(rows[0].itemNum, 0);
    EXPECT_EQ(rows[0].quality, 4);
    EXPECT_EQ(rows[1].itemId, ToInt(EItemType::Coin));
    EXPECT_EQ(rows[1].itemNum, 3);
    // A box unknown to the item table gives an empty list instead of failing.
    EXPECT_TRUE(RecruitProbabilityView::RefreshDataList(kBox + 1).empty());
}

class GunDrawsTest : public ClientTest {
protected:
    // The purse is chosen for the tests below: 3 tickets pay for single draws but not for ten, and
    // 1000 diamonds pay for ten draws exactly once.
    void SetUp() override {
        EnterLobby([](standin::Player& player) {
            player.Item(ToInt(EItemType::Diamond)).set_num(1000);
            player.Item(kEliteTicket).set_num(3);
        });
        // The pages arrive after the lobby has opened, and a jump made before that would have no
        // page to go to.
        driver.WaitUntil("the draw pages", [] { return !LobbyShopManager::Instance().GetGunDrawList().empty(); });
    }

    // Goes by the ticket's source instead of opening the window directly, so the jump itself has
    // to choose the elite page.
    Ref<GunDrawView> OpenFromTicket() {
        ViewHelper::jumpTo(kEliteTicketSource);
        driver.WaitFor(WindowModel::GunDrawView);
        return UIManager::GetWindow<GunDrawView>(WindowModel::GunDrawView);
    }

    static int Tickets() { return LobbyPlayerDataManager::Instance().GetItemOwnNums(kEliteTicket); }
    /// Whether the reward window names a gun of the elite page.
    static bool RewardsShowAnEliteGun() {
        const auto window = UIManager::GetWindow(WindowModel::CommonRewardView);
        if (!window) return false;
        // The draw is random, so any gun of the page is accepted; its name comes from the weapon
        // table.
        return std::ranges::any_of(GunDrawView::GetGunDrawWeaponIdListByPageID(kElitePage), [&window](int weapon) {
            return HoldsText(window->GetNode(), Configs::NewWeapon().At(weapon).Name);
        });
    }

    // Searches the node and then its children depth first, for a label whose whole text is equal.
    // A name inside a longer text is not found.
    static bool HoldsText(const Ref<Node>& node, const std::string& text) {
        const auto label = node->GetComponent<Text>();
        if (label && label->GetText() == text) return true;
        return std::ranges::any_of(node->Children(),
                                   [&text](const Ref<Node>& child) { return HoldsText(child, text); });
    }
};

TEST_F(GunDrawsTest, TheTicketsSourceOpensItsPageWhoseGunsComeFromTheDrawTables) {
    const auto view = OpenFromTicket();
    EXPECT_EQ(view->PageId(), kElitePage);
    const auto guns = GunDrawView::GetGunDrawWeaponIdListByPageID(kElitePage);
    EXPECT_THAT(guns, testing::UnorderedElementsAre(404002, 404003, 404004, 404005, 404006, 404007, 404008));
    // The random strip draws from the same guns as the page's list, and the order is left open.
    EXPECT_THAT(GunDrawView::GetRandomWeaponIdList(kElitePage), testing::UnorderedElementsAreArray(guns));
    // The idle strip shows only the qualities that a page names: naming none shows no gun.
    EXPECT_THAT(GunDrawView::GetShowWeaponIdList(kElitePage, {}), testing::IsEmpty());
    EXPECT_TRUE(driver.Shows("再抽10次必得稀有武器"));
}

TEST_F(GunDrawsTest, ADrawSpendsATicketSpinsAndShowsTheGunAfterFourSeconds) {
    const auto view = OpenFromTicket();
    driver.Tap("btnOne");
    // The window counts as drawing right after the tap, with no time passed, which is what shuts
    // out the next tap.
    EXPECT_TRUE(view->IsDrawing());
    // A second draw tapped during the spin must do nothing. The checks below would show it: one
    // ticket is spent, 3 - 1 = 2, and the count to the rare gun falls only from 10 to 9.
    driver.Tap("btnTen");
    EXPECT_TRUE(driver.Shows("抽取中"));
    driver.Advance(3);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView));
    EXPECT_EQ(Tickets(), 2);
    // The rewards are still closed at 3 seconds and open by 3.6; the drawing state ends by 4.1,
    // after they are shown.
    driver.Advance(0.6f);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::CommonRewardView));
    EXPECT_TRUE(RewardsShowAnEliteGun());
    driver.Advance(0.5f);
    EXPECT_FALSE(view->IsDrawing());
    EXPECT_TRUE(driver.Shows("再抽9次必得稀有武器"));
}

TEST_F(GunDrawsTest, ClosingTheWindowMidSpinStillShowsTheRewards) {
    OpenFromTicket();
    driver.Tap("btnOne");
    // Two seconds lie inside the spin, so the rewards are still waiting when the window closes.
    // They must then come from something that does not depend on the window staying open.
    driver.Advance(2);
    UIManager::CloseWindow(WindowModel::GunDrawView);
    driver.Advance(0.2f);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::CommonRewardView));
}

TEST_F(GunDrawsTest, SkippingTheSpinShowsTheRewardsAtOnceAndTenDrawsWithoutTicketsPayTheCurrency) {
    const auto view = OpenFromTicket();
    driver.Tap("skipAnimToggle");
    driver.Tap("btnTen");
    EXPECT_FALSE(view->IsDrawing());
    driver.Advance(0.3f);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::CommonRewardView));
    // Three tickets do not cover ten draws, so none is used and the whole price is paid in
    // diamonds: 10 x 100 = 1000, which leaves 0.
    EXPECT_EQ(Tickets(), 3);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::Diamond)), 0);
}

TEST_F(GunDrawsTest, TheRatesWindowListsThePoolAndPricesTenDrawsFromItsArgumentsAfterAShortPurchase) {
    OpenFromTicket();
    driver.Tap("btnInfo");
    driver.WaitFor(WindowModel::RecruitProbabilityView);
    EXPECT_TRUE(driver.Shows("11.14%"));
    // The name and the rate both take the colour of the row's quality.
    const Ref<Node> row = drive::FindTargets("ShopBuyChipBoxViewItem").front();
    // A tag such as <color=#FFC94A> is 15 characters long: 8 up to the hash sign, 6 digits and the
    // closing bracket.
    const std::string colour = row->Find("textRate")->GetComponent<Text>()->GetText().substr(0, 15);
    EXPECT_THAT(colour, testing::StartsWith("<color=#"));
    EXPECT_THAT(row->Find("textName")->GetComponent<Text>()->GetText(), testing::StartsWith(colour));
    // Ten draws for the player's 1000 diamonds, which closes the window; then ten more that the player cannot pay.
    driver.Tap("btnTen");
    driver.WaitForClosed(WindowModel::RecruitProbabilityView);
    // The rewards of the ten draws lie on top and have to go before the rates window is used
    // again.
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    const Args args{351001, ToInt(EItemType::Diamond), 100, kEliteTicket, std::string("概率详情")};
    driver.Open(WindowModel::RecruitProbabilityView, args);
    // The diamonds are spent, so this purchase fails; opening the window again with the same
    // arguments must still start from the single price.
    driver.Tap("btnTen");
    driver.Open(WindowModel::RecruitProbabilityView, args);
    EXPECT_TRUE(driver.Shows("1000"));
    // Ten draws cost 10 x 100 = 1000. A total written back over the single price would be
    // multiplied again and show 10000.
    EXPECT_FALSE(driver.Shows("10000"));
}

TEST_F(GunDrawsTest, AGoodsStillPastItsEndAfterTheReloadIsNotReloadedOnEveryRoundTrip) {
    auto goods = *LobbyShopManager::Instance().GetAllGoodsByShopIndex(kElitePage, false);
    // Changed in a copy of the page, which is written to the store both before the window opens
    // and after every reply.
    goods.front().set_endtime(ServerManager::ServerTime() - 10);
    int reloads = 0;
    // Heard before the window's own handler: every reply still brings the expired goods, as a skewed clock would.
    const Event<>::Handler keepExpired([&reloads, &goods] {
        ++reloads;
        LobbyShopManager::Instance().UpdateShopIndexShopDatas(kElitePage, goods);
    });
    // Added before the window exists, so it runs ahead of the window's handler and the window
    // finds expired goods each time.
    EventDispatcher::Add(kOnGetShopGoodsListRsp, keepExpired);
    LobbyShopManager::Instance().UpdateShopIndexShopDatas(kElitePage, goods);
    const auto view = OpenFromTicket();
    driver.Advance(3);
    // The handler refers to locals of this test and must be gone before they are, or the next
    // reply would reach dead variables.
    EventDispatcher::Remove(kOnGetShopGoodsListRsp, keepExpired);
    // One reload is allowed for an expired goods. If the unchanged end time led to another, the
    // three seconds would count many.
    EXPECT_EQ(reloads, 1);
    // The remaining time stops at zero and does not turn negative for an end that has passed.
    EXPECT_EQ(view->Get<Text>("Win/rectTimeBox/timeText")->GetText(), "剩余时间:0时0分");
}

}  // namespace
}  // namespace wk
