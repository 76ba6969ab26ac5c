/*
 * Plays the daily recharge window through its interface and compares what it shows with the
 * activity manager, the red dot counts and the requests that reach the server double. The tests
 * first load the activity list, through Refetch or by opening the window, because tabs, dots and
 * goods are computed from it. Two ways of changing the data follow: new rows in the activity table
 * with another fetch, or goods rewritten in the shop store and announced by an event. Managers,
 * tables and store are process-wide singletons, so the window and the checks read the same state.
 */
#include <gmock/gmock.h>

#include "activities/framework/activity_enum.h"
#include "activities/framework/sys_activity_item_info.h"
#include "commerce/recharge/daily_recharge_act_mgr.h"
#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "tests/commerce/shop_fixture.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// The two shops of the daily recharge, each with a free goods, and the progress task of days with a payment.
constexpr int kTodayShop = 616101;
constexpr int kPackShop = 616102;
constexpr int kDaysTask = 616103;
constexpr int kFreeCoins = 20;

// Adds readers of the manager's tabs and dots to the shop fixture, and two ways to load the
// activity: by request alone or through the window.
class DailyRechargeTest : public ShopLobbyTest {
protected:
    static DailyRechargeActMgr& Daily() { return DailyRechargeActMgr::Instance(); }
    static int FreeDot(int tab) { return RedDotManager::getRedDotCount(DailyRechargeActMgr::FreeGoodsRedDotId(tab)); }
    // Keeps the manager's order, so that a comparison with ElementsAre also checks how the tabs
    // are sorted.
    static std::vector<int> TabIds() {
        std::vector<int> ids;
        for (const auto* tab : Daily().GetAllTabActInfo()) ids.push_back(tab->ActivityID());
        return ids;
    }
    void Refetch() {
        bool done = false;
        // The flag is a parameter and not a capture: the closure is a temporary that dies at the
        // end of this statement, while the coroutine frame keeps its parameters across the
        // co_await. The referenced local stays alive because the wait below holds the function
        // until it is set.
        [](bool& flag) -> Task<> {
            co_await Daily().ReqGetDailyRechargeActivityInfoAsync();
            flag = true;
        }(done);
        driver.WaitUntil("the daily recharge", [&done] { return done; });
    }
    // Returns only once the free goods is drawn, so that a test can tap or edit goods straight
    // afterwards.
    void OpenWindow() {
        driver.Open(WindowModel::DailyRechargeActView);
        driver.WaitForText("免费领取");
    }
};

TEST_F(DailyRechargeTest, TheFreeGoodsIsTakenOnceADayAndItsTabsDotGoesOut) {
    Refetch();
    EXPECT_THAT(TabIds(), testing::ElementsAre(kTodayShop, kPackShop));
    EXPECT_EQ(FreeDot(kTodayShop), 1);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::DailyRechargeAct_FreeGoods), 2);

    OpenWindow();
    // Read before the tap, since the check is on the difference: exactly 20 more diamonds end the
    // wait below.
    const int64_t diamonds = Owned(ToInt(EItemType::Diamond));
    driver.Tap("DailyRechargeActGoodsItem/hor/btnFree");
    driver.WaitUntil("the free goods", [&] { return Owned(ToInt(EItemType::Diamond)) == diamonds + kFreeCoins; });
    md::UserShopping sent;
    // The request is decoded as the server received it, which proves that the free goods went out
    // as one free purchase and not as a paid one.
    ASSERT_TRUE(sent.ParseFromString(Server().LastRequest(md::CMD_USER_SHOPPING)));
    EXPECT_EQ(sent.shopbuytype(), md::SHOP_BUY_TYPE_FREE);
    EXPECT_EQ(sent.count(), 1);

    // The reply asks for the activity again: the goods is sold out and the dot goes out.
    driver.WaitUntil("the sold-out goods", [this] { return driver.Shows("已售罄"); });
    // Only the tab whose goods was taken loses its dot: 1 and 1 become 0 and 1, and the sum over
    // the tabs falls from 2 to 1.
    EXPECT_EQ(FreeDot(kTodayShop), 0);
    EXPECT_EQ(FreeDot(kPackShop), 1);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::DailyRechargeAct_FreeGoods), 1);
}

TEST_F(DailyRechargeTest, TheWindowLeavesByItsBackdrop) {
    OpenWindow();
    // With no close button to find, a tap on the mask behind the window is the way out that has to
    // work.
    EXPECT_TRUE(drive::FindTargets("DailyRechargeActView/btnClose").empty());
    driver.Tap("DailyRechargeActView/mask");
    EXPECT_FALSE(driver.IsOpen(WindowModel::DailyRechargeActView));
}

TEST_F(DailyRechargeTest, ThePackIsBoughtAtOnceForMoneyAndTheGoodsItGathersAreSoldOutWithIt) {
    OpenWindow();
    // The node is kept, so the last check looks at this same button after the purchase and sees it
    // switched off.
    const auto buyAll = UIManager::GetWindow(WindowModel::DailyRechargeActView)->Get("win/PurchaseAllBtn");
    ASSERT_TRUE(buyAll->ActiveSelf());
    driver.Tap("win/PurchaseAllBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    // The free goods stays; the two paid goods came with the pack.
    driver.WaitUntil("the paid goods sold out",
                     [this] { return std::ranges::count(driver.TextsIn("goodsContent"), std::string("已售罄")) == 2; });
    // The wait above ends at exactly two sold-out labels, so a free goods swept up with the pack
    // would fail both there and here.
    EXPECT_TRUE(driver.Shows("免费领取"));
    EXPECT_FALSE(buyAll->ActiveSelf()) << "the bought pack is offered no more";
}

TEST_F(DailyRechargeTest, ThePurchaseAllGlowIsDrawnAboveTheWindowAMomentAfterItShows) {
    OpenWindow();
    // The glow gets its sorting order shortly after the window appears; read at once, it could
    // still hold another value.
    driver.Advance(0.2f);
    const auto view = UIManager::GetWindow(WindowModel::DailyRechargeActView);
    const auto glow = view->Get("win/PurchaseAllBtn/bg/effectBuy")->GetComponentsInChildren<ParticleSystem>();
    // Stops the test before the index below when the effect holds no particle system.
    ASSERT_EQ(glow.size(), 1u);
    // The order is relative to the window's own: a window at 200 needs its glow at 216, wherever
    // the window lies in the stack.
    EXPECT_EQ(glow[0]->sortingOrder, view->nowSortOrder + 16);
}

TEST_F(DailyRechargeTest, ATabOrProgressTaskThatComesLaterIsCountedAndFollowed) {
    Refetch();
    // The starting count has to be 2, or the 3 further down would not prove that the later tab was
    // added.
    ASSERT_EQ(RedDotManager::getRedDotCount(RedDotID::DailyRechargeAct_FreeGoods), 2);
    const TaskPtr last = Daily().GetLastTaskData();
    ASSERT_NE(last, nullptr);

    // A third shop with a smaller id, on the free page of the second; the days' task gives way to a shorter one.
    constexpr int kLaterShop = 616100;
    constexpr int kLaterTask = 616104;
    const Configs::ActivityItem& days = Configs::Activity().At(kDaysTask);
    // Three rows change the activity: shop 616100 opens on the pack shop's goods page, 616103 is
    // given again with IsOpen 0, and 616104 opens with only the first two tasks of the days' list.
    // That list therefore needs at least two entries.
    AddRows(Configs::Activity(), {{.ID = kLaterShop,
                                   .PageName = "新品",
                                   .IsOpen = 1,
                                   .FunctionId = Configs::SYSTEM_FUNCTION_EVERYDAYLIMITEDGIFT,
                                   .ParenId = 6161,
                                   .SpecificType = 4,
                                   .ShopIdex = Configs::Activity().At(kPackShop).ShopIdex,
                                   .Duration = 7},
                                  {.ID = kDaysTask,
                                   .PageName = days.PageName,
                                   .IsOpen = 0,
                                   .FunctionId = Configs::SYSTEM_FUNCTION_EVERYDAYLIMITEDGIFT,
                                   .ParenId = 6161,
                                   .SpecificType = 1,
                                   .TaskList = days.TaskList,
                                   .Duration = 7},
                                  {.ID = kLaterTask,
                                   .PageName = "充值天数",
                                   .IsOpen = 1,
                                   .FunctionId = Configs::SYSTEM_FUNCTION_EVERYDAYLIMITEDGIFT,
                                   .ParenId = 6161,
                                   .SpecificType = 1,
                                   .TaskList = {days.TaskList[0], days.TaskList[1]},
                                   .Duration = 7}});
    Refetch();
    // The shop added last comes first, as tabs are ordered by id and not by arrival.
    EXPECT_THAT(TabIds(), testing::ElementsAre(kLaterShop, kTodayShop, kPackShop));
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::DailyRechargeAct_FreeGoods), 3) << "the new tab is summed in";
    const TaskPtr shorter = Daily().GetLastTaskData();
    ASSERT_NE(shorter, nullptr);
    // The last task is now the second entry of the shorter list; a manager still following 616103
    // would answer with the end of the longer one.
    EXPECT_EQ(shorter->TaskId(), days.TaskList[1]) << "the running progress task is followed";
}

/// The first tab's goods as the store holds them, changed by `edit`; the window redraws from them.
void ShowEditedGoods(const std::function<void(md::ShopGoods&)>& edit) {
    const int page = Configs::Activity().At(kTodayShop).ShopIdex;
    // The dereference copies the list, so the edits stay out of the store until the update below.
    // It also needs the page to be loaded, which is why callers open the window first.
    ShopGoodsList goods = *LobbyShopManager::Instance().GetAllGoodsByShopIndex(page, false);
    for (md::ShopGoods& entry : goods) edit(entry);
    LobbyShopManager::Instance().UpdateShopIndexShopDatas(page, goods);
    // Fired after the store is written, so that handlers read the edited goods and not the former
    // ones.
    EventDispatcher::Fire(kOnActivityListRefersh, EFuncType::DailyRecharge_51);
}

TEST_F(DailyRechargeTest, AGoodsWithoutALimitStaysOnSaleAndShowsNoLimit) {
    OpenWindow();
    // The edit reaches the whole page, so the free and the paid goods both lose their limit.
    ShowEditedGoods([](md::ShopGoods& goods) { goods.set_canbuyitemcount(-1); });
    driver.Advance(0.2f);
    EXPECT_FALSE(driver.Shows("已售罄"));
    // This is the text that -1 would give if it were formatted like an ordinary limit.
    EXPECT_FALSE(driver.Shows("限购-1次"));
    EXPECT_TRUE(driver.Shows("免费领取"));
    EXPECT_TRUE(driver.Shows("6元"));
}

TEST_F(DailyRechargeTest, APassedRefreshTimeIsAskedAboutOnceWhateverTheServerStillSays) {
    OpenWindow();
    const int64_t passed = ports::ServerTime() - 10;
    const auto stale = [passed](md::ShopGoods& goods) { goods.set_refreshtime(passed); };
    // Counted before the edit, so that requests sent while the window opened do not enter the
    // comparison.
    const int asked = Server().TimesHandled(md::CMD_GET_ACTIVITY_LIST_ALL);
    const std::string shown = driver.TextOf("win/remainTimeText");
    ShowEditedGoods(stale);
    EXPECT_EQ(driver.TextOf("win/remainTimeText"), shown) << "a time already past keeps the text";
    driver.WaitUntil("the request", [&] { return Server().TimesHandled(md::CMD_GET_ACTIVITY_LIST_ALL) == asked + 1; });
    driver.Advance(0.5f);
    // The same passed time once more, as a server that has not moved on would send it.
    ShowEditedGoods(stale);
    // Three seconds leave room for a repeated request; the same time value must not cause a second
    // one, or a server that keeps sending it would be asked endlessly.
    driver.Advance(3);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_ACTIVITY_LIST_ALL), asked + 1);
}

TEST_F(DailyRechargeTest, TheRefreshCountdownKeepsRealTimeWhileGameTimeStands) {
    OpenWindow();
    // Two seconds ahead, so that the four seconds below surely pass it.
    const int64_t soon = ports::ServerTime() + 2;
    ShowEditedGoods([soon](md::ShopGoods& goods) { goods.set_refreshtime(soon); });
    const int asked = Server().TimesHandled(md::CMD_GET_ACTIVITY_LIST_ALL);
    // A scale of 0 stops game time while server time goes on. A countdown fed by scaled time would
    // never reach its end here, and the request would not be sent.
    Time::SetTimeScale(0);
    driver.Advance(4);
    // The scale is global and would hold up whatever runs next, so it is put back before the
    // check.
    Time::SetTimeScale(1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_ACTIVITY_LIST_ALL), asked + 1) << "the refresh time passed";
}

}  // namespace
}  // namespace wk
