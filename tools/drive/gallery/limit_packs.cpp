/*
 * Lists the pictures of the pack windows and of the shop's level pack. The pack windows are filled
 * from data that a manager requests, so their functions ask first, wait for the answer and only
 * then open the window. OpenListed and OpenGifts build those functions while the table is set up,
 * and they run later with the values given here.
 */
#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/limit_packs/loop_pack_manager.h"
#include "config/enums/item_type.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/player/func_type.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kEnergy = ToInt(EItemType::Power);
// Each of these function numbers serves twice: as the key of the pack request and as the window's
// first argument.
constexpr int kEnergyPacks = ToInt(EFuncType::LimitPack);
constexpr int kGrowthPacks = ToInt(EFuncType::LimitPack2);
constexpr int kWeaponPacks = ToInt(EFuncType::LimitPack3);
constexpr int kLevelPacks = ToInt(EFuncType::LimitPack4);
constexpr int kLevelPack = 101902;

/// Running out of energy unlocks the energy packs.
void SpendEnergy(standin::Player& player) { player.Take({{kEnergy, player.Count(kEnergy) - 2}}); }

/// Opens a pack window once the function's packs have been asked for again.
std::function<void(Driver&)> OpenListed(WindowModel window, int function, Args args) {
    // Captures by value, because the returned function outlives this call and its parameters.
    return [window, function, args](Driver& driver) {
        bool listed = false;
        // The callback ignores its bool, so any answer ends the wait, whatever it reports.
        LimitPackManager::Instance().GetLimitGiftPack(function, [&listed](bool) { listed = true; });
        driver.WaitUntil("the packs", [&listed] { return listed; });
        driver.Open(window, args);
    };
}

std::function<void(Driver&)> OpenGifts(int function) {
    return [function](Driver& driver) {
        bool listed = false;
        // The request is the same for every gift entry; the function only reaches the window, as
        // its argument.
        LoopPackManager::Instance().GetEndlessGiftPack(0, [&listed](bool) { listed = true; });
        driver.WaitUntil("the gifts", [&listed] { return listed; });
        driver.Open(WindowModel::LoopPackView, {function});
    };
}

/// The classic shop tab's box page scrolled to its end, where the level pack on sale is offered.
void ShowShopLimitPackBox(Driver& driver) {
    driver.OpenLobbyPanel(PanelModel::MainShopPanel);
    // The box must exist before the scroll, since the end of the page depends on what it holds.
    driver.WaitUntil("the level pack", [&driver] { return driver.Find("ShopLimitPackBoxItem/textName") != nullptr; });
    // Position 0 is the bottom of the scroll range and 1 the top.
    driver.Find("page1/newScroll")->Get<ScrollRect>()->SetVerticalNormalizedPosition(0);
}

// Entries that share a view are told apart by their variant. SpendEnergy edits the account of the
// energy pop-up alone: from 50 energy it takes 48 and leaves 2.
const GalleryEntries kEntries{
    {.view = PanelModel::MainShopPanel, .show = ShowShopLimitPackBox, .variant = "LimitPack"},
    {.view = WindowModel::LimitPackView, .show = OpenListed(WindowModel::LimitPackView, kGrowthPacks, {kGrowthPacks})},
    {.view = WindowModel::LimitPackView,
     .show = OpenListed(WindowModel::LimitPackView, kWeaponPacks, {kWeaponPacks}),
     .variant = "Weapon"},
    {.view = WindowModel::LimitPackPopView,
     .show = OpenListed(WindowModel::LimitPackPopView, kEnergyPacks, {kEnergyPacks, 1101}),
     .account = SpendEnergy},
    {.view = WindowModel::LimitPackLevelShopPopView,
     .show = OpenListed(WindowModel::LimitPackLevelShopPopView, kLevelPacks, {kLevelPacks, kLevelPack})},
    {.view = WindowModel::LoopPackView, .show = OpenGifts(ToInt(EFuncType::EndlessGift))},
    {.view = WindowModel::LoopPackView, .show = OpenGifts(ToInt(EFuncType::EndlessGift2)), .variant = "Hero"},
    {.view = WindowModel::LoopPackView, .show = OpenGifts(ToInt(EFuncType::EndlessGift3)), .variant = "Weapon"},
    {.view = WindowModel::LimitPackView,
     .show = OpenListed(WindowModel::LimitPackView, kLevelPacks, {kLevelPacks}),
     .variant = "Level"},
};

}  // namespace
}  // namespace wk::drive
