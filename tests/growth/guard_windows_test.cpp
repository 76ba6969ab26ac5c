#include <gmock/gmock.h>

#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "growth/guards/lobby_guard_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/map.h"
#include "standin/features/guards.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"

namespace wk {
namespace {

constexpr int kHound = 90300101;
constexpr int kFrostFang = 90300201;
constexpr int kHoundCollar = 90400101;
constexpr int kStarStone = 90700001;

class GuardWindowsTest : public LobbyTest {
protected:
    static LobbyGuardManager& Guards() { return LobbyGuardManager::Instance(); }
    static bool Shown(std::string_view target) { return !drive::FindTargets(target).empty(); }
    void SetCount(int item, int count) {
        Server().EditPlayer([=](standin::Player& player) { player.Item(item).set_num(count); });
        driver.Advance(0.2f);
    }
    int Count(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }
    void OpenGuards() {
        driver.Open(WindowModel::GuardView);
        driver.WaitForText("哨犬阿铁");
        driver.Advance(0.3f);
    }
    static Cost RegularCost(int id, int stars) {
        const auto& cost = Guards().StarRow(id, stars)->StarLevelUpConsume[0];
        return {cost[0], cost[1]};
    }
};

TEST_F(GuardWindowsTest, CollarsUnlockAGuardThatIsThenSentOnDuty) {
    const auto& obtain = Configs::GuardConfig().At(kFrostFang).ObtainType;
    SetCount(obtain[1], obtain[2] - 1);
    OpenGuards();
    driver.Tap("霜牙");
    EXPECT_TRUE(Shown("btnItemBuyGray"));
    EXPECT_THAT(driver.TextOf("textOwnAttriDesc"), testing::HasSubstr("(满星)"));
    SetCount(obtain[1], obtain[2]);
    ASSERT_TRUE(Shown("btnItemBuy"));
    driver.Tap("btnItemBuy");
    driver.WaitFor(WindowModel::GuardUnlockSuccessView);
    EXPECT_TRUE(Guards().CheckIsUnlocked(kFrostFang));
    EXPECT_EQ(Count(obtain[1]), 0);
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::GuardUnlockSuccessView);
    EXPECT_THAT(driver.TextOf("textOwnAttriDesc"), testing::Not(testing::HasSubstr("(满星)")));
    driver.Tap("btnUseRole");
    driver.WaitForText("护卫出战成功");
    EXPECT_EQ(Guards().GetNowUseGuard(), kFrostFang);
    EXPECT_TRUE(Shown("rectBuyBtns/rectInUse"));
}

TEST_F(GuardWindowsTest, TheAlternativePriceRaisesAStarWhenTheCollarsAreShort) {
    const Cost regular = RegularCost(kHound, 1);
    const auto& special = Guards().StarRow(kHound, 1)->SpecialLevelUpConsume[0];
    SetCount(kHoundCollar, regular[1] - 1);
    SetCount(kStarStone, special[1] - 1);
    OpenGuards();
    driver.Tap("btnLvUp");
    driver.WaitFor(WindowModel::GuardQualityLvUpView);
    EXPECT_TRUE(Shown("btnCantLvUp"));
    driver.Tap("btnClose");
    driver.WaitForClosed(WindowModel::GuardQualityLvUpView);
    SetCount(kStarStone, special[1]);
    driver.Tap("btnLvUp");
    driver.WaitFor(WindowModel::GuardQualityLvUpView);
    EXPECT_TRUE(Shown("rectCosts/textOr"));
    ASSERT_TRUE(Shown("Win/btnLvUp"));
    driver.Tap("Win/btnLvUp");
    driver.WaitFor(WindowModel::GuardQualityLvUpSuccessView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::GuardQualityLvUpView));
    EXPECT_EQ(Guards().GetNowLv(kHound), 2);
    // The collars, short, stay; the stones pay.
    EXPECT_EQ(Count(kHoundCollar), regular[1] - 1);
    EXPECT_EQ(Count(kStarStone), 0);
}

TEST_F(GuardWindowsTest, AGuardAtItsTopStarOffersNoStarUpAndTheServerRefusesOne) {
    const int top = Configs::GuardConfig().At(kHound).Star;
    Server().EditPlayer([top](standin::Player& player) {
        md::UserGuardData& record = player.State<standin::Guards>().record;
        MapEntry(record.mutable_guarddatamap(), kHound).mutable_value()->set_level(top);
    });
    OpenGuards();
    EXPECT_TRUE(Shown("rectMaxStar"));
    EXPECT_FALSE(Shown("btnLvUp"));
    SetCount(kHoundCollar, 999);
    EXPECT_FALSE(Guards().CheckCanLvUpStar(kHound));
    driver.ExpectError("已达到最高星级");
    Guards().SendUpgradeGuardReq(kHound);
    driver.Advance(0.3f);
    EXPECT_EQ(Guards().GetNowLv(kHound), top);
    EXPECT_EQ(Count(kHoundCollar), 999);
}

}  // namespace
}  // namespace wk
