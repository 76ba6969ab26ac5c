/*
 * Wires the base into the rest of the client through one call: it registers red dots, the map
 * panel and the windows, adds the start-up and tab hooks, then gives the coin bar its caps and the
 * jump service its two ports. The lambdas capture nothing and reach the managers through their
 * singletons when they run, so a cap or a building lookup reflects the model at that moment, not
 * at registration.
 */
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
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_enum.h"
#include "config/enums/shop_type.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/shell/coin_bar.h"
#include "lobby/shell/lobby_navigation.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_ports.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

MainHomeBasePanelManager& Base() { return MainHomeBasePanelManager::Instance(); }

/// The goods that the coin bar's plus signs sell: ore by count, raid energy in the quick-buy window.
constexpr int kOreGoods = 402011;
constexpr int kSlgEnergyGoods = 402013;

void BuyOre() {
    // The lookup may find no goods, so the pointer is tested before it is dereferenced; the window
    // is then asked for with a null argument in place of the goods.
    const md::ShopGoods* ore = LobbyShopManager::Instance().GetGoodsData(kOreGoods);
    OpenFeatureWindow(WindowModel::ShopBuySelectNumView, {ore ? Arg(*ore) : Arg(nullptr), SelectNumType::Ore});
}

void BuySlgEnergy() {
    // Unlike the ore window, this one gets the goods id inside a list and not the goods row, so no
    // lookup is needed here.
    OpenFeatureWindow(WindowModel::ShopQuickBuyPopView, {ShopIndex::kResources, std::vector<int>{kSlgEnergyGoods}});
}

// Caps are functions because they follow the level of a building, which can change long after this
// runs. Fuel and ore caps are floats in the model and are cut to whole numbers here: 1500.9 counts
// as 1500.
void RegisterCurrencies() {
    // Fuel cannot be bought from the bar.
    CoinBar::RegisterCurrency(EItemType::Oil, {.cap = [] { return static_cast<int>(Base().data.GetFuelMaxNum()); }});
    CoinBar::RegisterCurrency(
        EItemType::Ore,
        {.cap = [] { return static_cast<int>(Base().data.GetMineralMaxNum()); }, .shortNumbers = true, .buy = BuyOre});
    CoinBar::RegisterCurrency(
        EItemType::SlgEnergy,
        {.cap = [] { return Base().data.GetSlgEnergyMaxNum(); }, .shortNumbers = true, .buy = BuySlgEnergy});
}

/// The jump service asks after the buildings of the base through these.
void BindPorts() {
    // An id that no position holds gives a default BaseBuilding. Otherwise only ruins count as
    // Damaged: a building still under construction, repair or upgrade is reported as Standing.
    ports::FindBaseBuilding.Bind([](int buildId) {
        const auto* item = Base().data.GetMapItemDataByBuildID(buildId);
        if (!item) return ports::BaseBuilding{};
        const bool damaged = item->GetBuildStatus() == BaseBuildStatus::Damage;
        return ports::BaseBuilding{damaged ? ports::BaseBuildingState::Damaged : ports::BaseBuildingState::Standing,
                                   item->GetBuildPosID()};
    });
    // A window opened through this port must take a MapItemArg as its first argument, since the
    // position is all it is given.
    ports::OpenBaseBuildingWindow.Bind(
        [](WindowModel window, int posId) { UIManager::OpenWindow(window, {MapItemArg{posId}}); });
}

}  // namespace

void RegisterHomeBaseFeature() {
    RedDotManager::registerWithChildren(
        RedDotID::mainView_militarybase,
        {RedDotID::militarybase_workshop_btn, RedDotID::militarybase_monster_btn, RedDotID::militarybase_fort_btn,
         RedDotID::militarybase_attck, RedDotID::militarybase_task, RedDotID::main_Guild});
    UIManager::RegisterPanel<MainHomeBasePanel>({PanelModel::MainCastlePanel, "Main/HomeBase/MainHomeBasePanel"});
    // The one window here that names a sorting layer; the other registrations leave that field at
    // its default.
    UIManager::RegisterView<HandleQueueLimitPopView>(
        {WindowModel::HandleQueueLimitPopView, "Main/Common/HandleQueueLimitPopView", WindowSortingLayer::Info});
    UIManager::RegisterView<HomeBaseCanBuildListPop>(
        {WindowModel::HomeBaseCanBuildListPop, "Main/HomeBase/HomeBaseCanBuildListPop"});
    UIManager::RegisterView<HomeBaseHandlePop>({WindowModel::HomeBaseHandlePop, "Main/HomeBase/HomeBaseHandlePop"});
    UIManager::RegisterView<HomeBaseUpgradePop>({WindowModel::HomeBaseUpgradePop, "Main/HomeBase/HomeBaseUpgradePop"});
    UIManager::RegisterView<HomeBaseFixPop>({WindowModel::HomeBaseFixPop, "Main/HomeBase/HomeBaseFixPop"});
    UIManager::RegisterView<HomeBaseSpeedUpPop>({WindowModel::HomeBaseSpeedUpPop, "Main/HomeBase/HomeBaseSpeedUpPop"});
    UIManager::RegisterView<HomeBaseUseRejecBattlePropPop>(
        {WindowModel::HomeBaseUseRejecBattlePropPop, "Main/Common/HomeBaseUseRejecBattlePropPop"});
    // The window model and the prefab carry different names here, so a rename has to look for
    // both.
    UIManager::RegisterView<MainBuildingView>({WindowModel::MainBuildingView, "Main/Base/BaseBuildingView"});
    UIManager::RegisterView<SLGTaskView>({WindowModel::SLGTaskView, "Main/SLGTask/SLGTaskView"});
    UIManager::RegisterView<TalentTreeMainView>(
        {WindowModel::TalentTreeMainView, "Main/TalentTree/TalentTreeMainView"});
    UIManager::RegisterView<TalentTreeUpgradePop>(
        {WindowModel::TalentTreeUpgradePop, "Main/TalentTree/TalentTreeUpgradePop"});
    UIManager::RegisterView<TalentTreeAddPropertyPop>(
        {WindowModel::TalentTreeAddPropertyPop, "Main/TalentTree/TalentTreeAddPropertyPop"});
    // Both managers are initialised in the ManagerInit phase; until then nothing in this function
    // has called them.
    Hooks::Add(Phase::ManagerInit, 47, [] { Base().Init(); });
    Hooks::Add(Phase::ManagerInit, 53, [] { TalentTreeManager::Instance().Init(); });
    // The data requests are tied to the battle tab being shown, not to manager start-up.
    Hooks::Add(Phase::BattleTabShow, 59, [] { Base().FirstToGetData(); });
    Hooks::Add(Phase::BattleTabShow, 63, [] { Base().ReqSLGRedInfo(); });
    RegisterCurrencies();
    BindPorts();
}

}  // namespace wk
