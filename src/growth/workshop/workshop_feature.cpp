/*
 * Makes the workshops available by registration alone: one call groups their red dots, registers
 * the panel and the level-up window, and leaves the manager's work to two later phases.
 */
#include "growth/workshop/workshop_feature.h"

#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/workshop/lobby_work_shop_manager.h"
#include "growth/workshop/work_shop_panel.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterWorkshopFeature() {
    RedDotManager::registerWithChildren(
        RedDotID::militarybase_workshop_btn,
        {RedDotID::workshop_produce1, RedDotID::workshop_produce2, RedDotID::workshop_produce3});
    // The manager is first looked up inside the callback, so registering neither initialises it
    // nor sends a request.
    Hooks::Add(Phase::PlayerDataInit, 4, [] { LobbyWorkShopManager::Instance().Init(); });
    UIManager::RegisterPanel<WorkShopPanel>({PanelModel::WorkShopPanel, "MilitaryBase/WorkShop/WorkShopPanel"});
    // A window is keyed by WindowModel, unlike the panel's PanelModel.
    UIManager::RegisterView<WorkShopLvUpView>(
        {WindowModel::WorkShopLvUpView, "MilitaryBase/WorkShop/WorkShopLvUpView"});
    Hooks::Add(Phase::MainViewShow, 6, [] { LobbyWorkShopManager::Instance().GetUserMakingDataReq(); });
}

}  // namespace wk
