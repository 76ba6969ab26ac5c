/*
 * Stages the summer activity's windows for the gallery: each entry pairs a view with an account
 * function that stocks the player and, for most, a show function that drives the interface to the
 * wanted state. The shows start from the activity's main window and build on one another, so a
 * change to a shared step alters several entries.
 */
#include "activities/framework/activity_enum.h"
#include "config/enums/item_type.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr int kPearl = ToInt(EItemType::SummerShiningPearl);
constexpr int kConch = ToInt(EItemType::SummerShiningConch);

void PearlDiver(standin::Player& player) {
    player.Grant(kPearl, 180);
    player.Grant(kConch, 12);
}

/// Forty conches spent on the wheel: the fund's first levels reached.
void WheelRegular(standin::Player& player) {
    // The base account grants 12 conches; 40 more are then added and taken away, so the spending
    // is what sets this account apart, not what it has left.
    PearlDiver(player);
    constexpr int kSpent = 40;
    player.Grant(kConch, kSpent);
    player.Take(kConch, kSpent);
}

/// The boards after a five-draw, which gives the player a place on them.
void ShowRanks(Driver& driver) {
    driver.Open(WindowModel::SummerActivityMainView);
    driver.Advance(0.5f);
    driver.Tap("skipAnimToggle");
    driver.Tap("btnGetMult");
    // Closing before the reward window has opened would leave it to appear later, over the boards.
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Tap("btnRank");
    driver.WaitFor(WindowModel::SummerScoreRankView);
    driver.Advance(0.5f);
}

/// The turntable's choice of its big reward, opened from the activity's window.
void OpenTheBigRewardChoice(Driver& driver) {
    driver.Open(WindowModel::SummerActivityMainView);
    driver.Advance(0.5f);
    driver.Tap("btnSelect");
    driver.WaitFor(WindowModel::SummerTurnTableSelectView);
}

/// A window of the festival over its room, whose icons open it.
std::function<void(Driver&)> OverTheRoom(WindowModel window, Args args) {
    // Captures by value, as the returned function runs after this call's parameters are gone;
    // references would dangle.
    return [window, args](Driver& driver) {
        driver.Open(WindowModel::SummerActivityMainView);
        driver.Advance(0.5f);
        driver.Open(window, args);
    };
}

// Designated initialisers must keep the order in which GalleryEntry declares its fields. Entries
// that share a view are told apart by variant: the shop on NormalTask has none, the one on
// PurchaseShop has "Shop".
const GalleryEntries kEntries{
    {.view = WindowModel::SummerActivityMainView, .account = PearlDiver},
    {.view = WindowModel::SummerActivityMainView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::SummerActivityMainView);
             driver.Advance(0.5f);
             driver.Tap("btnGetMult");
             // Unlike ShowRanks, this neither skips the animation nor waits for the reward window:
             // the picture is of the draw two seconds after the tap, and another length shows
             // another moment.
             driver.Advance(2.0f);
         },
     .account = PearlDiver,
     .variant = "Drawing"},
    {.view = PanelModel::SummerTurnTablePanel,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::SummerActivityMainView);
             driver.WaitFor(PanelModel::SummerTurnTablePanel);
             driver.Advance(0.5f);
         },
     .account = PearlDiver},
    {.view = WindowModel::SummerActivityMainView,
     .show =
         [](Driver& driver) {
             OpenTheBigRewardChoice(driver);
             driver.Tap("reward3");
             driver.Tap("sureBtn");
             // The picture is of the main window with the choice made, so the selection window has
             // to be gone first.
             driver.WaitForClosed(WindowModel::SummerTurnTableSelectView);
             driver.Advance(1.0f);
         },
     .account = PearlDiver,
     .variant = "Model"},
    {.view = WindowModel::SummerTurnTableSelectView,
     .show =
         [](Driver& driver) {
             OpenTheBigRewardChoice(driver);
             driver.Advance(0.3f);
         },
     .account = PearlDiver},
    {.view = WindowModel::SummerShopView,
     .show = OverTheRoom(WindowModel::SummerShopView, {ActivityEnum::NormalTask}),
     .account = PearlDiver},
    {.view = WindowModel::SummerShopView,
     .show = OverTheRoom(WindowModel::SummerShopView, {ActivityEnum::PurchaseShop}),
     .account = PearlDiver,
     .variant = "Shop"},
    {.view = WindowModel::SummerExchangeView,
     .show = OverTheRoom(WindowModel::SummerExchangeView, {5103}),
     .account = PearlDiver},
    {.view = WindowModel::SummerFundBattlePassView, .account = WheelRegular},
    {.view = WindowModel::SummerScoreRankView, .show = ShowRanks, .account = PearlDiver},
    {.view = WindowModel::SummerRankRewardView,
     .show =
         [](Driver& driver) {
             ShowRanks(driver);
             driver.Tap("btnRewardPreview");
             driver.WaitFor(WindowModel::SummerRankRewardView);
         },
     .account = PearlDiver},
    {.view = WindowModel::SummerExchangeView,
     .show =
         [](Driver& driver) {
             // OverTheRoom only returns a function; the second pair of parentheses runs it.
             OverTheRoom(WindowModel::SummerExchangeView, {5103})(driver);
             driver.Advance(0.5f);
             driver.Tap("btnSpecial");
         },
     .account = PearlDiver,
     .variant = "Special"},
};

}  // namespace
}  // namespace wk::drive
