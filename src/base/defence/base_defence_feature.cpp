/*
 * Ties the windows and panels of the base's defence to the models they are opened by and to their
 * template paths, then queues the start-up of the managers behind them. Registering builds no
 * window and starts no manager: the managers are reached from hooks that run in the ManagerInit
 * phase. After that a caller needs just the model, as when the barracks window opens
 * ZombiesCategorizeView through UIManager.
 */
#include "base/defence/base_defence_feature.h"

#include "base/defence/barracks_views.h"
#include "base/defence/deploy_manager.h"
#include "base/defence/deploy_views.h"
#include "base/defence/facility_views.h"
#include "base/defence/zombie_production_facility_manager.h"
#include "base/defence/zombies_brracks_manager.h"
#include "core/hooks.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterBaseDefenceFeature() {
    UIManager::RegisterView<DeployMainView>({WindowModel::DeployMainView, "Main/Deploy/DeployMainView"});
    UIManager::RegisterPanel<DeployBuildingPanel>({PanelModel::DeployBuildingPanel, "Main/Deploy/DeployBuildingPanel"});
    UIManager::RegisterPanel<DeployDetailPanel>({PanelModel::DeployDetailPanel, "Main/Deploy/DeployDetailPanel"});
    UIManager::RegisterView<DeployWaveUpgradeView>(
        {WindowModel::DeployWaveUpgradeView, "Main/Deploy/DeployWaveUpgradeView"});
    UIManager::RegisterView<MyDefendDeployView>(
        {WindowModel::MyDefendDeployView, "Main/PlunderView/ModifyDefend/MyDefendDeployView"});
    UIManager::RegisterView<ZombiesBrracksMainView>(
        {WindowModel::ZombiesBrracksMainView, "Main/ZombieBrracks/ZombiesBrracksMainView"});
    UIManager::RegisterView<ZombiesCategorizeView>(
        {WindowModel::ZombiesCategorizeView, "Main/ZombieBrracks/ZombiesCategorizeView"});
    UIManager::RegisterView<ZombiesDetailView>(
        {WindowModel::ZombiesDetailView, "Main/ZombieBrracks/ZombiesDetailView"});
    // The one entry here whose model and class differ in name: callers open
    // ZombieProductionFacilityView and get a ZombieProductMainView.
    UIManager::RegisterView<ZombieProductMainView>(
        {WindowModel::ZombieProductionFacilityView, "Main/ZombieProductionFacility/ZombieProductMainView"});
    UIManager::RegisterPanel<ZombieProductBuildingPanel>(
        {PanelModel::ZombieProductBuildingPanel, "Main/ZombieProductionFacility/ZombieProductBuildingPanel"});
    UIManager::RegisterPanel<ZombieProductTrainningPanel>(
        {PanelModel::ZombieProductTrainningPanel, "Main/ZombieProductionFacility/ZombieProductTrainningPanel"});
    // Each manager's Instance() is called inside the hook, so the singleton is first touched from
    // here when the phase runs, not while the features are still being registered.
    Hooks::Add(Phase::ManagerInit, 48, [] { ZombiesBrracksMananger::Instance().OnInit(); });
    Hooks::Add(Phase::ManagerInit, 49, [] { DeployManager::Instance().Init(); });
    // Beside the managers of the start-up list: it starts only to forget the account on a return to login.
    Hooks::Add(Phase::ManagerInit, 50, [] { ZombieProductionFacilityManager::Instance().Init(); });
}

}  // namespace wk
