#include "battle/round/challenge_round.h"

#include "battle/actors/map_obj.h"
#include "battle/actors/monster_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_round.h"
#include "battle/battle_screen.h"
#include "battle/level/level_mgr.h"
#include "battle/save/battle_save_data.h"
#include "config/tables/challenge_mode.h"
#include "core/log/log.h"

namespace wk {
namespace {

/// How long the field stays empty before the floor counts as cleared.
constexpr float kClearSeconds = 2.5f;
constexpr int kSpecialMonsterId = 3008;
constexpr float kSpecialMonsterLead = 3;
constexpr int kPicksPerFloor = 2;

}  // namespace

void ChallengeRound::OnInit(const BattleStartData& startData) {
    // The port answers with the challenge data's `isOpenResurrection`.
    isCanRevive = startData.saveData ? startData.saveData->isChallengeCanRevive : ports::IsChallengeReviveOpen();
}

void ChallengeRound::HandleReveive() {
    // A revive window still open after the battle ended must not restart its clock or touch a map that is gone.
    if (BattleRound::isOver) return;
    BattleRound::mainPlayerMap->RecoverToInitMaxHp();
    BattleRound::ResumeGame();
    isCanRevive = false;
}

void ChallengeRound::HandleDeath() {
    if (!isCanRevive) return BaseRound::HandleDeath();
    BattleRound::PauseGame();
    BattleScreen::OfferRevive();
}

BaseRound::Frame ChallengeRound::OnAllMonstersKilled() {
    LevelData& floor = *LevelMgr::curLevelData;
    if (floor.challengeNoMonsTimer < kClearSeconds) return Frame::GoesOn;

    if (floor.spawnChallengeCode == ChallengeSpawn::Due) {
        floor.spawnChallengeCode = ChallengeSpawn::Spawned;
        // Should the boss not count as the side's monster before its first step, the empty field must not clear
        // the floor under it on the next frame.
        floor.challengeNoMonsTimer = 0;
        const Vec3 pos(0, BattleRound::mainPlayerMap->monsSpawnMapY + kSpecialMonsterLead, 0);
        MonsterMgr::SpawnMonster(kSpecialMonsterId, pos, true, {});
        return Frame::GoesOn;
    }
    if (floor.levelNum >= Configs::ChallengeMode().Count()) {
        BattleRound::OverGame(true, false);
        return Frame::Ends;
    }

    Log::LogInfo("怪物全部被击杀完，升一层");
    LevelMgr::ChallengeUpLevel();
    if (LevelMgr::curLevelData->challengeRemainSelectBuffSkillNum >= kPicksPerFloor) PendingPicks() += kPicksPerFloor;
    Log::LogInfo("怪物全部被击杀完，升层完毕");
    return Frame::GoesOn;
}

BaseRound::Frame ChallengeRound::ApplyOwnRule() {
    if (!std::exchange(LevelMgr::curLevelData->isNeedShowChallengeLevelInfo, false)) return Frame::GoesOn;
    EventDispatcher::Fire(kOnNeedShowChallengeLevelInfoPanel, ResumeAndFire(kOnHideBattleChallengeLevelInfoPanel));
    return Frame::Ends;
}

BaseRound::Frame ChallengeRound::OnPicksPending() {
    // The panel counts the picks down itself.
    EventDispatcher::Fire(kOnNeedSelectBuffSkill, ResumeAndFire(kOnHideBattleChallengeSkillOptionsPanel));
    return Frame::Ends;
}

}  // namespace wk
