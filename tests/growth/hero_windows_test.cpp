#include <gmock/gmock.h>

#include "config/enums/default_ids.h"
#include "config/tables/global_base_config.h"
#include "growth/heroes/lobby_role_manager.h"
#include "growth/heroes/role_skill_equip_view.h"
#include "proto/map.h"
#include "standin/features/heroes.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kLan = kDefaultHeroId;
constexpr int kYan = 90100201;
constexpr int kWall = 902001;

LobbyRoleManager& Heroes() { return LobbyRoleManager::Instance(); }

/// Lan at three stars with its first skill in slot 0, Yan at two; the veteran's level opens slots 0 and 1.
class HeroWindowsTest : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby(drive::GatherHeroes);
        ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103004"});
        driver.WaitFor(PanelModel::RolePanel);
        driver.Advance(0.5f);
    }
    std::map<int, int> ServerSlots() {
        std::map<int, int> slots;
        Server().EditPlayer([&slots](standin::Player& player) {
            for (const auto& entry : standin::HeroesOf(player).equipskilllist()) slots[entry.key()] = entry.value();
        });
        return slots;
    }
    static bool Shown(std::string_view target) { return !drive::FindTargets(target).empty(); }
};

TEST_F(HeroWindowsTest, AStarUpOpensTheSuccessWindowWithTheNewLevelsChanges) {
    driver.Tap("RolePanel/btnLvUp");
    driver.WaitFor(WindowModel::RoleLvUpSuccessView);
    EXPECT_EQ(Heroes().GetHeroLevel(kLan), 4);
    EXPECT_TRUE(Shown("rectImgTitle/title0"));
    EXPECT_FALSE(Shown("rectImgTitle/title1"));
    // The fourth star adds attack only, and unlocks the guard's second step.
    EXPECT_EQ(driver.TextsIn("RoleLvUpSuccessView/rectAttri"), (std::vector<std::string>{"攻击", "+60", "+90"}));
    EXPECT_TRUE(Shown("RoleLvUpSuccessView/rectSkill"));
    EXPECT_EQ(driver.TextOf("textUnlockSkill"), "坚守·极");
    driver.Tap("RoleLvUpSuccessView/skillItem/imgIcon");
    EXPECT_TRUE(Shown("RoleLvUpSuccessView/rectSkillDesc"));
    driver.TapAt({540, 300});
    EXPECT_FALSE(Shown("RoleLvUpSuccessView/rectSkillDesc"));
    driver.Tap("确定");
    driver.WaitForClosed(WindowModel::RoleLvUpSuccessView);
}

TEST_F(HeroWindowsTest, TheUnlockTitleShowsForTheSecondArgumentAndALevelWithoutSkillHidesTheBlock) {
    driver.Open(WindowModel::RoleLvUpSuccessView, {kYan, 1});
    EXPECT_TRUE(Shown("rectImgTitle/title1"));
    EXPECT_FALSE(Shown("rectImgTitle/title0"));
    EXPECT_FALSE(Shown("RoleLvUpSuccessView/rectSkill"));
    EXPECT_EQ(driver.TextOf("RoleLvUpSuccessView/textName"), "铁卫岩");
    // Opened again while it is shown, for another hero and without a title, it draws them and the star-up title.
    driver.Open(WindowModel::RoleLvUpSuccessView, {kLan});
    EXPECT_TRUE(Shown("rectImgTitle/title0"));
    EXPECT_FALSE(Shown("rectImgTitle/title1"));
    EXPECT_EQ(driver.TextOf("RoleLvUpSuccessView/textName"), "守城人岚");
}

// A wrong id is told apart from a hero that the table lacks, which the missing row names.
TEST_F(HeroWindowsTest, AWrongIdAndAHeroWithoutARowAreLoggedApart) {
    driver.ExpectError("错误的角色Id");
    driver.Open(WindowModel::RoleLvUpSuccessView, {0});
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::RoleLvUpSuccessView);
    driver.ExpectError("table HeroConfig has no row 12345");
    driver.Open(WindowModel::RoleLvUpSuccessView, {12345});
}

constexpr std::string_view kGuardDesc = "守城人越战越稳，全体伤害提高5%。";

TEST_F(HeroWindowsTest, ASkillIsPlacedInTheSelectedSlotAndRemovedFromTheSlotThatHoldsIt) {
    driver.Tap("RolePanel/btnSkill");
    driver.WaitFor(WindowModel::RoleSkillEquipView);
    EXPECT_EQ(driver.TextOf("desc0/rectEquiped/textDesc"), kGuardDesc);
    EXPECT_EQ(driver.TextOf("slot2/textUnlockTip"), "玩家30级解锁");
    // A locked slot cannot be selected.
    driver.Tap("slot2");
    EXPECT_EQ(UIManager::GetWindow<RoleSkillEquipView>(WindowModel::RoleSkillEquipView)->SelectedSlot(), -1);

    driver.Tap("slot1");
    EXPECT_TRUE(Shown("RoleSkillEquipView/rectSkills"));
    EXPECT_FALSE(Shown("RoleSkillEquipView/rectNow"));
    driver.Tap("装备");
    driver.WaitUntil("the wall in slot 1", [this] { return ServerSlots()[1] == kWall; });
    driver.Advance(0.2f);
    // The guard sits in slot 0: removing it from slot 1's list clears slot 0.
    const std::vector<std::string> rows = driver.TextsIn("loopScrollView");
    ASSERT_GE(rows.size(), 2U);
    ASSERT_EQ(rows[1], kGuardDesc) << "the equipped guard's tag, then its description, open the list";
    driver.Tap("卸下");
    driver.WaitUntil("slot 0 emptied", [this] { return !ServerSlots().contains(0); });
    EXPECT_EQ(ServerSlots()[1], kWall);
    driver.Tap("slot1");
    EXPECT_TRUE(Shown("RoleSkillEquipView/rectNow"));
}

TEST(HeroSkillSlots, ASlotOpensAtItsLevelOfRow201) {
    const auto& levels = Configs::GlobalBaseConfig().At(201).IntArrayPara;
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(RoleSkillEquipView::SlotLevel(slot), levels[slot]);
    EXPECT_EQ(RoleSkillEquipView::SlotLevel(3), 0);
}

}  // namespace
}  // namespace wk
