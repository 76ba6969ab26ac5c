#include "activities/black_market/black_market_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "net/login/server_manager.h"
#include "standin/feature.h"
#include "standin/server.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

/// Two battles and a few hundred monsters into the round, so that the daily tasks stand at every state.
void PlayARound(standin::Player& player) {
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 6});
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_DEFEAT_MONSTER, 320});
}

void ShowShopTab(Driver& driver) {
    driver.Open(WindowModel::ActivityView, {1});
    driver.Tap("限时商店");
}

/// A few fire coins to spend.
void VisitTheMarket(standin::Player& player) { player.Grant(ToInt(EItemType::FireCoin), 380); }

/// Every paid refresh of the day spent, and the first goods of the last roll bought up.
void ShowMarketBoughtUp(Driver& driver) {
    driver.Open(WindowModel::BlackMarket);
    const auto* stall = BlackMarketManager::Instance().GetNowMarketViewData(kBlackMarketWindow);
    while (stall->GetNowPrice()) {
        driver.Tap("refreshBtn");
        driver.Advance(0.5f);
    }
    for (int left = stall->GetNowGoodsList().front().GetLimitAmount(); left > 0; --left) {
        driver.Tap("BlackMarketItem/buyBtn");
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
}

/// Five hours and a half on patrol since the login, as the client's clock hears with its next heartbeat.
void ShowPatrolAfterHours(Driver& driver) {
    constexpr int64_t kPatrolled = 5 * 3600 + 1800;
    const int64_t then = ServerManager::ServerTime() + kPatrolled;
    driver.Server().GetClock().Advance(kPatrolled);
    driver.WaitUntil("the heartbeat", [then] { return ServerManager::ServerTime() >= then; });
    driver.Open(WindowModel::AutoPatrolView);
}

/// Today's first win has dropped a crate.
void WinToday(standin::Player& player) { player.Publish(standin::BattleEnded{1, 1, true}); }

/// Three wins of the festival and a few dumplings spent, so that one goods is in reach and one is not.
void KeepTheFestival(standin::Player& player) {
    for (int win = 0; win < 3; ++win) player.Publish(standin::BattleEnded{1, 1, true});
    player.Grant(ToInt(EItemType::DragonBoatZongzi), 20);
}

/// Back after nine days away, with a battle fought since and some returning coins.
void ComeBack(standin::Player& player) {
    player.User().set_lastloginouttime(player.Now() - 9 * 86400);
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 2});
    player.Grant(ToInt(EItemType::ComebackCoin), 60);
    player.Grant(ToInt(EItemType::FireCoin), 150);
}

void ShowComebackTab(Driver& driver, std::string_view tab) {
    driver.Open(WindowModel::ComebackActivityView);
    driver.Tap(tab);
}

const GalleryEntries kEntries{
    {.view = WindowModel::ActivityView, .args = {1}, .account = PlayARound},
    {.view = WindowModel::ActivityView, .show = ShowShopTab, .account = PlayARound, .variant = "Shop"},
    {.view = WindowModel::BlackMarket, .account = VisitTheMarket},
    {.view = WindowModel::BlackMarket, .show = ShowMarketBoughtUp, .account = VisitTheMarket, .variant = "BoughtUp"},
    {.view = WindowModel::AutoPatrolView, .show = ShowPatrolAfterHours},
    {.view = WindowModel::AirdropSupplyView, .account = WinToday},
    {.view = WindowModel::AirdropCloseView, .account = WinToday},
    {.view = WindowModel::DragonBoatShopView, .account = KeepTheFestival},
    {.view = WindowModel::ComebackActivityView, .account = ComeBack},
    {.view = WindowModel::ComebackActivityView,
     .show = [](Driver& driver) { ShowComebackTab(driver, "回归任务"); },
     .account = ComeBack,
     .variant = "Task"},
    {.view = WindowModel::ComebackActivityView,
     .show = [](Driver& driver) { ShowComebackTab(driver, "回归商店"); },
     .account = ComeBack,
     .variant = "Shop"},
    {.view = WindowModel::ComebackActivityView,
     .show = [](Driver& driver) { ShowComebackTab(driver, "限时特惠"); },
     .account = ComeBack,
     .variant = "Offers"},
    {.view = WindowModel::SideBarGiftView},
    {.view = WindowModel::WXClubGiftView},
};

}  // namespace
}  // namespace wk::drive
