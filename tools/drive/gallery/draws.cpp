/*
 * Opens the gun draw window and the probability window reached from it, in several states. The
 * entries share ShowDraws, which waits for the shop's gun draw list before it opens the window,
 * and most of them first give the account diamonds and tickets through HoldsTickets.
 */
#include "commerce/shop/lobby_shop_manager.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kEliteTicket = 10501011;
constexpr int kLegendPage = 352;

void HoldsTickets(standin::Player& player) {
    player.Item(ToInt(EItemType::Diamond)).set_num(2680);
    player.Item(kEliteTicket).set_num(3);
}

/// The draw window once the lobby has the draw pages' goods.
void ShowDraws(Driver& driver, Args args) {
    driver.WaitUntil("the gun draw pages", [] { return !LobbyShopManager::Instance().GetGunDrawList().empty(); });
    driver.Open(WindowModel::GunDrawView, std::move(args));
}

const GalleryEntries kEntries{
    {.view = WindowModel::GunDrawView,
     .show = [](Driver& driver) { ShowDraws(driver, {}); },
     .account = HoldsTickets,
     .settle = 2.4f},
    {.view = WindowModel::GunDrawView,
     .show = [](Driver& driver) { ShowDraws(driver, {kLegendPage}); },
     .variant = "Legend"},
    {.view = WindowModel::GunDrawView,
     .show =
         [](Driver& driver) {
             ShowDraws(driver, {});
             driver.Tap("btnOne");
             // Moves 2.9 into the draw that btnOne has just started. With settle at 0, not the
             // first entry's 2.4, the window is caught in mid-spin.
             driver.Advance(2.9f);
         },
     .account = HoldsTickets,
     .variant = "Spinning",
     .settle = 0},
    {.view = WindowModel::RecruitProbabilityView,
     .show =
         [](Driver& driver) {
             ShowDraws(driver, {});
             driver.Tap("btnInfo");
         },
     .account = HoldsTickets},
};

}  // namespace
}  // namespace wk::drive
