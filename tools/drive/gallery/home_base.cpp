#include "standin/features/home_base.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

/// Every worker has a job, and every worker the shop sells has been bought.
void AllWorkersHired(standin::Player& player) { player.Grant(10201120, 3); }

void ShowQueueFull(Driver& driver) {
    MainHomeBasePanelManager::Instance().GetAllBuildData();
    driver.Advance(0.3f);
    driver.Open(WindowModel::HandleQueueLimitPopView);
}

// Fuel and ore to build with.
const VeteranTrait kVeteran([](standin::Player& player) {
    player.Item(10201028).set_num(6'200);
    player.Item(10201030).set_num(2'400);
});

const GalleryEntries kEntries{
    {.view = WindowModel::HandleQueueLimitPopView},
    {.view = WindowModel::HandleQueueLimitPopView,
     .show = ShowQueueFull,
     .account = AllWorkersHired,
     .variant = "SoldOut"},
};

}  // namespace
}  // namespace wk::drive
