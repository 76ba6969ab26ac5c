#include "battle/battle_screen.h"

#include "ui/framework/ui_manager.h"

namespace wk {

Task<> BattleScreen::Open() { return isHeadless ? Task<>() : UIManager::OpenWindow(WindowModel::UIBattleMainView); }

bool BattleScreen::IsOpen() { return isHeadless || UIManager::IsOpen(WindowModel::UIBattleMainView); }

bool BattleScreen::IsShowingSkillOptions() {
    const Ref<UIWindowBase> window = UIManager::GetWindow(WindowModel::UIBattleMainView);
    const Ref<UIPanel> panel = window ? window->GetPanel(PanelModel::BattleSkillOptionsPanel) : nullptr;
    // A panel that is still loading counts, or each frame until then would ask for another.
    return panel && (panel->IsShow() || (panel->IsActive() && !panel->IsLoadComplete()));
}

void BattleScreen::OfferRevive() {
    if (!isHeadless) UIManager::OpenWindow(WindowModel::UIBattleChallengeReviveView);
}

}  // namespace wk
