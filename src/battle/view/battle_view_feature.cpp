#include "battle/view/battle_view_feature.h"

#include "battle/view/choice/battle_skill_options_panel.h"
#include "battle/view/hud/battle_cast_skill_panel.h"
#include "battle/view/hud/battle_msg_panel.h"
#include "battle/view/hud/battle_title_panel.h"
#include "battle/view/menu/battle_menu_panel.h"
#include "battle/view/result/battle_summary_panel.h"
#include "battle/view/ui_battle_main_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterBattleViewFeature() {
    UIManager::RegisterView<UIBattleMainView>(WindowModel::UIBattleMainView);

    UIManager::RegisterPanel<BattleMsgPanel>(PanelModel::BattleMsgPanel);
    UIManager::RegisterPanel<BattleTitlePanel>(PanelModel::BattleTitlePanel);
    UIManager::RegisterPanel<BattleCastSkillPanel>(PanelModel::BattleCastSkillPanel);
    UIManager::RegisterPanel<BattleMenuPanel>(PanelModel::BattleMenuPanel);
    UIManager::RegisterPanel<BattleSkillOptionsPanel>(PanelModel::BattleSkillOptionsPanel);
    UIManager::RegisterPanel<BattleSummaryPanel>(PanelModel::BattleSummaryPanel);
}

}  // namespace wk
