#include "lobby/launch/lobby_battle_level_manager.h"

#include "battle/battle_events.h"
#include "core/scene/logic_scene_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {

static_assert(LobbyBattleLevelManager::kSimpleLevel == md::BATTLE_LEVEL_TYPE_SIMPLE);

// Defined here so that the header need not include the messages.
std::optional<md::UserBattleLevelData> LobbyBattleLevelManager::battleLevelData;

void LobbyBattleLevelManager::Init() {
    // Each command has one handler, so the two groups may be registered in either order.
    ListenToLevelReplies();
    ListenToStartReplies();
    EventDispatcher::Add(kOverGame, &OnOverBattleGame);
    EventDispatcher::Add(kOverGameNotNormal, &OnOverBattleGame);
    EventDispatcher::Add(kOnBackToLogIn, &ClearAllData);
}

// Heard only through the battle's end events, so it stays private, and it takes none of their flags (isWin, isMidQuit).
void LobbyBattleLevelManager::OnOverBattleGame() {
    curBattleLvRewards.Clear();
    bestWallFightValUid.clear();
}

void LobbyBattleLevelManager::ClearAllData() {
    OnOverBattleGame();
    battleLevelData.reset();
    if (skillAttriAdds) skillAttriAdds->clear();
    if (conditionAddsVals) conditionAddsVals->clear();
    slgPlayBackUid.clear();
    slgPlaybackFrameList.clear();
    nowCompetitionRankDetail.reset();
    lastBattleType = md::BATTLE_LEVEL_TYPE_UNKNOWN;
    curSelectLevelIndex = 1;
    lastBattleLevel = -1;
    lastLobbyBattleType = LobbyLevelType::Normal;
    isOpenEnergy = false;
    isAllFullStar = false;
    lastBattleTime = 0;
}

}  // namespace wk
