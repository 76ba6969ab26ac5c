#include "growth/workshop/workshop_feature.h"

#include "core/hooks.h"
#include "growth/workshop/lobby_work_shop_manager.h"
#include "growth/workshop/work_shop_panel.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterWorkshopFeature() {
    Hooks::Add(Phase::PlayerDataInit, 4, [] { LobbyWorkShopManager::Instance().Init(); });
    UIManager::RegisterPanel<WorkShopPanel>(PanelModel::WorkShopPanel);
    UIManager::RegisterView<WorkShopLvUpView>(WindowModel::WorkShopLvUpView);
    Hooks::Add(Phase::MainViewShow, 6, [] { LobbyWorkShopManager::Instance().GetUserMakingDataReq(); });
}

}  // namespace wk
