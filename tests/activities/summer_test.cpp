#include <gmock/gmock.h>

#include "activities/summer/summer_exchange_view.h"
#include "activities/summer/summer_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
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

}  // namespace
}  // namespace wk
