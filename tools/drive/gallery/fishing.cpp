#include "activities/fishing/fishing_main_view.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr int kLure = 10600002, kScoreCoin = 10600003, kKingToken = 10600004, kLine = 10600018;

/// Enough lures for the larger multipliers, and a catch's worth of the activity's coins.
void Angler(standin::Player& player) {
    player.Grant(kLure, 60);
    player.Grant(kScoreCoin, 420);
    player.Grant(kKingToken, 12);
    player.Grant(kLine, 4);
}

Ref<FishingMainView> OpenPond(Driver& driver) {
    driver.Open(WindowModel::FishingMainView);
    driver.Advance(0.5f);
    return UIManager::GetWindow<FishingMainView>(WindowModel::FishingMainView);
}

/// The marker sweeps over the zones.
void ShowAiming(Driver& driver) {
    OpenPond(driver);
    driver.Tap("btnFishOne");
    driver.Advance(0.3f);
}

/// The fish has bitten, and the reel has been held for a moment.
void ShowFighting(Driver& driver) {
    const auto view = OpenPond(driver);
    driver.Tap("btnFishOne");
    driver.Advance(0.2f);
    driver.Tap("btnStop");
    driver.WaitUntil("the bite", [&] { return view->IsFishing(); });
    driver.Hold("btnReel", 0.6f);
    driver.Advance(0.2f);
}

const GalleryEntries kEntries{
    {.view = WindowModel::FishingMainView, .account = Angler},
    {.view = WindowModel::FishingMainView, .show = ShowAiming, .account = Angler, .variant = "Aiming"},
    {.view = WindowModel::FishingMainView, .show = ShowFighting, .account = Angler, .variant = "Fighting"},
};

}  // namespace
}  // namespace wk::drive
