#include <gmock/gmock.h>

#include "activities/framework/act_task_item.h"
#include "activities/framework/lobby_acticity_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/enums/task_behavior.h"
#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "net/platform/data_dot_manager.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
// Activity ids. The carnival's and the chain's dots are named by these ids, such as
// activityView_110101, but the limited shop's is named by its shop index, activityView_1601.
constexpr int kDailyCarnival = 110101;
constexpr int kChain = 110102;
constexpr int kLimitedShop = 110103;
constexpr int kWeekendShop = 110104;

// Writes through the const row of the loaded table, so it must run before EnterLobby, or be
// followed by GetActivityListReq, for the window to show the change.
void SetOpen(int activityId, bool open) {
    const_cast<Configs::ActivityItem&>(Configs::Activity().At(activityId)).IsOpen = open ? 1 : 0;
}

TEST(ActTaskItem, WritesTheLimitByItsPeriod) {
    // The count shown is what was bought, limit less left: 5 with 2 left reads 3/5. The first
    // refresh number picks the wording and the second the number of periods, so {2, 2} reads as
    // every 2 weeks. A list of one number takes the plain wording, as kind 0 does: {1} with 3 and
    // 0 reads 3/3.
    const struct {
        std::vector<int> refresh;
        int limit, left;
        std::string text;
    } cases[] = {
        {{1, 1}, 5, 2, "每日限购3/5次"},
        {{2, 2}, 5, 2, "每2周限购3/5次"},
        {{3, 1}, 4, 4, "每月限购0/4次"},
        {{4, 30}, 5, 2, ""},
        {{0, 1}, 3, 1, "限购:2/3"},
        {{1}, 3, 0, "限购:3/3"},
        {{1, 1}, 0, -1, ""},
        {{9, 1}, 5, 2, ""},
    };
    // One row serves every case, so the text must depend on the goods passed in and on nothing
    // kept from the case before.
    ActTaskItem row;
    for (const auto& [refresh, limit, left, text] : cases) {
        md::ShopGoods goods;
        goods.mutable_refreshtype()->Assign(refresh.begin(), refresh.end());
        goods.set_limititemamount(limit);
        goods.set_canbuyitemcount(left);
        EXPECT_EQ(row.GetLimitStr(goods), text) << refresh[0] << " " << limit;
    }
}

// Leaves entering the lobby to each test, because several must change a table or the player first.
class ActivityViewTest : public ClientTest {
protected:
    // Goes in by the lobby icon, so the lobby must be entered and at least one activity running.
    // The half second after the window is up lets its page be filled.
    void Open() {
        driver.Tap("iconActivity");
        driver.WaitFor(WindowModel::ActivityView);
        driver.Advance(0.5f);
    }
    bool Visible(std::string_view target) const { return !drive::FindTargets(target).empty(); }
    int64_t Diamonds() const { return ports::ItemCount(kDiamond); }
};

TEST_F(ActivityViewTest, TheIconOpensTheWindowWhereATaskIsClaimedAndGoodsAreBoughtUpToTheirLimit) {
    EnterLobby();
    Open();
    // Other tabs may stand beside these three, since the weekend shop is not closed here.
    EXPECT_THAT(driver.TextsIn("menueScrollView"), testing::IsSupersetOf({"每日狂欢", "连战挑战", "限时商店"}));
    driver.Tap("task_1101001/btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    EXPECT_TRUE(Visible("task_1101001/rectFinished"));
    // The claimed task was what lit this dot: it stands at 1 on entry in the next test and falls
    // to 0 with the claim.
    EXPECT_EQ(RedDotManager::getRedDotCount("activityView_110101"), 0);

    driver.Tap("限时商店");
    driver.Advance(0.3f);
    const int64_t before = Diamonds();
    for (int bought = 1; bought <= 2; ++bought) {
        driver.Tap("shop_16010001/btnBuy");
        driver.Advance(0.5f);
        // Closed whenever it is up, so that the second purchase starts from the same screen as the
        // first.
        if (UIManager::IsOpen(WindowModel::CommonRewardView)) UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
        // Each purchase costs 45 diamonds: the balance is 45 lower after the first and 90 lower
        // after the second, which reaches the limit.
        EXPECT_EQ(Diamonds(), before - 45 * bought);
    }
    EXPECT_TRUE(Visible("shop_16010001/imgSoldOut"));
    EXPECT_FALSE(Visible("shop_16010001/btnBuy"));
}

TEST_F(ActivityViewTest, APageOfTasksOnlyIsDrawnAtOnceAndAShiftedTabFollowsItsNewActivitysDot) {
    // With both shops closed before the lobby is entered, the tabs are known exactly and can be
    // compared in order.
    SetOpen(kLimitedShop, false);
    SetOpen(kWeekendShop, false);
    EnterLobby();
    Open();
    EXPECT_THAT(driver.TextsIn("menueScrollView"), testing::ElementsAre("每日狂欢", "连战挑战"));
    ASSERT_EQ(RedDotManager::getRedDotCount("activityView_110101"), 1);
    ASSERT_EQ(RedDotManager::getRedDotCount("activityView_110102"), 0);
    EXPECT_EQ(drive::FindTargets("menueScrollView/RedDotItem").size(), 1u);

    // The first tab now shows the chain, which has nothing to claim.
    SetOpen(kDailyCarnival, false);
    // The list is requested while the window stays open, so the tabs shift under it instead of
    // being built by a new opening.
    LobbyActicityManager::Instance().GetActivityListReq();
    driver.Advance(0.5f);
    EXPECT_THAT(driver.TextsIn("menueScrollView"), testing::ElementsAre("连战挑战"));
    // The carnival's task was never claimed here, so a tab still bound to the old activity could
    // go on showing its dot.
    EXPECT_TRUE(drive::FindTargets("menueScrollView/RedDotItem").empty());
}

// The carnival's tasks are the day's: a claim lit before midnight goes out after it rather than be refused.
TEST_F(ActivityViewTest, ADailyClaimLitBeforeMidnightGoesOutAfterIt) {
    EnterLobby(
        [](standin::Player& player) { player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 100}); });
    // The battles published while the player was prepared have already lit the claim of
    // task_1101002 when the window opens.
    Open();
    ASSERT_TRUE(Visible("task_1101002/btnGet"));
    standin::Clock& clock = Server().GetClock();
    // Puts the server's clock a minute into the next day. The window is neither closed nor opened
    // again, so it has to notice the new day by itself within the driver's 20 seconds.
    clock.Set(clock.NextMidnight() + 60);
    driver.Advance(20);
    EXPECT_TRUE(driver.IsOpen(WindowModel::ActivityView));
    EXPECT_FALSE(Visible("task_1101002/btnGet"));
}

TEST_F(ActivityViewTest, GoodsWithoutAPriceHaveNoButtonAndGoodsWithoutARowAreLeftOut) {
    // Shop index 1601 puts the row on the limited shop's page. It is given no MultiplePrice, which
    // leaves all three kinds of button without a price to offer.
    AddRows(Configs::ShopConfig(), {{.GoodsId = 16019001,
                                     .ShopIndex = 1601,
                                     .ItemID = ToInt(EItemType::Power),
                                     .ItemName = "无价之宝",
                                     .ItemCount = 1,
                                     .IsShow = 1}});
    EnterLobby();
    Open();
    driver.Tap("限时商店");
    driver.Advance(0.3f);
    // Shows that the row was drawn, so the missing buttons below are not merely a missing row.
    EXPECT_TRUE(driver.Shows("无价之宝"));
    for (const char* button : {"shop_16019001/btnBuy", "shop_16019001/btnAdFree", "shop_16019001/btnFree"}) {
        EXPECT_FALSE(Visible(button)) << button;
    }
}

TEST_F(ActivityViewTest, AnAdvertGoodsReportsItsButtonOnceWithItsPageAndAdvert) {
    // Carried in the last field of the price and expected back as the AdvertiseId of the report.
    constexpr int kAdvert = 7;
    AddRows(Configs::ShopConfig(), {{.GoodsId = 16019002,
                                     .ShopIndex = 1601,
                                     .PageName = "限时商店",
                                     .ItemID = ToInt(EItemType::Power),
                                     .ItemName = "看广告领取",
                                     .ItemCount = 1,
                                     .IsShow = 1,
                                     .MultiplePrice = {{md::SHOP_BUY_TYPE_AD, 0, 0, 0, kAdvert}}}});
    EnterLobby();
    Open();
    // Counts only reports with this kind, page and advert, so that others in the shared list do
    // not disturb the result.
    const auto shownDots = [] {
        return std::ranges::count_if(DataDotManager::VideoDots(), [](const DataDotManager::VideoDot& dot) {
            return dot.videoHandleType == DataDotManager::kAdButtonShown && dot.param.name == "限时商店" &&
                   static_cast<int>(dot.param.AdvertiseId) == kAdvert;
        });
    };
    // Counted after the window opened but before the tab is tapped, so the one new report comes
    // from drawing the shop's page.
    const auto before = shownDots();
    driver.Tap("限时商店");
    driver.Advance(0.3f);
    ASSERT_TRUE(Visible("shop_16019002/btnAdFree"));
    EXPECT_EQ(shownDots(), before + 1);
    // Drawn again on the same tab, it is not reported again.
    EventDispatcher::Fire(kOnUserShoppingRsp, 1601);
    driver.Advance(0.3f);
    EXPECT_EQ(shownDots(), before + 1);
}

TEST_F(ActivityViewTest, WithoutARunningActivityTheIconsHideAndTheDotsGoOutWithTheAccount) {
    EnterLobby();
    ASSERT_TRUE(LobbyIconListManager::Instance().getIconData(Configs::SYSTEM_FUNCTION_ACTIVITY)->isEffective);
    ASSERT_EQ(RedDotManager::getRedDotCount("mainView_activity"), 1);
    EXPECT_EQ(LobbyActicityManager::getRedDotIDByActivityID(110201), "");
    EXPECT_EQ(LobbyActicityManager::getRedDotIDByActivityID(kLimitedShop), "activityView_1601");

    EventDispatcher::Fire(kOnBackToLogIn);
    // Checked while the activities are still open in the table, so it is the return to the login
    // that puts the dot out and not an empty list.
    EXPECT_EQ(RedDotManager::getRedDotCount("mainView_activity"), 0);

    // All four have to be closed: with only the two shops closed, the icon still opens the window
    // in the test above.
    for (const int id : {kDailyCarnival, kChain, kLimitedShop, kWeekendShop}) SetOpen(id, false);
    LobbyActicityManager::Instance().GetActivityListReq();
    driver.Advance(0.3f);
    EXPECT_FALSE(LobbyIconListManager::Instance().getIconData(Configs::SYSTEM_FUNCTION_ACTIVITY)->isEffective);
    // This icon may have no data at all, which counts as hidden, so the pointer is tested before
    // it is read.
    EXPECT_FALSE(LobbyIconListManager::Instance().getIconData(Configs::SYSTEM_FUNCTION_TIMEACTIVITY) &&
                 LobbyIconListManager::Instance().getIconData(Configs::SYSTEM_FUNCTION_TIMEACTIVITY)->isEffective);
}

}  // namespace
}  // namespace wk
