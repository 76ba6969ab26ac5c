#include "lobby/launch/lobby_battle_level_manager.h"
#include "proto/instance/ctl_instance.pb.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/gallery.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr char kStart[] = "BackpackSynPlayMainPanel/startBtn";

/// The first arrangement of a bag battle.
void OpenBag(Driver& driver) {
    LobbyBattleLevelManager::StartTranscriptionsBattle(md::InstanceTypeBackpack, 1);
    driver.WaitUntil("the bag", [] { return !FindTargets(kStart).empty(); });
    driver.Advance(1);
}

/// With an attack item already in the bag.
void PackOne(Driver& driver) {
    OpenBag(driver);
    DragAttackItemIntoBag(driver);
}

const GalleryEntries kEntries{
    {.view = PanelModel::BackpackSynPlayMainPanel, .show = PackOne},
};

}  // namespace
}  // namespace wk::drive
