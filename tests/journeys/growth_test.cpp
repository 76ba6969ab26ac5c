#include <gmock/gmock.h>

#include "battle/actors/map_obj.h"
#include "battle/battle_round.h"
#include "battle/data/battle_character_data.h"
#include "battle/skills/skill_id.h"
#include "tests/journeys/next_battle.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

struct BattleSight {
    BattleCharacterData record;
    int wallHp = 0;
};

class GrowthJourney : public LobbyTest {
protected:
    /// The player's record and wall in the next battle, which is left at once.
    BattleSight NextBattle() {
        return LookIntoNextBattle(driver, [] {
            return BattleSight{*BattleCharacterDataMgr::hero(), BattleRound::mainPlayerMap->wallData.maxWallHp};
        });
    }
};

TEST_F(GrowthJourney, ASkillACombatSkillAndTheFortressRaisedInTheLobbyGoIntoTheNextBattle) {
    const BattleSight before = NextBattle();
    EXPECT_EQ(before.record.GetSkillLv(SkillID::Napalm), 4);
    // The fortress's 4180, 1657 from the veteran's two activated artifacts and 205 from its collectibles.
    EXPECT_EQ(before.wallHp, 6042);

    // A lobby skill, from the skill tab.
    driver.Tap("btnSkillTree");
    driver.WaitFor(PanelModel::SkillPanel);
    driver.Tap("102");
    driver.WaitFor(WindowModel::SkillDetailView);
    driver.Tap("btnLvUp");
    driver.WaitForText("Lv.5");
    driver.Tap("btnMask");

    // A combat skill into the free slot.
    driver.Tap("btnActiveSkill");
    driver.WaitFor(WindowModel::ActiveSkillEquipView);
    driver.Tap("slot2");
    driver.WaitFor(PanelModel::ActiveSkillSelectPanel);
    driver.Tap("loopScrollView/Viewport/Content/202");
    driver.WaitForText("装备成功!");
    driver.Tap("btnReturn");

    // The fortress, whose next level brings 200 hit points and 5 more of its steel bars.
    driver.Tap("btnFort");
    driver.WaitFor(WindowModel::FortView);
    driver.Tap("btnLvUp");
    driver.WaitForText("磐石城墙 Lv.7");
    driver.Tap("closeBtn");

    const BattleSight after = NextBattle();
    EXPECT_EQ(after.record.GetSkillLv(SkillID::Napalm), 5);
    EXPECT_THAT(after.record.combatSkillList, testing::ElementsAre(SkillID::GrenadeWholesale, SkillID::GTGMissile));
    EXPECT_EQ(after.wallHp, 6247);
}

TEST_F(GrowthJourney, TheWorkshopFromTheSkillTabHandsOverItsGoodsAndOpensAnotherThatMakesCombatSkillPages) {
    driver.Tap("btnSkillTree");
    driver.WaitFor(PanelModel::SkillPanel);
    driver.Tap("btnWorkShop");
    driver.WaitFor(PanelModel::WorkShopPanel);
    driver.WaitForText("铸币工坊");

    // The veteran's mint has two slots full.
    driver.Tap("rectWork1/btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Tap("CommonRewardView/btnMask");
    driver.WaitForClosed(WindowModel::CommonRewardView);
    EXPECT_TRUE(driver.Shows("生产中"));

    // The drawing room is locked; opening it starts its first page at once.
    driver.Tap("rectWork3/btnUnlock");
    driver.WaitFor(WindowModel::WorkShopLvUpView);
    driver.Tap("WorkShopLvUpView/Win/btnSure");
    driver.WaitForClosed(WindowModel::WorkShopLvUpView);
    driver.WaitUntil("the drawing room at work", [this] { return driver.TextOf("rectWork3/textLv") == "1级"; });
    EXPECT_FALSE(driver.TextOf("rectWork3/Content/Slot1/imgTime/textTime").empty());

    // A tab takes the workshop's place.
    driver.Tap("btnLevel");
    driver.WaitFor(PanelModel::MainBattlePanel);
}

}  // namespace
}  // namespace wk
