/*
 * Ties the skill-card windows and panels to their model keys and resource paths, and hooks in the
 * start of the manager behind them.
 */
#include "base/skill_cards/skill_cards_feature.h"

#include "base/skill_cards/loadout_views.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "base/skill_cards/skill_preparation_views.h"
#include "core/hooks.h"
#include "ui/framework/ui_manager.h"

namespace wk {

// Must run before anything opens these windows: the slot cells, for one, name just a WindowModel
// key, and the pairing here decides which class and path that key stands for.
void RegisterSkillCardsFeature() {
    UIManager::RegisterView<SkillPreparationMainView>(
        {WindowModel::SkillPreparationMainView, "Main/SkillPreparation/SkillPreparationMainView"});
    UIManager::RegisterView<SkillPreparationCardQuickSelectView>(
        {WindowModel::SkillPreparationCardQuickSelectView,
         "Main/SkillPreparation/SkillPreparationCardQuickSelectView"});
    UIManager::RegisterPanel<SkillPreparationProducePanel>(
        {PanelModel::SkillPreparationProducePanel, "Main/SkillPreparation/SkillPreparationProducePanel"});
    UIManager::RegisterPanel<SkillPreparationInventoryPanel>(
        {PanelModel::SkillPreparationInventoryPanel, "Main/SkillPreparation/SkillPreparationInventoryPanel"});
    UIManager::RegisterPanel<SkillPreparationBuildingPanel>(
        {PanelModel::SkillPreparationBuildingPanel, "Main/SkillPreparation/SkillPreparationBuildingPanel"});
    UIManager::RegisterView<PlunderSkillSettingConfigView>(
        {WindowModel::PlunderSkillSettingConfigView,
         "Main/PlunderView/SkillSetting/SettingConfig/PlunderSkillSettingConfigView"});
    UIManager::RegisterView<SkillEffectPreview>(
        {WindowModel::SkillEffectPreview, "Main/PlunderView/SkillSetting/EffectPreview/SkillEffectPreview"});
    // The slot cell passes its slot when it opens this window, but shows a tip instead when the
    // slot holds base skill 101.
    UIManager::RegisterView<PlunderSkillBaseConfigView>(
        {WindowModel::PlunderSkillBaseConfigView,
         "Main/PlunderView/SkillSetting/SkillBaseSetting/PlunderSkillBaseConfigView"});
    UIManager::RegisterView<PlunderSkillCardConfigView>(
        {WindowModel::PlunderSkillCardConfigView,
         "Main/PlunderView/SkillSetting/SkillCardSetting/PlunderSkillCardConfigView"});
    // The lambda puts off the Instance() call until the hook runs, so registering does not itself
    // touch the manager.
    Hooks::Add(Phase::ManagerInit, 34, [] { SkillPreparationManager::Instance().OnInit(); });
}

}  // namespace wk
