#pragma once

#include "battle/battle_mode.h"
#include "battle/battle_start_data.h"
#include "engine/task/task.h"

namespace wk::Configs {
struct ModeItem;
}  // namespace wk::Configs

namespace wk {

/// The battle as its scene sees it: set-up, frames and tear-down, and the rules of the current mode.
class BattleMain {
public:
    /// Fails when a step fails, or when the battle is torn down meanwhile. `OnDestroy` clears what it has left.
    static Task<> OnInit(BattleStartData startData);
    static void OnUpdate();
    static void OnLateUpdate();
    static void OnDestroy();

    /// The row of the current mode, or else that of the normal mode.
    static const Configs::ModeItem& GetCurBattleModelCfg();
    static bool IsHeroCanLvUp() { return RulesOf(curBattleMode).levelsUp; }
    static bool IsMultiMapMode() { return RulesOf(curBattleMode).twoMaps; }
    static bool IsCanSpawnMonsWithSkill() { return curBattleMode == BattleMode::GuildPVP; }
    static bool IsCurBattleModelCanAutoSelectSkill();
    static float GetCurBattleModelAutoSelectSkillTime();

    static inline bool isInit = false;
    /// Set by the loading window when it closes; the battle stands still until then.
    static inline bool battleResLoadComplete = false;
    static inline BattleMode curBattleMode = BattleMode::None;
    static inline BattleMode lastBattleMode = BattleMode::None;
};

}  // namespace wk
