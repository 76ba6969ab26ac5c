#include "battle/battle_feature.h"

#include "battle/auto_battle_mgr.h"
#include "battle/skills/battle_skill_cfg.h"
#include "core/hooks.h"

namespace wk {

void RegisterBattleFeature() {
    Hooks::Add(Phase::ManagerInit, 6, &BattleSkillCfg::OnInit);
    Hooks::Add(Phase::Update, 8, &AutoBattleMgr::OnUpdate);
}

}  // namespace wk
