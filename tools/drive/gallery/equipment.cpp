/*
 * Fills an account with chips, armour and stones, and opens the equipment pages and windows over
 * it. EquipVeteran builds the shared account, which kVeteran registers, and a few entries change
 * it further with their own account function. Most entries open a main page first and wait for its
 * manager's data, since the steps after it read pieces from LobbyArmorManager or need the stash in
 * LobbyChipManager. Then, ShowPiece, ShowUltimate and OpenFilter build such steps as functions
 * that run only when an entry is shown.
 */
#include "standin/features/equipment.h"
#include "config/enums/item_id_range.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/item_config.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "proto/stash/db_stash.pb.h"
#include "standin/player.h"
#include "standin/world.h"
#include "tools/drive/gallery.h"
#include "tools/drive/sight.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk::drive {
namespace {

constexpr int kRuneStone = ToInt(EItemType::RuneStone);
constexpr int kWashStone = ToInt(EItemType::RefreshStone);
constexpr int kArmourPart = 10201021;

/// An ordinary chip of a slot, quality and kind (1 to 3), or an ultimate chip of kind 7 to 9.
constexpr int Chip(int kind, int quality, int family = 1) { return ChipId(kind, quality, family); }

// One row of the veteran's chips, filled by position. The defaults suit an ordinary chip, so a row
// states seen only when it is false, or when it has to reach locked behind it.
struct HeldChip {
    int id;
    int count;
    bool seen = true;
    bool locked = false;
};

/// A player well into the game: levelled slots, a full first loadout, a partial second one, and chips to compose.
void EquipVeteran(standin::Player& player) {
    // Indexed by the slot's key less one, so slot 4 gets level 12. The stash map may only hold
    // keys 1 to 6, as any other would read outside the array.
    constexpr int kSlotLevels[] = {6, 9, 4, 12, 7, 5};
    md::UserStash& stash = standin::StashOf(player);
    for (auto& level : *stash.mutable_equipitemmap()) level.mutable_value()->set_level(kSlotLevels[level.key() - 1]);

    // Each chip id appears once, because the loop below sets the count and does not add to it: a
    // second row for the same chip would replace the first.
    const HeldChip chips[] = {
        {Chip(1, 5), 2},
        {Chip(1, 3, 2), 1},
        {Chip(1, 2, 3), 3},
        {Chip(2, 4), 1},
        {Chip(2, 3, 2), 1},
        {Chip(2, 2, 3), 1},
        {Chip(3, 4), 1},
        {Chip(3, 3, 2), 2},
        {Chip(4, 6), 1},
        {Chip(4, 4, 2), 1},
        {Chip(4, 2, 3), 1},
        {Chip(5, 3), 1},
        {Chip(5, 5, 2), 1},
        {Chip(5, 2, 3), 1},
        {Chip(6, 4), 1},
        {Chip(6, 3, 2), 1},
        {Chip(6, 2, 3), 1},
        {Chip(1, 1), 4},
        {Chip(1, 1, 2), 2, false},
        {Chip(2, 1), 3},
        {Chip(3, 1, 3), 2, false},
        {Chip(4, 1, 2), 1},
        {Chip(5, 1), 2},
        {Chip(6, 1, 3), 1, false},
        {Chip(3, 2), 1, true, true},
        {Chip(4, 3), 1},
        {Chip(7, 5), 1},
        {Chip(8, 2), 2, false},
        {Chip(9, 1), 1},
        {Chip(6, 5, 3), 1, false},
    };
    for (const HeldChip& chip : chips) {
        md::StashItemData& item = player.Item(chip.id);
        item.set_num(chip.count);
        item.set_isviewed(chip.seen);
        item.set_islock(chip.locked);
    }
    // Pairs of chip and position, where positions count from 0 within each slot: slot 1 wears
    // three chips at 0, 1 and 2. Every chip worn here, and in the second loadout below, has a row
    // in the list above. Keep the two in step when changing either.
    const int firstLoadout[][2] = {{Chip(1, 5), 0},    {Chip(1, 3, 2), 1}, {Chip(1, 2, 3), 2}, {Chip(2, 4), 0},
                                   {Chip(2, 3, 2), 1}, {Chip(3, 4), 0},    {Chip(3, 3, 2), 1}, {Chip(4, 6), 0},
                                   {Chip(4, 4, 2), 1}, {Chip(4, 2, 3), 2}, {Chip(5, 3), 0},    {Chip(5, 5, 2), 1},
                                   {Chip(6, 4), 0},    {Chip(6, 3, 2), 1}, {Chip(6, 2, 3), 2}, {Chip(7, 5), 0}};
    for (const auto& [chip, position] : firstLoadout) standin::WearChip(player, 1, chip, position);
    for (const int chip : {Chip(1, 5), Chip(4, 6), Chip(5, 5, 2)}) standin::WearChip(player, 2, chip, 0);

    player.Item(kRuneStone).set_num(64);
    // WashChip waits for this count to fall, so the veteran needs enough stones for at least one
    // wash.
    player.Item(kWashStone).set_num(10);
    player.Item(kArmourPart).set_num(12);
    // Level and quality of the piece worn in each slot, in slot order. Slot 5 reads {2, 6}, a
    // level 2 piece of quality 6, which the "Max" enhance entry shows.
    constexpr int kWorn[][2] = {{1, 2}, {2, 3}, {3, 4}, {1, 5}, {2, 6}, {3, 3}};
    for (int slot = 1; slot <= 6; ++slot) {
        const auto& [level, quality] = kWorn[slot - 1];
        // Wearing goes by the unique id of the granted piece and not by its item id, so the piece
        // has to be granted first.
        standin::WearArmour(player, standin::GrantArmour(player, ArmourId(slot, level, quality)).uniqueid());
    }
    // Spare pieces that stay in the bag. Seven of the eight are of level 1 or 2, and the helmet of
    // level 3 lies above the limit that ResolveUpToLevel2 picks. Piece(0) also relies on the bag
    // holding something.
    for (const int item : {ArmourId(1, 3, 4), ArmourId(2, 1, 2), ArmourId(3, 2, 1), ArmourId(4, 1, 3),
                           ArmourId(4, 2, 2), ArmourId(5, 1, 1), ArmourId(6, 2, 3), ArmourId(6, 1, 1)}) {
        // The parity of the item id decides whether a piece counts as viewed, so changing a level
        // or quality above can change its mark too.
        standin::GrantArmour(player, item).set_isview(item % 2 == 0);
    }
}

/// The first loadout's helmet full of legendary and better chips, one of each kind, so that the slot glows.
void FillHelmet(standin::Player& player) {
    // Indexed by family less one, as is the position: family 3 gives a chip of quality 6 at
    // position 2. The five chips take positions 0 to 4.
    constexpr int kQualities[] = {6, 5, 6, 5, 6};
    for (int family = 1; family <= 5; ++family) {
        const int chip = Chip(1, kQualities[family - 1], family);
        player.Item(chip).set_num(1);
        standin::WearChip(player, 1, chip, family - 1);
    }
}

/// Every piece taken off, so that the enhance window has nothing to show.
void WearNoArmour(standin::Player& player) { standin::ArmourOf(player).clear_currentequipdefencemap(); }

void EmptyBag(standin::Player& player) {
    for (const auto& item : Configs::ItemConfig()) {
        // Only items that the config marks as shown are set to zero; the others keep their counts.
        if (item.IsShow == 1) player.Item(item.Id).set_num(0);
    }
}

constexpr int kChipPage = Configs::SYSTEM_FUNCTION_CHIP;
constexpr int kArmourPage = Configs::SYSTEM_FUNCTION_WEAR;
constexpr int kBagPage = Configs::SYSTEM_FUNCTION_MATERIAL;

void OpenArmourPage(Driver& driver) {
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {std::to_string(kArmourPage)});
    driver.WaitFor(PanelModel::ArmorPanel);
    // The panel can be up before its data has arrived. Piece and the windows opened after this
    // read the manager, so both waits are needed.
    driver.WaitUntil("the armour", [] { return LobbyArmorManager::Instance().data != nullptr; });
}

void OpenBag(Driver& driver) {
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {std::to_string(kBagPage)});
    driver.WaitFor(PanelModel::BackpackPanel);
}

/// A piece of the veteran's: worn in a slot, or the first of the bag.
std::string Piece(int slot) {
    const auto& armour = LobbyArmorManager::Instance();
    // A slot above 0 must have a piece worn in it, and for 0 the list of decomposable pieces must
    // not be empty, as the result is used without a check. Call this only after OpenArmourPage.
    const md::DefenceData* piece = slot > 0 ? armour.GetDataBySlot(slot) : armour.GetCanDecomposeList().front();
    return piece->uniqueid();
}

std::function<void(Driver&)> ShowPiece(WindowModel window, int slot) {
    // Piece is looked up when the entry runs, not when the table is built, because the armour has
    // not been loaded by then.
    return [window, slot](Driver& driver) {
        OpenArmourPage(driver);
        driver.Open(window, {Piece(slot)});
    };
}

void OpenResolve(Driver& driver) {
    OpenArmourPage(driver);
    driver.Open(WindowModel::ArmorResolveView);
}

/// Every piece of level 2 and below picked, with what they give back.
void ResolveUpToLevel2(Driver& driver) {
    // Starts from OpenResolve, which leaves the picking to its callers: this one goes through the
    // level list, the "Filter" entry through the quality list.
    OpenResolve(driver);
    driver.Tap("btnLev");
    driver.Tap("2 级及以下");
}

void ResolveOne(Driver& driver) {
    OpenArmourPage(driver);
    driver.Open(WindowModel::ArmorSingleResolveView, {*LobbyArmorManager::Instance().GetData(Piece(0))});
}

/// The wash window takes the piece itself.
void OpenWash(Driver& driver) {
    OpenArmourPage(driver);
    driver.Open(WindowModel::ArmorWashingView, {*LobbyArmorManager::Instance().GetData(Piece(2))});
}

void Wash(Driver& driver) {
    OpenWash(driver);
    driver.Tap("btnWash");
    // The success text marks the end of the wash, so the window is not shown while the request is
    // still under way.
    driver.WaitForText("洗练成功");
}

void OpenChipPage(Driver& driver) {
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {std::to_string(kChipPage)});
    driver.WaitFor(PanelModel::ChipPanel);
    driver.WaitUntil("the stash", [] { return LobbyChipManager::Instance().equipData != nullptr; });
}

std::function<void(Driver&)> Then(std::function<void(Driver&)> first, WindowModel window, Args args) {
    // Everything is captured by value, since the returned function is kept in the table long after
    // this call has ended. The window opens only once the first step has returned.
    return [first, window, args](Driver& driver) {
        first(driver);
        driver.Open(window, args);
    };
}

std::function<void(Driver&)> ShowUltimate(int chip, int package, bool equip, bool buttons) {
    return Then(
        OpenChipPage, WindowModel::SuperChipDetailView,
        {SuperChipDetailViewParam{.chipId = chip, .packageId = package, .IsEquipOp = equip, .IsShowBtns = buttons}});
}

/// The card of the first chip of the veteran's weapon slot, tapped in the slot window.
void ShowSlotChip(Driver& driver) {
    OpenChipPage(driver);
    // The card is reached by a tap inside the slot window, whereas the "Item" entry opens the same
    // card directly over the bag.
    driver.Open(WindowModel::EquipDetailView, {1, 4, true, 1});
    driver.Tap("EquipDetailView/EquipDetailViewItem");
    driver.WaitFor(WindowModel::SlotChipDetailView);
}

void WashChip(Driver& driver) {
    Then(OpenChipPage, WindowModel::ChipWashAttributeView, {Chip(1, 5)})(driver);
    // Read before the tap, so that the wait has a count to compare with: from the veteran's 10
    // stones, it ends once fewer than 10 are left.
    const int stones = LobbyPlayerDataManager::Instance().GetItemOwnNums(kWashStone);
    driver.Tap("btnWash");
    driver.WaitUntil("the wash",
                     [stones] { return LobbyPlayerDataManager::Instance().GetItemOwnNums(kWashStone) < stones; });
}

void LevelUpAll(Driver& driver) {
    OpenChipPage(driver);
    driver.Tap("一键升级");
    driver.WaitFor(WindowModel::EquipLevelUpView);
    // The window may be open before its title is there, hence a second wait.
    driver.WaitUntil("the title", [] { return !FindTargets("EquipLevelUpView/title").empty(); });
}

/// A slot of a strong seeded player, tapped on their profile.
void ShowOthersSlot(Driver& driver) {
    // Counted from 0, so the world must hold at least 34 players.
    constexpr size_t kSomeoneStrong = 33;
    std::string uid;
    // Nothing is edited here: the call only gives access to the world, from which the uid is
    // copied out. It must have run its function by the time it returns, as the uid is used right
    // after.
    driver.Server().EditPlayer(
        [&](standin::Player& player) { uid = player.GetWorld().Players().at(kSomeoneStrong)->Uid(); });
    driver.Open(WindowModel::PlayerInfoView, {uid});
    driver.WaitFor(PanelModel::PlayerInfoPanel);
    driver.WaitUntil("the profile", [] { return !FindTargets("EquipSlotItem/btn").empty(); });
    driver.Tap("EquipSlotItem/btn");
    driver.WaitFor(WindowModel::EquipOtherDetailView);
}

/// A page with its filter list opened over everything the page holds, as the player finds it before choosing a kind.
std::function<void(Driver&)> OpenFilter(std::function<void(Driver&)> open, std::string page) {
    // The page's name in front of btnSelect limits the tap to the button on that page.
    return [open = std::move(open), page = std::move(page)](Driver& driver) {
        open(driver);
        driver.Tap(page + "/btnSelect");
    };
}

// Entries for the same view are told apart by their variant, and one entry of a view at most goes
// without. Give a new entry for a listed view a variant of its own.
const GalleryEntries kEntries{
    {.view = PanelModel::ChipPanel, .show = OpenChipPage},
    {.view = PanelModel::ChipPanel, .show = OpenFilter(OpenChipPage, "ChipPanel"), .variant = "Filter"},
    {.view = WindowModel::ChipDetailView,
     .show = Then(OpenChipPage, WindowModel::ChipDetailView, {Vec3{540, 1100, 0}, 1, Chip(6, 5, 3)})},
    {.view = WindowModel::EquipDetailView, .show = Then(OpenChipPage, WindowModel::EquipDetailView, {1, 4, true, 1})},
    {.view = WindowModel::EquipDetailView,
     .show = Then(OpenChipPage, WindowModel::EquipDetailView, {1, 5, true, 2}),
     .variant = "Armor"},
    {.view = WindowModel::EquipDetailView,
     .show = Then(OpenChipPage, WindowModel::EquipDetailView, {1, 5, false, 2}),
     .variant = "Profile"},
    {.view = WindowModel::EquipComposeView, .show = Then(OpenChipPage, WindowModel::EquipComposeView, {})},
    {WindowModel::SkillInfoView, {103}},
    {.view = WindowModel::SuperChipDetailView, .show = ShowUltimate(Chip(8, 2), 1, true, true)},
    {.view = WindowModel::SuperChipDetailView, .show = ShowUltimate(Chip(7, 5), 1, false, true), .variant = "Slot"},
    {.view = WindowModel::SuperChipDetailView, .show = ShowUltimate(Chip(9, 1), -1, true, false), .variant = "Item"},
    {.view = WindowModel::SlotChipDetailView, .show = ShowSlotChip},
    {.view = WindowModel::SlotChipDetailView,
     .show = Then(OpenBag, WindowModel::SlotChipDetailView, {Vec3{540, 1900, 0}, -1, Chip(4, 6), -1}),
     .variant = "Item"},
    {.view = WindowModel::ChipWashAttributeView,
     .show = Then(OpenChipPage, WindowModel::ChipWashAttributeView, {Chip(1, 5)})},
    {.view = WindowModel::ChipWashAttributeView, .show = WashChip, .variant = "Washed"},
    {.view = WindowModel::ChipWashTipView, .show = Then(OpenChipPage, WindowModel::ChipWashTipView, {30105})},
    {.view = WindowModel::EquipLevelUpView, .show = LevelUpAll},
    {.view = WindowModel::EquipAllAttrisView, .show = Then(OpenChipPage, WindowModel::EquipAllAttrisView, {1})},
    {.view = WindowModel::EquipOtherDetailView, .show = ShowOthersSlot},
    {.view = WindowModel::EquipOtherDetailView,
     .show =
         [](Driver& driver) {
             ShowOthersSlot(driver);
             driver.Tap("tabs/tabArmor");
         },
     .variant = "Armor"},
    {WindowModel::RoleSelectView},
    {.view = WindowModel::RoleSelectView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::RoleSelectView);
             driver.Drag("RoleScrollView", {-700, 0});
             driver.WaitFor(WindowModel::RoleSelectView);
         },
     .variant = "Dragged"},
    {.view = PanelModel::ChipPanel, .show = OpenChipPage, .account = FillHelmet, .variant = "FullSlot"},
    {.view = WindowModel::ChipDetailView,
     .show =
         [](Driver& driver) {
             // FillHelmet has put five chips in this slot, so equipping a sixth brings up the
             // message that the slot is full, which the last step waits for.
             Then(OpenChipPage, WindowModel::ChipDetailView, {Vec3{540, 1100, 0}, 1, Chip(1, 2, 3)})(driver);
             driver.Tap("ChipDetailView/btnEquip");
             driver.WaitForText("装备位已满");
         },
     .account = FillHelmet,
     .variant = "Replace"},
    {.view = WindowModel::EquipDetailView,
     .show = Then(OpenChipPage, WindowModel::EquipDetailView, {1, 1, true, 1}),
     .account = FillHelmet,
     .variant = "FullSlot"},
    {.view = PanelModel::ArmorPanel, .show = OpenArmourPage},
    {.view = PanelModel::ArmorPanel, .show = OpenFilter(OpenArmourPage, "ArmorPanel"), .variant = "Filter"},
    {.view = PanelModel::BackpackPanel, .show = OpenBag},
    {.view = PanelModel::BackpackPanel, .show = OpenBag, .account = EmptyBag, .variant = "Empty"},
    {.view = WindowModel::ArmorCompareView, .show = ShowPiece(WindowModel::ArmorCompareView, 0)},
    {.view = WindowModel::ArmorEnhanceView, .show = ShowPiece(WindowModel::ArmorEnhanceView, 1)},
    {.view = WindowModel::ArmorEnhanceView, .show = ShowPiece(WindowModel::ArmorEnhanceView, 5), .variant = "Max"},
    {.view = WindowModel::ArmorEnhanceView,
     .show =
         [](Driver& driver) {
             // With no armour worn, Piece would find nothing in a slot, so this entry opens the
             // window itself and does not go through ShowPiece.
             OpenArmourPage(driver);
             driver.Open(WindowModel::ArmorEnhanceView, {std::string()});
         },
     .account = WearNoArmour,
     .variant = "Empty"},
    {.view = WindowModel::ArmorWashingView, .show = OpenWash},
    {.view = WindowModel::ArmorWashingView, .show = Wash, .variant = "Washed"},
    {.view = WindowModel::ArmorResolveView, .show = ResolveUpToLevel2},
    {.view = WindowModel::ArmorResolveView,
     .show =
         [](Driver& driver) {
             OpenResolve(driver);
             driver.Tap("btnQuality");
         },
     .variant = "Filter"},
    {.view = WindowModel::ArmorSingleResolveView, .show = ResolveOne},
};

// The only use of EquipVeteran: without this object the veteran would have none of the equipment
// that the entries above rely on.
const VeteranTrait kVeteran(EquipVeteran);

}  // namespace
}  // namespace wk::drive
