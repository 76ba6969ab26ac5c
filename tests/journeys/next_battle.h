#pragma once

#include "battle/battle_main.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "tools/drive/driver.h"
#include "ui/framework/ui_manager.h"

namespace wk {

/// Starts the first level, returns what `look` reads of the battle once it stands, and quits back to the lobby.
template <typename Look>
auto LookIntoNextBattle(drive::Driver& driver, Look look) {
    LobbyBattleLevelManager::StartBattleLevel(1);
    driver.WaitUntil("the battle",
                     [] { return LogicSceneManager::Instance().CheckCurSceneIsFight() && BattleMain::isInit; });
    auto seen = look();
    driver.Tap("BtnInfo");
    driver.Tap("BtnQuit");
    driver.Tap("BtnSure");
    // A battle that killed something first settles the competition's points.
    driver.WaitUntil("the way back", [&driver] {
        return driver.IsOpen(WindowModel::CombatValUpgradView) || driver.IsOpen(WindowModel::ShortPointSummaryView);
    });
    if (driver.IsOpen(WindowModel::ShortPointSummaryView)) driver.Tap("ShortPointSummaryView/btnSure");
    driver.WaitFor(WindowModel::CombatValUpgradView);
    driver.Tap("CombatValUpgradView/btnClose");
    driver.CloseLobbyPopUps();
    return seen;
}

}  // namespace wk
