#include "battle/round/base_round.h"

#include <algorithm>

#include "battle/actors/hero.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/level/level_mgr.h"
#include "core/log/log.h"

namespace wk {
namespace {

// Only the two-map modes list a second map, so elsewhere this tests the main map's wall alone.
bool HasAWallFallen() {
    return std::ranges::any_of(BattleRound::mapObjs,
                               [](const auto& side) { return side.second->wallData.wallHp <= 0; });
}

bool AreAllMonstersKilled() {
    // A battle without its level data has no count of monsters to reach.
    const LevelData* level = LevelMgr::curLevelData.get();
    return level && !BattleSceneData::isTrainning && level->killedMonsNum > 0 &&
           level->killedMonsNum >= level->monsTotalNum;
}

bool IsTimeUp() {
    if (!LevelMgr::curLevelData) return false;
    const auto limit = static_cast<float>(LevelMgr::curLevelData->timeLimit);
    return RulesOf(BattleMain::curBattleMode).timed && limit > 0 && BattleRound::curRoundTime() >= limit;
}

}  // namespace

void BaseRound::OnUpdate() {
    if (BattleRound::isOver) return;
    if (HasAWallFallen()) {
        Log::LogInfo("城墙血量为0，GameOver");
        HandleDeath();
        return;
    }
    if (AreAllMonstersKilled() && OnAllMonstersKilled() == Frame::Ends) return;
    if (IsTimeUp()) {
        Log::LogInfo("倒计时结束，GameOver");
        BattleRound::OverGame(IsWonAtTimeLimit(), false);
        return;
    }
    if (ApplyOwnRule() == Frame::Ends) return;
    if (PendingPicks() > 0 && OnPicksPending() == Frame::Ends) return;

    LevelMgr::OnUpdate();
    PlayerMgr::OnUpdate();
    MonsterMgr::OnUpdate();
}

int& BaseRound::PendingPicks() {
    if (!PlayerMgr::mainPlayer) throw Error("skill picks outside a battle");
    return PlayerMgr::mainPlayer->battleCharacterData->roundStartRemainSelectBuffSKillNum;
}

// The completion callbacks are made at each firing and held by the round, not kept for the process: a panel that
// answers after its battle has ended resumes nothing and counts no pick down.
Action BaseRound::ResumeAndFire(const Event<>& event) {
    return {this, [&event] {
                BattleRound::ResumeIfPaused();
                EventDispatcher::Fire(event);
            }};
}

void BaseRound::HandleDeath() { BattleRound::OverGame(false, false); }

BaseRound::Frame BaseRound::OnAllMonstersKilled() {
    Log::LogInfo("怪物全部被击杀完，GameOver");
    BattleRound::OverGame(true, false);
    return Frame::Ends;
}

// Held by the round, as the callbacks of ResumeAndFire are.
BaseRound::Frame BaseRound::OnPicksPending() {
    EventDispatcher::Fire(kOnNeedSelectBuffSkill, {this, [] {
                                                       BattleRound::ResumeIfPaused();
                                                       --PendingPicks();
                                                   }});
    return Frame::Ends;
}

}  // namespace wk
