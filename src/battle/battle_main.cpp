#include "battle/battle_main.h"

#include "battle/actors/monster_mgr.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/battle_screen.h"
#include "battle/query/battle_helper.h"
#include "battle/query/battle_logic_area.h"
#include "config/tables/global_base_config.h"
#include "config/tables/mode.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/lobby/ctl_lobby.pb.h"

namespace wk {
namespace {

constexpr int kAutoSelectTimeRow = 58;
constexpr int kTeamAutoSelectTimeRow = 60;
constexpr float kDefaultAutoSelectTime = 10;

}  // namespace

Task<> BattleMain::OnInit(BattleStartData startData) {
    curBattleMode = startData.battleMode;
    // Game time counts from each battle's start, so that a battle repeats exactly whatever ran before it.
    TimeUtils::RestartGameTime();
    co_await BattleRound::OnInit(startData);
    // A battle left while its window or monsters load must not go on setting up over the next one.
    const int generation = BattleRound::generation();
    co_await BattleScreen::Open();
    BattleRound::ThrowIfLeft(generation);
    // The grid's set-up: it empties its cells whether or not it is open (see `BattleLogicArea::Clear`).
    BattleLogicArea::Clear();
    BattleHelper::InitColsCache();
    co_await MonsterMgr::OnInit(startData.saveData);
    BattleRound::ThrowIfLeft(generation);
    // And again once the loads are over, however long they took.
    TimeUtils::RestartGameTime();
    isInit = true;

    md::UpdateUserStatus status;
    status.set_status(md::OLSTATUS_ON_BATTLE);
    SocketManager::SendPbMsg<md::CMD_UPDATE_USER_STATUS>(status);
}

void BattleMain::OnUpdate() {
    if (isInit && battleResLoadComplete) {
        BattleRound::OnUpdate();
    } else {
        // However long the loading takes, the battle starts at the same time.
        TimeUtils::RestartGameTime();
    }
}

void BattleMain::OnLateUpdate() {
    if (isInit && battleResLoadComplete) BattleRound::OnLateUpdate();
}

void BattleMain::OnDestroy() {
    isInit = battleResLoadComplete = false;
    BattleRound::OnDestroy();
    BattleHelper::OnDestroy();
    BattleLogicArea::Clear();
    SoundManager::Instance().StopAllSound();
    BattleSceneData::isTrainning = false;
    lastBattleMode = std::exchange(curBattleMode, BattleMode::None);
}

const Configs::ModeItem& BattleMain::GetCurBattleModelCfg() {
    const auto* row = Configs::Mode().Find(ToInt(curBattleMode));
    return row ? *row : Configs::Mode().At(ToInt(BattleMode::Normal));
}

bool BattleMain::IsCurBattleModelCanAutoSelectSkill() {
    return RulesOf(curBattleMode).autoSelect && !BattleSceneData::isTrainning && !ServerManager::getEnableTiShen();
}

float BattleMain::GetCurBattleModelAutoSelectSkillTime() {
    const bool isTeam = curBattleMode == BattleMode::TeamElite;
    const auto* row = Configs::GlobalBaseConfig().Find(isTeam ? kTeamAutoSelectTimeRow : kAutoSelectTimeRow);
    return row ? row->FloatPara : kDefaultAutoSelectTime;
}

}  // namespace wk
