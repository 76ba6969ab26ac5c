#include <gmock/gmock.h>

#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "growth/heroes/lobby_role_manager.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kLan = 90100101;
constexpr int kYan = 90100201;
/// A hero met on the task board: its button follows `GoTo` row 4.
constexpr int kScout = 90100401;
constexpr int kTaskBoardJump = 4;

class HeroPageTest : public LobbyTest {
protected:
    static LobbyRoleManager& Heroes() { return LobbyRoleManager::Instance(); }
    void OpenHeroPage() {
        ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103004"});
        driver.WaitFor(PanelModel::RolePanel);
        driver.Advance(0.5f);
    }
    static bool Shown(std::string_view target) { return !drive::FindTargets(target).empty(); }
};

TEST_F(HeroPageTest, TheHeroInUseIsStarredUpAndAnotherUnlockedAndTakenIntoUse) {
    OpenHeroPage();
    // The veteran holds Lan at one star and 48 of every fragment: enough for a star and for Yan, not for Sun.
    EXPECT_EQ(driver.TextOf("RolePanel/textName"), "守城人岚");
    EXPECT_TRUE(Shown("RolePanel/rectBuyBtns/rectInUse"));
    driver.Tap("RolePanel/btnLvUp");
    driver.WaitFor(WindowModel::RoleLvUpSuccessView);
    EXPECT_EQ(Heroes().GetHeroLevel(kLan), 2);
    driver.Tap("确定");

    driver.Tap("铁卫岩");
    EXPECT_EQ(driver.TextOf("RolePanel/textName"), "铁卫岩");
    EXPECT_TRUE(Shown("RolePanel/btnSythesis"));
    EXPECT_FALSE(Shown("RolePanel/btnLvUp"));
    driver.Tap("RolePanel/btnSythesis");
    driver.WaitFor(WindowModel::RoleLvUpSuccessView);
    ASSERT_TRUE(Heroes().IsOwn(kYan));
    EXPECT_TRUE(Shown("rectImgTitle/title1"));
    driver.Tap("确定");
    // The selection stays on Yan after the page redraws.
    EXPECT_EQ(driver.TextOf("RolePanel/textName"), "铁卫岩");
    driver.Tap("RolePanel/btnUseRole");
    driver.Advance(0.5f);
    EXPECT_EQ(Heroes().GetCurUseRoleId(), kYan);
    EXPECT_TRUE(Shown("RolePanel/rectBuyBtns/rectInUse"));
}

TEST_F(HeroPageTest, AFragmentGainedUnderAnotherTabLeavesThatTabsCurrencies) {
    OpenHeroPage();
    driver.Tap("btnLevel");
    driver.Advance(0.5f);
    const int fragment = Configs::HeroConfig().At(kLan).CommonChipId;
    Server().EditPlayer([fragment](standin::Player& player) { player.Grant(fragment, 1); });
    driver.Advance(0.5f);
    EXPECT_EQ(driver.TextOf("CoinBarItem1/textNum"), "30/30");
}

TEST_F(HeroPageTest, AHeroWithoutEnoughFragmentsOffersOnlyTheGreyUnlock) {
    OpenHeroPage();
    driver.Tap("赤隼");
    EXPECT_TRUE(Shown("RolePanel/btnSythesisGray"));
    EXPECT_FALSE(Shown("RolePanel/btnSythesis"));
    EXPECT_FALSE(Shown("RolePanel/rectBuyBtns/rectInUse"));
    EXPECT_FALSE(Shown("RolePanel/btnUseRole"));
}

TEST_F(HeroPageTest, AHeroFoundElsewhereJumpsToItsOwnSourceNotTheLastHerosFragments) {
    Configs::HeroConfigItem scout = *Configs::HeroConfig().Find(kYan);
    scout.ID = kScout;
    scout.NameKey = "斥候";
    scout.Order = 4;
    scout.ObtainType = {3, kTaskBoardJump};
    AddRows(Configs::HeroConfig(), {scout});
    OpenHeroPage();
    // Lan's star cost is selected first, and stays in the page's cost pair.
    driver.Tap("斥候");
    ASSERT_TRUE(Shown("RolePanel/btnJumpBuy"));
    EXPECT_EQ(driver.TextOf("RolePanel/textJumpDesc"), "任务");
    driver.Tap("RolePanel/btnJumpBuy");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonSourceView));
    EXPECT_TRUE(driver.IsOpen(WindowModel::TaskMainView));
}

}  // namespace
}  // namespace wk
