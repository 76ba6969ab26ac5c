/*
 * Checks the three-day packs from the server's reply to the window, the red dot, the lobby icon
 * and the login pop-up. The status test feeds hand-made replies to the manager and reads its
 * answers directly, while the others open the window, or log in, and let the test server reply.
 * The manager holds the pack state that the views, the dot and the pop-up choice depend on, so
 * after a purchase or claim the tests wait for that state to change before they check it.
 */
#include <gmock/gmock.h>

#include "commerce/recharge/first_recharge_three_day_gift_bag_manager.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/tables/first_purchase_gift.h"
#include "config/tables/interstitial_pop.h"
#include "config/tables/recharge_activity.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "proto/map.h"
#include "standin/clock.h"
#include "tests/commerce/shop_fixture.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using PackStatus = FirstRechargeThreeDayGiftStatus;
using DayStatus = FirstRechargeThreeDayGiftDayStatus;

// Three packs of three days each, and the bundle of all three (the last in `Sort`).
constexpr int kFirstPack = 501;
constexpr int kSecondPack = 502;
constexpr int kThirdPack = 503;
constexpr int kBundle = 504;
// Arrives with the purchase itself, before any day is claimed.
constexpr int kSecondPackDiamonds = 300;

FirstRechargeThreeDayGiftBagManager& Packs() { return FirstRechargeThreeDayGiftBagManager::Instance(); }

// Days are numbered from 1 in the order given, so the first status belongs to day 1. An empty list
// makes a pack without days.
md::FirstPurchaseSignData Pack(bool open, bool bought, std::initializer_list<md::SIGN_STATUS> days) {
    md::FirstPurchaseSignData data;
    data.set_isopen(open);
    data.set_isunlock(bought);
    int day = 0;
    for (const md::SIGN_STATUS status : days) {
        md::DailySignItem& item = *data.add_itemlist();
        item.set_needday(++day);
        item.set_status(status);
    }
    return data;
}

md::GetUserFirstPurchaseSignDataRsp Reply(std::initializer_list<std::pair<int, md::FirstPurchaseSignData>> packs) {
    md::GetUserFirstPurchaseSignDataRsp reply;
    for (const auto& [id, data] : packs) MapPut(reply.mutable_datamap(), id, data);
    return reply;
}

// Keeps the manager's order, so comparisons check the sorting as well as which packs are listed.
std::vector<int> Listed() {
    std::vector<int> ids;
    for (const auto& pack : Packs().getPackListData()) ids.push_back(pack->getPackID());
    return ids;
}

class ThreeDayPacksTest : public ShopLobbyTest {
protected:
    Ref<Node> OpenOn(int pack) {
        driver.Open(WindowModel::FirstRechargeThreeDayGiftBagView, {pack});
        const Ref<Node> window = driver.WaitFor(WindowModel::FirstRechargeThreeDayGiftBagView);
        // The window can be open before the packs have arrived. Packs with everything claimed are
        // not listed, so this wait needs at least one unfinished pack.
        driver.WaitUntil("the packs", [] { return !Packs().getPackListData().empty(); });
        driver.Advance(0.3f);
        return window;
    }
    // Waits for the reward window before closing it, because it opens only once the reply is in;
    // the pause afterwards lets the view underneath catch up.
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
};

// Only CAN_SIGN makes a day claimable; a day that can be remedied or has an unknown status counts
// as not claimable. A pack not bought is NoBuy even if a day is marked claimable, and a bought
// pack with no day left to claim, or without days, is AllGet and drops out of the list.
TEST_F(ThreeDayPacksTest, APacksStatusFollowsItsPurchaseAndTheDaysTheServerMarks) {
    constexpr auto kCan = md::SIGN_STATUS_CAN_SIGN;
    constexpr auto kDone = md::SIGN_STATUS_ALREADY_SIGN;
    constexpr auto kNot = md::SIGN_STATUS_NOT_ALLOW;
    Packs().Apply(Reply({{kFirstPack, Pack(true, false, {kCan, kNot, kNot})},
                         {kSecondPack, Pack(true, true, {kDone, md::SIGN_STATUS_CAN_REMEDY, md::SIGN_STATUS_UNKNOW})},
                         {kThirdPack, Pack(true, true, {kDone, kDone, kDone})},
                         {kBundle, Pack(true, true, {})}}));
    EXPECT_EQ(Packs().getPackData(kFirstPack)->GetPackStatus(), PackStatus::NoBuy) << "not bought, whatever its days";
    // Used only up to the next Apply, which can drop packs.
    const auto* second = Packs().getPackData(kSecondPack);
    EXPECT_EQ(second->GetPackStatus(), PackStatus::NoCanGet);
    std::vector<DayStatus> days;
    for (const auto& day : second->GetDayDataList()) days.push_back(day.GetStatus());
    EXPECT_THAT(days, testing::ElementsAre(DayStatus::AlreadyGet, DayStatus::NoCanGet, DayStatus::NoCanGet));
    EXPECT_EQ(Packs().getPackData(kThirdPack)->GetPackStatus(), PackStatus::AllGet);
    EXPECT_EQ(Packs().getPackData(kBundle)->GetPackStatus(), PackStatus::AllGet) << "bought without days";
    EXPECT_THAT(Listed(), testing::ElementsAre(kFirstPack, kSecondPack));
    // The pack waiting for its next day keeps the icon, but neither pops nor lights the dot.
    EXPECT_TRUE(Packs().isEffective());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::firstRechargeBtn), 0);
    // No pack is claimable here, so the choice falls to an unbought one. Pack 502 is bought and
    // waiting, which gives the player nothing to do.
    EXPECT_EQ(Packs().ShouldCurPopPackID(), kFirstPack);

    // A pack left out of a later reply is forgotten; a closed pack not bought may still be the one a pop-up names.
    Packs().Apply(Reply({{kSecondPack, Pack(true, true, {kDone, kCan, kNot})}, {kBundle, Pack(false, false, {})}}));
    EXPECT_EQ(Packs().getPackData(kFirstPack), nullptr);
    EXPECT_EQ(Packs().ShouldCurPopPackID(), kSecondPack) << "a claimable pack comes first";
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::firstRechargeBtn), 1);
    // Day 2 of pack 502 is now claimed and day 3 is not open yet, so nothing is claimable and the
    // unbought bundle is named although it is closed.
    Packs().Apply(Reply({{kSecondPack, Pack(true, true, {kDone, kDone, kNot})}, {kBundle, Pack(false, false, {})}}));
    EXPECT_EQ(Packs().ShouldCurPopPackID(), kBundle);
    EXPECT_FALSE(Packs().Apply(Reply({}))) << "a reply without packs";
    EXPECT_EQ(Packs().ShouldCurPopPackID(), kBundle) << "a reply without packs forgets none";
    Packs().Apply(Reply({{kSecondPack, Pack(true, true, {kDone, kDone, kDone})}}));
    // With one finished pack left there is nothing to claim or to buy; -1 stands for no pack, and
    // the lobby icon goes as well.
    EXPECT_EQ(Packs().ShouldCurPopPackID(), -1);
    EXPECT_FALSE(Packs().isEffective());
    EXPECT_FALSE(LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::FirstPurchaseSign))->isEffective);
}

// Buying makes day 1 claimable at once and lights the dot. Claiming it puts the dot out and leaves
// the pack waiting, until midnight opens day 2 without the window being opened again.
TEST_F(ThreeDayPacksTest, ABoughtPackPaysADayADayAndTheNextDayOnlyTheDayAfter) {
    OpenOn(kSecondPack);
    const int64_t diamonds = Owned(ToInt(EItemType::Diamond));
    driver.Tap("rectBuyBtns/btnBuy");
    CloseRewards();
    driver.WaitUntil("the bought pack", [] { return Packs().getPackData(kSecondPack)->IsBuy(); });
    EXPECT_EQ(Owned(ToInt(EItemType::Diamond)), diamonds + kSecondPackDiamonds);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::firstRechargeBtn), 1);
    EXPECT_TRUE(driver.Shows("已购买，每天登录领取一份奖励"));

    driver.Tap("day1/btnClick");
    CloseRewards();
    driver.WaitUntil("the claimed day",
                     [] { return Packs().getPackData(kSecondPack)->GetPackStatus() == PackStatus::NoCanGet; });
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::firstRechargeBtn), 0);

    PassMidnight();
    driver.WaitUntil("the next day", [] { return Packs().getPackData(kSecondPack)->IsCanGetReward(); });
    // The list counts from 0, so index 1 is day 2.
    EXPECT_EQ(Packs().getPackData(kSecondPack)->GetDayDataList()[1].GetStatus(), DayStatus::CanGet);
}

TEST_F(ThreeDayPacksTest, ADayClaimedAgainBeforeItsReplyCameIsNotSent) {
    OpenOn(kSecondPack);
    driver.Tap("rectBuyBtns/btnBuy");
    CloseRewards();
    driver.WaitUntil("the bought pack", [] { return Packs().getPackData(kSecondPack)->IsCanGetReward(); });
    // Injected after the purchase, so that only the claim is delayed. The one-second delay keeps
    // the first claim unanswered while the second is made.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_USER_SIGN_FIRST_PURCHASE, .seconds = 1});
    // Calls the manager directly, so it is the manager that has to drop the repeated claim and not
    // a disabled button.
    for (int tap = 0; tap < 2; ++tap) Packs().UserSignFirstPurchase(kSecondPack, 1);
    CloseRewards();
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SIGN_FIRST_PURCHASE), 1);
}

TEST_F(ThreeDayPacksTest, TheBundleIsOneOrderThatBuysEveryPack) {
    const Ref<Node> window = OpenOn(kBundle);
    EXPECT_FALSE(window->Get("win/center/rectBuyBtns/btnBuy")->ActiveInHierarchy())
        << "the bundle is sold through the buy-all button";
    driver.Tap("rectBuyBtns/btnBuyAll");
    CloseRewards();
    // One reply covers the whole bundle, so waiting for the first pack is enough before the other
    // two are read.
    driver.WaitUntil("the packs bought", [] { return Packs().getPackData(kFirstPack)->IsBuy(); });
    for (const int pack : {kFirstPack, kSecondPack, kThirdPack})
        EXPECT_EQ(Packs().getPackData(pack)->GetPackStatus(), PackStatus::CanGet) << pack;
}

TEST_F(ThreeDayPacksTest, APacksPictureTakesTheSizeOfItsOwnArt) {
    auto row = Configs::FirstPurchaseGift().At(kFirstPack);
    row.Pic = "FirstRechargeTDGB/name_blue";
    // A named object, so the swapped row stays in place until the test ends; it must exist before
    // the window opens and loads the picture.
    const SwappedRows picture(Configs::FirstPurchaseGift(), {row});
    const Ref<Node> window = OpenOn(kFirstPack);
    const Ref<Image> icon = window->Get<Image>("win/center/rectMask/imgIcon");
    ASSERT_TRUE(icon->GetSprite());
    EXPECT_EQ(icon->GetNode()->Get<RectTransform>()->Size(), icon->GetSprite()->Size());
    EXPECT_NE(icon->GetSprite()->Size(), Vec2(360, 360)) << "the art differs from the template's size";
}

TEST_F(ThreeDayPacksTest, APackWithoutAKnownRechargeRowFailsItsPaymentWithoutAnOrder) {
    const auto& row = Configs::FirstPurchaseGift().At(kFirstPack);
    // A copy, so that the table's own row is not changed in place; only the recharge id differs,
    // and 999 has no recharge row.
    Configs::FirstPurchaseGiftItem unknown = row;
    unknown.Consume = {{2, 999}};
    AddRows(Configs::FirstPurchaseGift(), {unknown});
    bool fetched = false;
    // The packs were loaded with the old row, so they are fetched again to pick up the changed
    // one. The wait below ends only on a successful reply.
    Packs().GetUserFirstPurchaseSignData([&fetched](bool ok) { fetched = ok; });
    driver.WaitUntil("the packs again", [&fetched] { return fetched; });
    driver.ExpectError("不存在的充值ID");
    OpenOn(kFirstPack);
    // Taken before the tap; an equal count afterwards shows that the payment failed before any
    // order reached the server. The unknown recharge is looked up as -1, which is the id the
    // expected error names.
    const int orders = Server().TimesHandled(md::CMD_CREATE_PURCHASE_ORDER);
    driver.ExpectError("RechargeActivity 配置表缺少配置：-1");
    driver.Tap("rectBuyBtns/btnBuy");
    driver.WaitForText("支付失败");
    EXPECT_EQ(Server().TimesHandled(md::CMD_CREATE_PURCHASE_ORDER), orders);
}

// Built on ClientTest because it has to prepare the player before logging in by itself, while the
// other tests start in the lobby.
TEST_F(ClientTest, ThePacksOfferThemselvesAtLoginOnTheFirstClaimableOrUnboughtPack) {
    Server().EditPlayer(drive::MakeVeteran);
    driver.Login();
    driver.WaitForLoginPopUps("the packs' pop-up",
                              [] { return UIManager::IsOpen(WindowModel::FirstRechargeThreeDayGiftBagView); },
                              {WindowModel::FirstRechargeThreeDayGiftBagView});
    driver.Advance(0.5f);
    EXPECT_TRUE(Packs().getPackData(kFirstPack)->getSelectStatus()) << "the lowest pack not bought";
    driver.Tap("win/center/Close");
    driver.WaitForClosed(WindowModel::FirstRechargeThreeDayGiftBagView);
    // Other login pop-ups may still follow in the pipeline, so they are closed before checking
    // that it has stopped.
    driver.CloseLobbyPopUps();
    EXPECT_FALSE(PopPipelineSystem::Instance().IsRunning()) << "closing the window ends its pop-up";
}

}  // namespace
}  // namespace wk
