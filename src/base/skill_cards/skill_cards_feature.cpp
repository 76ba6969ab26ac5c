#include "base/skill_cards/skill_cards_feature.h"

#include "base/skill_cards/loadout_views.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "base/skill_cards/skill_preparation_views.h"
#include "core/hooks.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterSkillCardsFeature() {
    UIManager::RegisterView<SkillPreparationMainView>(WindowModel::SkillPreparationMainView);
    UIManager::RegisterView<SkillPreparationCardQuickSelectView>(WindowModel::SkillPreparationCardQuickSelectView);
    UIManager::RegisterPanel<SkillPreparationProducePanel>(PanelModel::SkillPreparationProducePanel);
    UIManager::RegisterPanel<SkillPreparationInventoryPanel>(PanelModel::SkillPreparationInventoryPanel);
    UIManager::RegisterPanel<SkillPreparationBuildingPanel>(PanelModel::SkillPreparationBuildingPanel);
    UIManager::RegisterView<PlunderSkillSettingConfigView>(WindowModel::PlunderSkillSettingConfigView);
    UIManager::RegisterView<SkillEffectPreview>(WindowModel::SkillEffectPreview);
    UIManager::RegisterView<PlunderSkillBaseConfigView>(WindowModel::PlunderSkillBaseConfigView);
    UIManager::RegisterView<PlunderSkillCardConfigView>(WindowModel::PlunderSkillCardConfigView);
    Hooks::Add(Phase::ManagerInit, 34, [] { SkillPreparationManager::Instance().OnInit(); });
}

}  // namespace wk
