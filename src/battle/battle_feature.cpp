/*
 * Ties the battle to the session's ports and the frame hooks.
 */
#include "battle/battle_feature.h"

#include "battle/auto_battle_mgr.h"
#include "battle/battle_main.h"
#include "battle/skills/battle_skill_cfg.h"
#include "core/hooks.h"
#include "net/ports.h"

namespace wk {

void RegisterBattleFeature() {
    // The lambdas read the statics at call time, so one binding serves successive battles.
    ports::IsTeamEliteBattle.Bind([] { return BattleMain::curBattleMode == BattleMode::TeamElite; });
    ports::IsBattleSetUp.Bind([] { return BattleMain::isInit; });
    // `BattleMain::OnUpdate` holds the round until this flag and `isInit` are both set.
    ports::SetBattleResLoadComplete.Bind([] { BattleMain::battleResLoadComplete = true; });

    Hooks::Add(Phase::ManagerInit, 6, &BattleSkillCfg::OnInit);
    Hooks::Add(Phase::Update, 8, &AutoBattleMgr::OnUpdate);
}

}  // namespace wk
