#include "config/enums/task_behavior.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"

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
void VisitTheMarket(standin::Player& player) { player.Grant(10101003, 380); }

const GalleryEntries kEntries{
    {.view = WindowModel::ActivityView, .args = {1}, .account = PlayARound},
    {.view = WindowModel::ActivityView, .show = ShowShopTab, .account = PlayARound, .variant = "Shop"},
    {.view = WindowModel::BlackMarket, .account = VisitTheMarket},
};

}  // namespace
}  // namespace wk::drive
