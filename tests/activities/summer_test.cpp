#include <gmock/gmock.h>

#include "activities/summer/summer_exchange_view.h"
#include "activities/summer/summer_manager.h"
#include "activities/summer/summer_shop_view.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kExchange = 5103;

class SummerTest : public LobbyTest {
protected:
    static SummerManager& Manager() { return SummerManager::Instance(); }
    void WaitForParts() {
        driver.WaitUntil("the summer parts", [] { return Manager().GetSummerActivityInfoById(kExchange) != nullptr; });
    }
};

TEST_F(SummerTest, WhileTheFunctionIsClosedItsIconStaysHiddenAndAClickSaysItHasEnded) {
    WaitForParts();
    const auto* part = Manager().GetSummerActivityInfoByType(ActivityEnum::ExchangeShop);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->ActivityID(), kExchange);
    EXPECT_FALSE(part->IsTimeEnd());
    EXPECT_EQ(Manager().CurOpenStatus(), ActivityEnum::Unknow);
    const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::Summer));
    EXPECT_TRUE(!icon || !icon->isEffective);
    Manager().OpenNowMainView();
    driver.Advance(0.1f);
    EXPECT_TRUE(driver.Shows("活动已结束"));
}

TEST_F(SummerTest, TheExchangeLocksOnlyGoodsThatNeedTenMillion) {
    WaitForParts();
    driver.Open(WindowModel::SummerExchangeView, {kExchange});
    driver.Advance(0.5f);
    const auto view = UIManager::GetWindow<SummerExchangeView>(WindowModel::SummerExchangeView);
    const auto& normal = view->LoopListDatas();
    ASSERT_FALSE(normal.empty());
    for (const auto& row : normal) EXPECT_TRUE(row.isUnlock) << "a need of 9999999 is not a lock";
    EXPECT_THAT(driver.TextOf("Win/textTime"), testing::HasSubstr("剩余时间："));
    driver.Tap("btnSpecial");
    EXPECT_TRUE(driver.Shows("积分累计10000000分解锁"));
}

TEST_F(SummerTest, TheTaskPartListsAStepOfEachChainAndAClaimPaysItsPearls) {
    constexpr int kPearl = 10700007;
    WaitForParts();
    driver.Open(WindowModel::SummerShopView, {ActivityEnum::NormalTask});
    driver.WaitForText("今日登录游戏");
    EXPECT_TRUE(driver.Shows("完成3场战斗")) << "the chain shows its first step";
    EXPECT_FALSE(driver.Shows("完成10场战斗"));
    const auto view = UIManager::GetWindow<SummerShopView>(WindowModel::SummerShopView);
    EXPECT_FALSE(view->GetNode()->Find("Win/PropItemBar")->ActiveSelf()) << "the bars belong to the shop";
    const int pearls = LobbyPlayerDataManager::Instance().GetItemOwnNums(kPearl);
    driver.Tap("task_1501211/rectTask/btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.WaitUntil("the pearls",
                     [&] { return LobbyPlayerDataManager::Instance().GetItemOwnNums(kPearl) == pearls + 5; });
}

TEST_F(SummerTest, TheShopShowsItsGoodsWithTheTwoCurrencyBars) {
    WaitForParts();
    driver.Open(WindowModel::SummerShopView, {ActivityEnum::PurchaseShop});
    driver.WaitForText("精密齿轮");
    EXPECT_TRUE(driver.Find("PropItemBar"));
    EXPECT_TRUE(driver.Find("PropItemBar2"));
    EXPECT_TRUE(driver.Shows("免费领取"));
}

}  // namespace
}  // namespace wk
