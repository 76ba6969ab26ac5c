#include "standin/features/scored_battles.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

/// Above what the seeded players deal in a day, so that the veteran leads the board and the server alike.
constexpr int64_t kFirstFight = 1876543;
constexpr int64_t kSecondFight = 860000;

/// Signed up, with one fight today and two free tries left.
void FoughtOnce(standin::Player& player) {
    standin::world_boss::SignUp(player);
    standin::world_boss::RecordFight(player, kFirstFight);
}

/// Every free try of the day used.
void FoughtThrice(standin::Player& player) {
    FoughtOnce(player);
    standin::world_boss::RecordFight(player, kSecondFight);
    standin::world_boss::RecordFight(player, kSecondFight);
}

/// A window of the world boss over its hall, whose buttons open it.
std::function<void(Driver&)> OverTheHall(WindowModel window, Args args = {}) {
    return [window, args](Driver& driver) {
        driver.Open(WindowModel::WorldBossMainView);
        driver.Advance(0.5f);
        driver.Open(window, args);
    };
}

const GalleryEntries kEntries{
    {.view = WindowModel::WorldBossMainView, .account = FoughtOnce},
    {.view = WindowModel::WorldBossMainView, .account = FoughtThrice, .variant = "PaidTries"},
    {.view = WindowModel::LeaderBoardWorldBossView, .account = FoughtOnce},
    {.view = WindowModel::WorldBossShopView, .account = FoughtOnce},
    {.view = WindowModel::WorldBossBattlePassView, .account = FoughtThrice},
    {.view = WindowModel::WorldBossRewardView,
     .show = OverTheHall(WindowModel::WorldBossRewardView),
     .account = FoughtOnce},
    {.view = WindowModel::WorldBossTaskView,
     .show = OverTheHall(WindowModel::WorldBossTaskView, {0}),
     .account = FoughtThrice},
};

}  // namespace
}  // namespace wk::drive
