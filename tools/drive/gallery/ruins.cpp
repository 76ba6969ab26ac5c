/*
 * Pictures the ruins at two stages of the climb, along with the windows that belong to them.
 * ClimbSome and ClimbAll record the wins on the player, and OverTheRuins lays a window over the
 * main one. OpenNextFloor depends on the ClimbSome account, since both count from kClimbed.
 */
#include "config/tables/ruins_dungeon_config.h"
#include "modes/ruins/lobby_ruins_trial_manager.h"
#include "proto/instance/ctl_instance.pb.h"
#include "standin/features/instance_battles.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr int kClimbed = 7;
// Written out rather than read from the floor table, so the AllPassed picture holds only while the
// table ends at this floor.
constexpr int kTopFloor = 20;

void ClimbSome(standin::Player& player) {
    standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, kClimbed, 3);
}

void ClimbAll(standin::Player& player) {
    standin::trials::RecordWins(player, md::InstanceTypeRuinsSystem, kTopFloor, 3);
}

/// A window of the ruins over their floors, whose buttons open it.
std::function<void(Driver&)> OverTheRuins(WindowModel window, Args args = {}) {
    return [window, args](Driver& driver) {
        driver.Open(WindowModel::RuinsMainView);
        // Gives the main window time to show before another is laid over it.
        driver.Advance(0.5f);
        driver.Open(window, args);
    };
}

/// The floor to challenge next, as its cell's info button opens it.
void OpenNextFloor(Driver& driver) {
    // With 7 floors won, this finds the row of floor 8. The table is read inside the function,
    // hence when the picture is taken and not at static initialization.
    OverTheRuins(WindowModel::RuinsLevelInfoView, {Configs::RuinsDungeonConfig().Find(kClimbed + 1)})(driver);
}

/// The passes, once the lobby has asked for them as it does when it shows.
void OpenPasses(Driver& driver) {
    // The window is opened only once the list of open tabs has something in it, so it does not
    // come up before its passes.
    driver.WaitUntil("the passes", [] {
        return !LobbyRuinsTrialManager::GetBattlePassTabOpenList(LobbyRuinsTrialManager::battlePassEntranceID).empty();
    });
    driver.Open(WindowModel::RuinsBattlePassView);
}

/// Today's gift taken.
void ClaimGift(Driver& driver) {
    OverTheRuins(WindowModel::RuinsDailyPackView)(driver);
    driver.Tap("recieveBtn");
    // The reward window must be up before it can be closed; closing it uncovers the daily pack,
    // which is what the Claimed picture is of.
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
}

const GalleryEntries kEntries{
    {.view = WindowModel::RuinsMainView, .account = ClimbSome},
    {.view = WindowModel::RuinsDailyPackView,
     .show = OverTheRuins(WindowModel::RuinsDailyPackView),
     .account = ClimbSome},
    {.view = WindowModel::RuinsDailyPackView, .show = ClaimGift, .account = ClimbSome, .variant = "Claimed"},
    {.view = WindowModel::RuinsLimitePackView,
     .show = OverTheRuins(WindowModel::RuinsLimitePackView),
     .account = ClimbSome},
    {.view = WindowModel::RuinsRewardView, .show = OverTheRuins(WindowModel::RuinsRewardView), .account = ClimbSome},
    {.view = WindowModel::RuinsRankView, .account = ClimbSome},
    {.view = WindowModel::RuinsBattlePassView, .show = OpenPasses, .account = ClimbSome},
    {.view = WindowModel::RuinsCardBuyView, .show = OverTheRuins(WindowModel::RuinsCardBuyView), .account = ClimbSome},
    {.view = WindowModel::RuinsMainView, .account = ClimbAll, .variant = "AllPassed"},
    {.view = WindowModel::RuinsLevelInfoView, .show = OpenNextFloor, .account = ClimbSome},
};

}  // namespace
}  // namespace wk::drive
