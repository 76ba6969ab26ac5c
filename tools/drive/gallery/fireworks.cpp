#include "activities/fireworks/fireworks_shop_view.h"
#include "activities/fireworks/fireworks_view.h"
#include "lobby/player/func_type.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr int kFireworkTube = 10600008;

constexpr int kFu = 10600010, kFirecracker = 10600011;

void HoldTubes(standin::Player& player) {
    player.Grant(kFireworkTube, 25);
    player.Grant(FireworksShopView::coinId, 90);
}

/// Enough lucky characters for some exchanges but not all, and a few firecrackers.
void HoldTokens(standin::Player& player) {
    HoldTubes(player);
    player.Grant(kFu, 12);
    player.Grant(kFirecracker, 7);
}

/// The window once its activity has answered: prices, scores, guarantees and the bubbles.
void OpenFireworks(Driver& driver) {
    driver.Open(WindowModel::FireworksView);
    driver.WaitUntil("the fireworks turntable", [] {
        const auto view = UIManager::GetWindow<FireworksView>(WindowModel::FireworksView);
        return view && view->ViewData() && view->ViewData()->isOpen();
    });
    driver.Advance(0.5f);
}

/// Ten fireworks launched: the scores have grown and the guarantees come nearer.
void ShowAfterTenDraws(Driver& driver) {
    OpenFireworks(driver);
    driver.Tap("skipAnimToggle");
    driver.Tap("btnMore");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Tap("skipAnimToggle");
    driver.Advance(0.5f);
}

/// Five fireworks fanned out over the town, waiting on the reveal rather than on a time.
void ShowLaunching(Driver& driver) {
    OpenFireworks(driver);
    const auto view = UIManager::GetWindow<FireworksView>(WindowModel::FireworksView);
    driver.Tap("btnMore");
    driver.WaitUntil("the fireworks going up", [&] { return view->IsLuckyIng() && view->Effects().size() >= 5; });
    driver.Advance(0.7f);
}

/// The side windows as the lottery's buttons open them, after ten fireworks have raised the scores.
void OpenFromFireworks(Driver& driver, const char* button, WindowModel window) {
    ShowAfterTenDraws(driver);
    driver.Tap(button);
    driver.WaitFor(window);
    driver.Advance(0.5f);
}

/// Ten fireworks launched: the first two tasks wait to be claimed, the longer ones are under way.
void ShowTasks(Driver& driver) { OpenFromFireworks(driver, "btnTask", WindowModel::FireworksTaskView); }

void ShowRanks(Driver& driver) { OpenFromFireworks(driver, "btnRank", WindowModel::FireworksRankView); }

void ShowTotalRanks(Driver& driver) {
    ShowRanks(driver);
    driver.Tap("总积分");
    driver.Advance(0.3f);
}

void ShowRankRewards(Driver& driver) {
    ShowTotalRanks(driver);
    driver.Tap("btnRewardPreview");
    driver.WaitFor(WindowModel::MazeRankRewardView);
    driver.Advance(0.3f);
}

void ShowExchange(Driver& driver) { OpenFromFireworks(driver, "btnChangeShop", WindowModel::FireworksChangeShopView); }

void ShowFirecrackerExchange(Driver& driver) {
    ShowExchange(driver);
    driver.Tap("鞭炮兑换");
    driver.Advance(0.3f);
}

void ShowPass(Driver& driver) { OpenFromFireworks(driver, "btnZhanling", WindowModel::FireworksBattlePassView); }

const GalleryEntries kEntries{
    {.view = WindowModel::FireworksView, .show = OpenFireworks, .account = HoldTubes},
    {.view = WindowModel::FireworksView, .show = ShowAfterTenDraws, .account = HoldTubes, .variant = "Drawn"},
    {.view = WindowModel::FireworksView, .show = ShowLaunching, .account = HoldTubes, .variant = "Launching"},
    {.view = WindowModel::FireworksTaskView, .show = ShowTasks, .account = HoldTubes},
    {.view = WindowModel::FireworksShopView, .args = {4}, .account = HoldTubes},
    {.view = WindowModel::FireworksRankView, .show = ShowRanks, .account = HoldTubes},
    {.view = WindowModel::FireworksRankView, .show = ShowTotalRanks, .account = HoldTubes, .variant = "Total"},
    {.view = WindowModel::MazeRankRewardView, .show = ShowRankRewards, .account = HoldTubes, .variant = "Fireworks"},
    {.view = WindowModel::FireworksBattlePassView, .show = ShowPass, .account = HoldTubes},
    {.view = WindowModel::FireworksChangeShopView, .show = ShowExchange, .account = HoldTokens},
    {.view = WindowModel::FireworksChangeShopView,
     .show = ShowFirecrackerExchange,
     .account = HoldTokens,
     .variant = "Firecrackers"},
};

}  // namespace
}  // namespace wk::drive
