#include "growth/fortress/fortress_feature.h"

#include "core/hooks.h"
#include "growth/fortress/fort_skill_equip_view.h"
#include "growth/fortress/fort_skin_view.h"
#include "growth/fortress/fort_view.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "net/ports.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterFortressFeature() {
    UIManager::RegisterView<FortView>(WindowModel::FortView);
    UIManager::RegisterPanel<FortPanel>(PanelModel::FortPanel);
    UIManager::RegisterView<FortLvUpView>(WindowModel::FortLvUpView);
    UIManager::RegisterView<FortSkillEquipView>(WindowModel::FortSkillEquipView);
    UIManager::RegisterView<FortSkinView>(WindowModel::FortSkinView);
    UIManager::RegisterView<FortLvUpStarSuccessView>(WindowModel::FortLvUpStarSuccessView);

    Hooks::Add(Phase::PlayerDataInit, 3, [] { LobbyFortManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 23, [] { LobbyFortManager::Instance().GetFortDataReq(); });
    ports::FortIdOfItem.Bind(LobbyFortManager::GetFortIdByItemId);
}

}  // namespace wk
