/*
 * Takes a driver into and out of battles, with a lobby scene that only closes windows.
 * LoginWithoutLobby has to come first: it registers that scene before the login enters the lobby,
 * and LeaveBattle goes back to it.
 */
#include "tools/drive/direct_battle.h"

#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "core/scene/logic_scene_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

struct EmptyLobby : SceneBase {
    Task<> OnEnter(std::string, Args) override {
        UIManager::CloseAllWindow();
        return {};
    }
};

}  // namespace

void LoginWithoutLobby(Driver& driver) {
    SceneDataDefine::RegisterSceneData({SceneType::Lobby, [] { return std::make_unique<EmptyLobby>(); }});
    driver.Login();
    // Emptied after the login, so that whatever was bound while the client started is replaced.
    ports::ReportBattleLevel.Bind({});
    ports::ReportChallengeFloor.Bind({});
    ports::ReportStageStart.Bind({});
    ports::ReportMonsterKill.Bind({});
}

void EnterBattle(Driver& driver, const BattleStartData& startData, int level) {
    BattleSceneData::curLevelNum = level;
    driver.Await(LogicSceneManager::Instance().ChangeScene(SceneType::Battle, {startData}));
    // Copied from isInit, so a battle that is not set up is not marked as loaded.
    BattleMain::battleResLoadComplete = BattleMain::isInit;
}

void LeaveBattle(Driver& driver) {
    BattleRound::ChangePlaySpeed(1);
    driver.Await(LogicSceneManager::Instance().ChangeScene(SceneType::Lobby));
}

}  // namespace wk::drive
