/*
 * Drives the lobby's equipment pages as a player would and reads the results back from the chip
 * and armour managers. The first journey brackets its changes between two snapshots of the battle
 * record, so what it proves is that the lobby's work reaches a battle. The two guide journeys
 * begin with a novice whose slots were emptied through the callback given to EnterLobby;
 * FollowGuide then does the pressing, and the tests count what is worn, levelled and finished.
 * Which of the two guides runs depends on whether that novice has opened a supply box.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "battle/data/battle_character_data.h"
#include "config/enums/task_behavior.h"
#include "config/tables/equip_base_config.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "proto/stash/db_stash.pb.h"
#include "standin/events.h"
#include "standin/features/equipment.h"
#include "tests/journeys/follow_guide.h"
#include "tests/journeys/next_battle.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

// The tile path "slot6/btn" below carries the same number, so the two have to change together.
constexpr int kGlovesSlot = 6;
constexpr int kSpareGlovesChip = 306'050'003;

LobbyChipManager& Chips() { return LobbyChipManager::Instance(); }
LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

class EquipmentJourney : public ClientTest {
protected:
    /// The player's record in the next battle, which is left at once.
    BattleCharacterData NextBattle() {
        // The lambda returns the record by value, so the snapshot stays usable after the battle it
        // came from has been left.
        return LookIntoNextBattle(driver, [] { return *BattleCharacterDataMgr::hero(); });
    }

    // Computed anew on each call, which lets it serve as a polled condition.
    static int FightValue() { return CombatEffectDetailManager::Instance().getTotalCombatEffect(1); }
};

TEST_F(EquipmentJourney, ComposedEquippedAndLevelledChipsAndEnhancedArmourStrengthenTheNextBattle) {
    EnterLobby();
    // Both readings must come before the first change, as the end of the test compares against
    // them.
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
    // An empty list shows that the single press composed all that could be composed, not just one
    // chip.
    EXPECT_TRUE(Chips().GetCanComposeList().empty());

    // Fit the unseen legendary glove chip in place of the weaker one of its kind.
    driver.Open(WindowModel::ChipDetailView, {Vec3{0}, 1, kSpareGlovesChip});
    driver.Tap("ChipDetailView/btnEquip");
    driver.WaitForText("芯片镶嵌成功!");
    driver.WaitForClosed(WindowModel::ChipDetailView);
    const auto gloves = Chips().GetEquipItemListBySlot(kGlovesSlot);
    // The lookup can come back without a list, so this stops the test before the dereference.
    ASSERT_TRUE(gloves);
    EXPECT_THAT(*gloves, testing::Contains(kSpareGlovesChip));

    // Level the gloves up from their tile.
    const int level = Chips().GetEquipSlotLv(kGlovesSlot);
    driver.Tap("slot6/btn");
    driver.WaitFor(WindowModel::EquipDetailView);
    driver.Tap("EquipDetailView/btnLvUp");
    driver.WaitForText("升级成功!");
    EXPECT_EQ(Chips().GetEquipSlotLv(kGlovesSlot), level + 1);
    driver.Tap("EquipDetailView/mask");

    // Enhance the helmet, then wash it and keep the roll.
    driver.Tap("btnWear");
    driver.WaitFor(PanelModel::ArmorPanel);
    // A copy, not a reference: the manager's entry changes with the enhancement, and the old
    // quality is needed for the comparison. The dereference relies on the account already wearing
    // a piece in slot 1.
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

    // Polled because the value need not have risen yet when the last window closes.
    driver.WaitUntil("the fight value", [&] { return FightValue() > fightBefore; });
    const BattleCharacterData after = NextBattle();
    // Strictly greater, so upgrades that changed the lobby's managers but never reached the battle
    // record would fail here.
    EXPECT_GT(after.attackVal, before.attackVal);
    EXPECT_GT(after.chipOriginalAttack, before.chipOriginalAttack);
}

constexpr int kChipFitted = Configs::TASK_BEHAVIOR_EMBEDDED_CHIP;
constexpr int kBoxOpened = Configs::TASK_BEHAVIOR_EXTRACT_SUPPLY_BOX;
/// A helmet of the first level and quality, so that there is a piece to wear.
constexpr int kSpareHelmet = 51'100'101;

/// A novice with guides on and the lobby's first guides done, who has fitted a chip and, for the guide that goes on to
/// the armour and the guns, opened a supply box. Nothing is worn, so the guided chip and armour piece can go in.
void AsANoviceWhoFittedAChip(standin::Player& player, bool openedABox) {
    InTheNoviceGuide(player, "[20,30,40,44,45,46,55,60,70,80,82,90,100,110]");
    player.Publish(standin::Did{.behavior = kChipFitted});
    if (openedABox) player.Publish(standin::Did{.behavior = kBoxOpened});
    // Chips are overwritten with 0 rather than removed, in every loadout. Each list keeps its
    // length, and 0 stands for an empty place, which is how ChipsWorn reads it.
    for (auto& loadout : *standin::StashOf(player).mutable_packagemaplist()) {
        for (auto& slot : *loadout.mutable_value()->mutable_list()) {
            for (int& chip : *slot.mutable_equipitemlist()) chip = 0;
        }
    }
    // Comes after the loop so that it works from the emptied slots and not from the chips that
    // were there before.
    standin::MarkWornChips(player);
    standin::ArmourOf(player).mutable_currentequipdefencemap()->Clear();
    standin::GrantArmour(player, kSpareHelmet);
}

// Adds up the non-zero chip ids over the slots of the equipment table. A slot whose list is
// {306050003, 0, 0} adds 1, and a slot without a list adds nothing.
int ChipsWorn() {
    int worn = 0;
    for (const auto& row : Configs::EquipBaseConfig()) {
        if (const auto chips = Chips().GetEquipItemListBySlot(row.ID))
            worn += std::ranges::count_if(*chips, [](int id) { return id != 0; });
    }
    return worn;
}

TEST_F(EquipmentJourney, TheChipGuideLeadsFromTheLobbyToEquippingTheFirstChip) {
    EnterLobby([](standin::Player& player) { AsANoviceWhoFittedAChip(player, false); });
    driver.WaitUntil("the guide to point at the lobby's equipment tab",
                     [] { return GuideManager::Instance().CurrentSubGuideID() == EGuideID::EParentGuideID_65010; });
    FollowGuide(driver, EParentGuideID::NewGuide65);
    // The novice started with none, so exactly one means that the guide fitted a chip and did not
    // go on to a second.
    EXPECT_EQ(ChipsWorn(), 1);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ChipDetailView));
    EXPECT_FALSE(GuideManager::Instance().HasFinished(EParentGuideID::ClickMainEquipBtn))
        << "a box opened is its condition";
}

TEST_F(EquipmentJourney, TheEquipmentGuideWalksTheChipArmourAndGunPages) {
    EnterLobby([](standin::Player& player) { AsANoviceWhoFittedAChip(player, true); });
    std::map<int, int> levelsBefore;
    // Kept per slot, since the test does not know in advance which slots the guide will raise.
    for (const auto& row : Configs::EquipBaseConfig()) levelsBefore[row.ID] = Chips().GetEquipSlotLv(row.ID);
    bool sawLevelUps = false;
    // The level-up window is closed again by the end, so a check afterwards would miss it. The
    // callback looks while the guide is being followed, and |= keeps a sighting once made.
    FollowGuide(driver, EParentGuideID::ClickMainEquipBtn,
                [&] { sawLevelUps |= driver.IsOpen(WindowModel::EquipLevelUpView); });
    EXPECT_TRUE(sawLevelUps) << "the guide closes the level-up window it opened";
    EXPECT_FALSE(driver.IsOpen(WindowModel::EquipLevelUpView));
    // The counterpart of the chip guide's last check: with a box opened, it is NewGuide65 that
    // stays unfinished.
    EXPECT_FALSE(GuideManager::Instance().HasFinished(EParentGuideID::NewGuide65));
    int raised = 0;
    // Each comparison adds 0 or 1, so this counts slots, not levels: going from 3 to 5 in one slot
    // and staying at 2 in another gives 1.
    for (const auto& [slot, level] : levelsBefore) raised += Chips().GetEquipSlotLv(slot) > level;
    EXPECT_GT(raised, 0) << "the slots were levelled up together";
    EXPECT_EQ(ChipsWorn(), 1);
    // Armour is looked up by the same slot ids as chips, and a null result means nothing is worn
    // there. The setup cleared the worn pieces, so the one found was put on during the guide.
    EXPECT_EQ(std::ranges::count_if(Configs::EquipBaseConfig(),
                                    [](const auto& row) { return Armour().GetDataBySlot(row.ID) != nullptr; }),
              1)
        << "the first piece of the grid is worn";
    EXPECT_TRUE(driver.IsOpen(WindowModel::GunLevelUpView)) << "the last step presses the weaponry level-up";
}

}  // namespace
}  // namespace wk
