/*
 * Tests the recruit window: what a draw costs, when it asks before spending diamonds, and what its
 * pages say about pity, time limits and adverts. Most tests enter the lobby with a chosen number
 * of tickets, open the window and count the draws by the goods' bought number. Others edit the
 * client's stored goods and fire the list event, so the window redraws without a server reply. The
 * last test finds the same draws as pages of the classic shop.
 */
#include <gmock/gmock.h>

#include "commerce/draws/recruit_view.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "net/login/server_manager.h"
#include "standin/feature.h"
#include "tests/commerce/shop_fixture.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kHeroPage = 361;
constexpr int kMercenaryPage = 362;
constexpr int kHeroTicket = 10501021;
constexpr int kHeroTicketSource = 43;
constexpr int kHeroGoods = 361001;
constexpr int kHeroDrawPrice = 200;

/// The recruit window over the veteran's lobby, with as many hero tickets as a test asks for.
class RecruitTest : public ClientTest {
protected:
    // Sets the purse while entering the lobby. 5000 diamonds cover a ten-draw of 2000, so a
    // question or a missing draw is never due to a lack of diamonds.
    void Open(int tickets, Args args = {}) {
        EnterLobby([tickets](standin::Player& player) {
            player.Item(ToInt(EItemType::Diamond)).set_num(5000);
            player.Item(kHeroTicket).set_num(tickets);
        });
        // The pages come with the shop's goods; opening the window before they have arrived would
        // show nothing to draw.
        driver.WaitUntil("the recruit pages", [] { return !LobbyShopManager::Instance().GetRecruitList().empty(); });
        // The hero ticket's source leads to the hero page; another page is opened by its number.
        if (args.empty()) {
            ViewHelper::jumpTo(kHeroTicketSource);
        } else {
            UIManager::OpenWindow(WindowModel::RecruitView, std::move(args));
        }
        driver.WaitFor(WindowModel::RecruitView);
    }
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
    }
    // Counts draws, not purchases: one ten-draw raises it by 10.
    int Bought() const { return LobbyShopManager::Instance().GetGoodsData(kHeroGoods)->boughtnumber(); }
    static bool Shown(std::string_view target) { return !drive::FindTargets(target).empty(); }
};

TEST_F(RecruitTest, OneTicketPaysOneDrawAtOnceButTenDrawsAskForDiamonds) {
    Open(1);
    EXPECT_EQ(driver.TextOf("rectCostItem1/textCost"), "1");
    // One ticket does not cover ten draws, so the second button shows the full price of 10 * 200 =
    // 2000 diamonds, with the ticket not deducted.
    EXPECT_EQ(driver.TextOf("rectCostItem2/textCost"), std::to_string(10 * kHeroDrawPrice));
    driver.Tap("btnOne");
    driver.WaitUntil("one draw", [this] { return Bought() == 1; });
    EXPECT_EQ(Owned(kHeroTicket), 0);
    CloseRewards();

    driver.Tap("btnTen");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    EXPECT_TRUE(driver.Shows("确认使用2000钻石抽10次吗？"));
    // The question is still unanswered, so the count stays at the one draw paid by ticket.
    EXPECT_EQ(Bought(), 1);
}

TEST_F(RecruitTest, TenTicketsPayBothDrawsWithoutAsking) {
    Open(10);
    EXPECT_EQ(driver.TextOf("rectCostItem2/textCost"), "10");
    driver.Tap("btnTen");
    driver.WaitUntil("ten draws", [this] { return Bought() == 10; });
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonMsgPopView));
    EXPECT_EQ(Owned(kHeroTicket), 0);
}

TEST_F(RecruitTest, TheDontAskMarkOfOneDrawLeavesTheTenDrawsQuestion) {
    Open(0);
    driver.Tap("btnOne");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    EXPECT_TRUE(driver.Shows("确认使用200钻石抽1次吗？"));
    // The mark is set in the question about a single draw. The next single draw goes through
    // without asking, while the ten-draw, at ten times the price, still has to ask.
    driver.Tap("本次登录不再弹出");
    driver.Tap("确定");
    driver.WaitUntil("one draw", [this] { return Bought() == 1; });
    CloseRewards();

    driver.Tap("btnOne");
    driver.WaitUntil("a second draw without asking", [this] { return Bought() == 2; });
    CloseRewards();
    driver.Tap("btnTen");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    EXPECT_EQ(Bought(), 2);
}

TEST_F(RecruitTest, ThePityLineCountsTheDrawsLeftInTheCycle) {
    Open(0);
    // Taken by reference, since the window reads this stored list; a change to a copy would not
    // show.
    auto& goods = LobbyShopManager::Instance().data->at(kHeroPage);
    // 23 draws made and 7 to go: the current cycle ends at the 30th draw.
    goods.back().set_boughtnumber(23);
    EventDispatcher::Fire(kOnGetShopGoodsListRsp);
    EXPECT_EQ(driver.TextOf("RecruitView/desc3"), "再招募7次必得稀有英雄碎片");
    // A goods without a cycle has no line rather than a division by zero.
    goods.back().set_goodsid(999999);
    EventDispatcher::Fire(kOnGetShopGoodsListRsp);
    EXPECT_EQ(driver.TextOf("RecruitView/desc3"), "");
}

TEST_F(RecruitTest, APageSoldForATimeIsTaggedOnItsTabAndCountsDown) {
    Open(0);
    EXPECT_FALSE(Shown("commonTab/imgTag"));
    // Ends three hours from the server's time, counted in seconds. The hero page is left without
    // an end, so exactly one tab may have the tag.
    LobbyShopManager::Instance().data->at(kMercenaryPage).back().set_endtime(ServerManager::ServerTime() + 3 * 3600);
    EventDispatcher::Fire(kOnGetShopGoodsListRsp);
    const std::vector<Ref<Node>> tags = drive::FindTargets("commonTab/imgTag");
    ASSERT_EQ(tags.size(), 1U) << "only the mercenary page is timed";
    EXPECT_EQ(driver.TextOf("commonTab/imgTag"), "限时");
    EXPECT_FALSE(Shown("rectTimeBox")) << "the hero page shown is not";
    driver.Tap("佣兵招募");
    driver.Advance(0.2f);
    EXPECT_EQ(driver.TextOf("rectTimeBox/timeText"), "剩余时间:3时0分");
}

TEST_F(RecruitTest, APageWithoutAnAdvertSaysTomorrowAndItsButtonDoesNothing) {
    Open(0, {kMercenaryPage});
    EXPECT_EQ(UIManager::GetWindow<RecruitView>(WindowModel::RecruitView)->PageId(), kMercenaryPage);
    EXPECT_EQ(driver.TextOf("btnAddFree/freeText"), "明日刷新");
    driver.Tap("btnAddFree");
    // Leaves time for a reward window to open, so that its absence means something.
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));
    // Its featured mercenary opens as a preview without the unlock.
    driver.Tap("roleInfoBtn");
    driver.WaitFor(WindowModel::MercenaryLockView);
    EXPECT_FALSE(Shown("MercenaryLockView/unLockBtn"));
}

TEST_F(RecruitTest, TheClassicShopTabShowsTheRecruitAndTheGunDrawsAsPagesThatDraw) {
    // Enters the lobby without Open, because the recruit window itself must stay closed in this
    // test. The one ticket pays the draw, so no question gets in the way.
    EnterLobby([](standin::Player& player) { player.Item(kHeroTicket).set_num(1); });
    driver.WaitUntil("the recruit pages", [] { return !LobbyShopManager::Instance().GetRecruitList().empty(); });
    driver.OpenLobbyPanel(PanelModel::MainShopPanel);
    driver.WaitForText("剩余10次必得");
    // Moves the row of tabs to the left to bring the later ones within reach of a tap.
    driver.Drag("rectMenueBtns", {-600, 0});
    driver.Advance(0.5f);
    driver.Tap("招募");
    driver.Advance(0.5f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::RecruitView));
    // The path starts at the shop's page, so the button pressed is the one embedded there and not
    // one in a separate window.
    driver.Tap("page6/RecruitView/Win/Buttons/btnOne");
    driver.WaitUntil("one draw", [this] { return Bought() == 1; });
    CloseRewards();
    driver.Tap("武器");
    driver.Advance(0.5f);
    // Changing the tab must hide the recruit page as well as show the gun page, again without
    // opening a window of its own.
    EXPECT_FALSE(Shown("page6/RecruitView/Win/Buttons/btnOne"));
    EXPECT_TRUE(Shown("page7/GunDrawView/Win/Buttons/btnOne"));
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::GunDrawView));
}

}  // namespace
}  // namespace wk
