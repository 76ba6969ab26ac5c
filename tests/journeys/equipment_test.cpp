#include <gmock/gmock.h>

#include "battle/data/battle_character_data.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "proto/stash/db_stash.pb.h"
#include "standin/events.h"
#include "standin/features/equipment.h"
#include "standin/features/user_setting.h"
#include "tests/journeys/next_battle.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kGlovesSlot = 6;
constexpr int kSpareGlovesChip = 306'050'003;

LobbyChipManager& Chips() { return LobbyChipManager::Instance(); }
LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

class EquipmentJourney : public ClientTest {
protected:
    /// The player's record in the next battle, which is left at once.
    BattleCharacterData NextBattle() {
        return LookIntoNextBattle(driver, [] { return *BattleCharacterDataMgr::hero(); });
    }

    static int FightValue() { return CombatEffectDetailManager::Instance().getTotalCombatEffect(1); }
};

TEST_F(EquipmentJourney, ComposedEquippedAndLevelledChipsAndEnhancedArmourStrengthenTheNextBattle) {
    EnterLobby();
    const BattleCharacterData before = NextBattle();
    const int fightBefore = FightValue();

    // Compose everything that the page offers.
    driver.Tap("btnEquip");
    driver.WaitFor(PanelModel::ChipPanel);
    driver.Tap("btnCompose");
    driver.WaitFor(WindowModel::EquipComposeView);
    driver.Tap("EquipComposeView/btnCompose");
    driver.WaitForText("合成成功!");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.CloseLobbyPopUps();
    EXPECT_TRUE(Chips().GetCanComposeList().empty());

    // Fit the unseen legendary glove chip in place of the weaker one of its kind.
    driver.Open(WindowModel::ChipDetailView, {Vec3{0}, 1, kSpareGlovesChip});
    driver.Tap("ChipDetailView/btnEquip");
    driver.WaitForText("芯片镶嵌成功!");
    driver.WaitForClosed(WindowModel::ChipDetailView);
    const auto gloves = Chips().GetEquipItemListBySlot(kGlovesSlot);
    ASSERT_TRUE(gloves);
    EXPECT_THAT(*gloves, testing::Contains(kSpareGlovesChip));

    // Level the gloves up from their tile.
    const int level = Chips().GetEquipSlotLv(kGlovesSlot);
    driver.Tap("slot6/btn");
    driver.WaitFor(WindowModel::EquipDetailView);
    driver.Tap("EquipDetailView/btnLvUp");
    driver.WaitForText("升级成功!");
    EXPECT_EQ(Chips().GetEquipSlotLv(kGlovesSlot), level + 1);
    driver.Tap("EquipDetailView/btnClose");

    // Enhance the helmet, then wash it and keep the roll.
    driver.Tap("btnWear");
    driver.WaitFor(PanelModel::ArmorPanel);
    const md::DefenceData helmet = *Armour().GetDataBySlot(1);
    driver.Tap("ArmorPanel/btnEnhance");
    driver.WaitFor(WindowModel::ArmorEnhanceView);
    driver.Tap("ArmorEnhanceView/btnEnhance");
    driver.WaitForText("强化成功");
    EXPECT_EQ(Armour().GetDataBySlot(1)->quality(), helmet.quality() + 1);
    driver.Tap("ArmorEnhanceView/btnWash");
    driver.WaitFor(WindowModel::ArmorWashingView);
    driver.Tap("ArmorWashingView/btnWash");
    driver.WaitForText("洗练成功");
    driver.Tap("ArmorWashingView/btnKeep");
    driver.WaitForText("替换成功");
    driver.Tap("ArmorWashingView/btnClose");
    driver.Tap("ArmorEnhanceView/btnClose");

    driver.WaitUntil("the fight value", [&] { return FightValue() > fightBefore; });
    const BattleCharacterData after = NextBattle();
    EXPECT_GT(after.attackVal, before.attackVal);
    EXPECT_GT(after.chipOriginalAttack, before.chipOriginalAttack);
}

/// A novice with guides on and the lobby's first guides done, who has fitted a chip but opened no box nor learnt a
/// skill.
TEST_F(EquipmentJourney, TheChipGuideWaitsForTheChipPageAndLeadsToEquippingTheFirstChip) {
    constexpr int kChipFitted = 1040;
    EnterLobby([](standin::Player& player) {
        player.Role().set_battlelevel(2);
        auto& setting = player.State<standin::UserSetting>();
        setting.isGuideOpen = true;
        setting.data = R"({"GuideSaveInfo":{"m_HadFinishParentGuideID":[20,30,40,44,45,46,80,82,100]}})";
        player.Publish(standin::Did{.behavior = kChipFitted});
        // Nothing worn yet, so the guided chip can go in.
        for (auto& loadout : *standin::StashOf(player).mutable_packagemaplist()) {
            for (auto& slot : *loadout.mutable_value()->mutable_list()) {
                for (int& chip : *slot.mutable_equipitemlist()) chip = 0;
            }
        }
        standin::MarkWornChips(player);
    });
    GuideManager& guide = GuideManager::Instance();
    driver.Advance(2);
    EXPECT_FALSE(guide.IsGuiding()) << "the lobby is not the chip page";

    driver.Tap("btnEquip");
    driver.WaitFor(PanelModel::ChipPanel);
    driver.WaitUntil("the guide to point", [&] { return guide.CurrentSubGuideID() == EGuideID::EParentGuideID_65020; });
    const auto tapGuidedNode = [&] {
        const GuideStep& step = guide.Data().CurrentSubGuide();
        ASSERT_TRUE(step && step->node);
        driver.WaitFor(WindowModel::GuideView);
        const Rect area = drive::VisibleArea(*step->node);
        driver.TapAt((area.min + area.max) / 2.0f);
    };
    tapGuidedNode();
    driver.WaitFor(WindowModel::ChipDetailView);
    driver.WaitUntil("the guide to be saved", [&] { return guide.HasFinished(EParentGuideID::NewGuide65); });

    driver.WaitUntil("the guide to point at equip",
                     [&] { return guide.CurrentSubGuideID() == EGuideID::EParentGuideID_65030; });
    tapGuidedNode();
    driver.WaitForClosed(WindowModel::ChipDetailView);
    driver.WaitUntil("the guide to end", [&] { return !guide.IsGuiding(); });
    EXPECT_FALSE(guide.HasFinished(EParentGuideID::ClickMainEquipBtn)) << "a box opened is its condition";
}

}  // namespace
}  // namespace wk
