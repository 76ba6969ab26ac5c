#include "base/home_base/home_base_feature.h"

#include "base/home_base/base_info_views.h"
#include "base/home_base/build_pops.h"
#include "base/home_base/handle_queue_limit_pop_view.h"
#include "base/home_base/main_home_base_panel.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/home_base/reject_battle_views.h"
#include "base/home_base/speed_up_pop.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "base/talent_tree/talent_tree_views.h"
#include "core/hooks.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/coin_bar.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_ports.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

MainHomeBasePanelManager& Base() { return MainHomeBasePanelManager::Instance(); }

void RegisterCurrencies() {
    const auto openShop = [](EItemType item) {
        return [item] {
            EventDispatcher::Fire(kOpenShopView, LobbyPlayerDataManager::GetShopPageIdByItemId(ToInt(item)));
        };
    };
    CoinBar::RegisterCurrency(EItemType::Oil, {.cap = [] { return static_cast<int>(Base().data.GetFuelMaxNum()); },
                                               .buy = openShop(EItemType::Oil)});
    CoinBar::RegisterCurrency(EItemType::Ore, {.cap = [] { return static_cast<int>(Base().data.GetMineralMaxNum()); },
                                               .buy = openShop(EItemType::Ore)});
    CoinBar::RegisterCurrency(EItemType::SlgEnergy, {.cap = [] { return Base().data.GetSlgEnergyMaxNum(); },
                                                     .buy = openShop(EItemType::SlgEnergy)});
}

/// The jump service asks after the buildings of the base through these.
void BindPorts() {
    ports::FindBaseBuilding.Bind([](int buildId) {
        const auto* item = Base().data.GetMapItemDataByBuildID(buildId);
        if (!item) return ports::BaseBuilding{};
        const bool damaged = item->GetBuildStatus() == BaseBuildStatus::Damage;
        return ports::BaseBuilding{damaged ? ports::BaseBuildingState::Damaged : ports::BaseBuildingState::Standing,
                                   item->GetBuildPosID()};
    });
    ports::OpenBaseBuildingWindow.Bind(
        [](WindowModel window, int posId) { UIManager::OpenWindow(window, {MapItemArg{posId}}); });
}

}  // namespace

void RegisterHomeBaseFeature() {
    UIManager::RegisterPanel<MainHomeBasePanel>(PanelModel::MainCastlePanel);
    UIManager::RegisterView<HandleQueueLimitPopView>(WindowModel::HandleQueueLimitPopView);
    UIManager::RegisterView<HomeBaseCanBuildListPop>(WindowModel::HomeBaseCanBuildListPop);
    UIManager::RegisterView<HomeBaseHandlePop>(WindowModel::HomeBaseHandlePop);
    UIManager::RegisterView<HomeBaseUpgradePop>(WindowModel::HomeBaseUpgradePop);
    UIManager::RegisterView<HomeBaseFixPop>(WindowModel::HomeBaseFixPop);
    UIManager::RegisterView<HomeBaseSpeedUpPop>(WindowModel::HomeBaseSpeedUpPop);
    UIManager::RegisterView<HomeBaseUseRejecBattlePropPop>(WindowModel::HomeBaseUseRejecBattlePropPop);
    UIManager::RegisterView<MainBuildingView>(WindowModel::MainBuildingView);
    UIManager::RegisterView<SLGTaskView>(WindowModel::SLGTaskView);
    UIManager::RegisterView<TalentTreeMainView>(WindowModel::TalentTreeMainView);
    UIManager::RegisterView<TalentTreeUpgradePop>(WindowModel::TalentTreeUpgradePop);
    UIManager::RegisterView<TalentTreeAddPropertyPop>(WindowModel::TalentTreeAddPropertyPop);
    Hooks::Add(Phase::ManagerInit, 47, [] { Base().Init(); });
    Hooks::Add(Phase::ManagerInit, 53, [] { TalentTreeManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 59, [] { Base().FirstToGetData(); });
    Hooks::Add(Phase::BattleTabShow, 63, [] { Base().ReqSLGRedInfo(); });
    RegisterCurrencies();
    BindPorts();
}

}  // namespace wk
