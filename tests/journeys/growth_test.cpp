#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "battle/actors/map_obj.h"
#include "battle/battle_events.h"
#include "battle/battle_round.h"
#include "battle/data/battle_character_data.h"
#include "battle/skills/skill_id.h"
#include "config/tables/guard_level_config.h"
#include "core/event.h"
#include "growth/guards/lobby_guard_manager.h"
#include "tests/journeys/next_battle.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"

namespace wk {
namespace {

struct BattleSight {
    BattleCharacterData record;
    int wallHp = 0;
    /// The combat skills that the player cast from the battle's buttons.
    std::vector<SkillID> cast;
};

constexpr float kEnergyWait = 60;
constexpr float kGlance = 0.5f;
constexpr char kOfferedSkill[] = "BattleSkillOptionsPanel/OptionalItem";
constexpr int kFrostFang = 90300201;

class GrowthJourney : public LobbyTest {
protected:
    /// The player's record and wall in the next battle, which is left at once.
    BattleSight NextBattle() {
        return LookIntoNextBattle(driver, [] {
            return BattleSight{*BattleCharacterDataMgr::hero(), BattleRound::mainPlayerMap->wallData.maxWallHp};
        });
    }

    /// The same, after the combat skill in `button` of the battle's skill column has been cast once its energy is in.
    BattleSight NextBattleCasting(const std::string& button) {
        return LookIntoNextBattle(driver, [this, &button] {
            BattleSight sight{*BattleCharacterDataMgr::hero(), BattleRound::mainPlayerMap->wallData.maxWallHp};
            EventDispatcher::Add(kOnHeroCastCombatSkill,
                                 {this, [&sight](Player&, SkillID skill) { sight.cast.push_back(skill); }});
            const std::string path = "GroupCombatSkill/" + button;
            // Until its energy is in, a tap only says that it is short.
            for (float waited = 0; sight.cast.empty(); waited += kGlance) {
                if (waited > kEnergyWait) throw std::runtime_error("the combat skill never had its energy");
                TakeOfferedSkills();
                driver.Tap(path);
                driver.Advance(kGlance);
            }
            TakeOfferedSkills();
            EventDispatcher::RemoveOwner(kOnHeroCastCombatSkill, this);
            return sight;
        });
    }

    /// The skills offered between waves hold the battle up: the first is taken.
    void TakeOfferedSkills() {
        while (!drive::FindTargets(kOfferedSkill).empty()) {
            driver.Tap(kOfferedSkill);
            driver.Advance(kGlance);
        }
    }
};

TEST_F(GrowthJourney, ASkillACombatSkillAGuardAndTheFortressFromTheLobbyGoIntoTheNextBattle) {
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
    driver.WaitForText("磐石城墙  Lv.7");
    driver.Tap("closeBtn");

    // A guard sent on duty, unlocked with the collars in the bag.
    driver.Tap("btnGuard");
    driver.WaitFor(WindowModel::GuardView);
    driver.Tap("霜牙");
    driver.Tap("btnItemBuy");
    driver.WaitFor(WindowModel::GuardUnlockSuccessView);
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::GuardUnlockSuccessView);
    driver.Tap("btnUseRole");
    driver.WaitForText("护卫出战成功");
    driver.Tap("Bot/btnClose");
    driver.WaitForClosed(WindowModel::GuardView);

    // The combat skill just equipped takes the second button.
    const BattleSight after = NextBattleCasting("Combat2");
    EXPECT_EQ(after.record.GetSkillLv(SkillID::Napalm), 5);
    EXPECT_THAT(after.record.combatSkillList, testing::ElementsAre(SkillID::GrenadeWholesale, SkillID::GTGMissile));
    EXPECT_THAT(after.cast, testing::ElementsAre(SkillID::GTGMissile));
    EXPECT_NE(before.record.guardId, kFrostFang);
    EXPECT_EQ(after.record.guardId, kFrostFang);
    // The fortress's new level, and the hit points that owning the new guard at its first stars brings.
    const auto& guardStars = LobbyGuardManager::Instance().StarRow(kFrostFang, 1)->StarLevelUpAttribute;
    EXPECT_EQ(after.wallHp, 6247 + static_cast<int>(guardStars[0][1]));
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
