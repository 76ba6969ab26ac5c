#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/data/condition.h"
#include "battle/skills/skill_id.h"
#include "core/port.h"

namespace md {
enum BATTLE_LEVEL_TYPE : int;
class CompetitionRankDetail;
class RankBattleFrame;
}  // namespace md

namespace wk {

/// The launcher's state that a battle reads. The launcher derives from it, so a battle runs without the lobby.
struct BattleLaunchState {
    /// Server time of the last launch. Start replies are ignored until leaving the battle has set it back to 0.
    static inline int64_t lastBattleTime = 0;
    static inline md::BATTLE_LEVEL_TYPE lastBattleType{};
    /// The team-mate whose wall a team defends.
    static inline std::string bestWallFightValUid;
    /// The attacker of the raid that is being replayed, and what that attacker did.
    static inline std::string slgPlayBackUid;
    static std::vector<md::RankBattleFrame> slgPlaybackFrameList;

    // These go into the save record.
    static inline std::optional<OrderedMap<SkillID, ConditionRows>> skillAttriAdds;
    static inline std::optional<ConditionMap> conditionAddsVals;
    static std::optional<std::vector<md::CompetitionRankDetail>> nowCompetitionRankDetail;
};

}  // namespace wk

/// What a battle tells the launcher, and asks of it.
namespace wk::ports {

/// At the start of a level, and after each rise of the hero's battle level.
inline Port<void(int level, int heroBattleLv)> ReportBattleLevel;
/// At the start of each challenge floor.
inline Port<void(int level)> ReportChallengeFloor;
/// At the first spawn of a stage, with boss id 0, and at each timed boss.
inline Port<void(int level, int stageId, int bossId)> ReportStageStart;
/// At each kill; the handbook reports the first of every kind.
inline Port<void(int monsterId)> ReportMonsterKill;
inline Port<bool()> IsChallengeReviveOpen;
/// When the wall rises again through its chips' revival.
inline Port<void(int level, md::BATTLE_LEVEL_TYPE levelMode, int revivalCnt)> RevivalInBattleReq;

// What a battle asks of the growth features and the boards.
/// The guard that a rider shows in another's arena wall.
inline Port<int()> DefaultGuard;
/// Whether a skill is open at a player level and a passed main level (the skill manager's `CheckIsUnlock`).
inline Port<bool(int skillId, int playerLv, int playerPassLevel)> IsSkillUnlocked;
/// The rank badge of a best fight value; empty below the first rank.
inline Port<std::string(int64_t fightValue)> RankIconOfFightValue;

}  // namespace wk::ports
