/*
 * Enters the shop tab's panels and windows, with the saving pot and the time peddler, in the
 * lobby's registries through one call. Each window model is tied to a class and a layout path, and
 * the two features also tie their lobby icon to a window and a red dot. The time peddler's own
 * work is only queued here, as hooks that run in later phases.
 */
#include "commerce/shop/shop_tab_feature.h"

#include "commerce/saving_pot/saving_pot_view.h"
#include "commerce/shop/black_market_section.h"
#include "commerce/shop/gun_limit_box_pop_view.h"
#include "commerce/shop/main_new_shop_panel.h"
#include "commerce/shop/main_shop_new_panel.h"
#include "commerce/shop/open_shop_weapon_box_view.h"
#include "commerce/shop/shop_box_rate_view.h"
#include "commerce/shop/shop_chip_box_views.h"
#include "commerce/time_peddler/time_peddler.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterShopTabFeature() {
    UIManager::RegisterPanel<MainNewShopPanel>({PanelModel::MainNewShopPanel, "MainShop/MainNewShopPanel"});
    // Model and class names differ here: MainShopPanel is served by MainShopNewPanel, while
    // MainNewShopPanel above is another panel with its own layout.
    UIManager::RegisterPanel<MainShopNewPanel>({PanelModel::MainShopPanel, "Shop/MainShopNewPanel"});
    UIManager::RegisterView<ShopBoxRateView>({WindowModel::ShopBoxRateView, "MainShop/BoxShop/ShopBoxRateView"});
    UIManager::RegisterView<OpenShopWeaponBoxView>(
        {WindowModel::OpenShopWeaponBoxView, "MainShop/BoxShopOpen/OpenShopWeaponBoxView"});
    UIManager::RegisterView<ShopBuyChipBoxView>({WindowModel::ShopBuyChipBoxView, "Shop/ShopBuyChipBoxView"});
    UIManager::RegisterView<ShopChipBoxRewardView>({WindowModel::ShopChipBoxRewardView, "Shop/ShopChipBoxRewardView"});
    UIManager::RegisterView<BuySureView>({WindowModel::BuySureView, "MainShop/CommonShop/BuySureView"});
    UIManager::RegisterView<GunLimitBoxPopView>(
        {WindowModel::GunLimitBoxPopView, "MainShop/BoxShopLimitPop/GunLimitBoxPopView"});
    RegisterGunLimitBoxPop();
    UIManager::RegisterView<SavingPotView>({WindowModel::SavingPot, "SavingPot/SavingPotView"});
    // The icon refers to its window by model, so this must stay the model registered just above.
    IconActions::Register(EFuncType::SavingPot, WindowModel::SavingPot);
    UIManager::RegisterView<TimePeddlerMainView>({WindowModel::TimePeddlerMainView, "TimePeddler/TimePeddlerMainView"});
    IconActions::Register(EFuncType::TimePeddler, WindowModel::TimePeddlerMainView);
    IconRedDots::Register(EFuncType::SavingPot, RedDotID::mainView_savingPot);
    IconRedDots::Register(EFuncType::TimePeddler, RedDotID::mainView_TimePeddler, RedDotID::mainView_TimePeddler);
    // Init registers the goods type of the peddler's stalls, so it has to run before their goods
    // lists are built.
    Hooks::Add(Phase::ManagerInit, 32, [] { TimePeddlerManager::Instance().Init(); });
    // Nothing waits for this request or reads its result; the manager itself passes the outcome on
    // to the lobby icon.
    Hooks::Add(Phase::BattleTabShow, 54, [] { TimePeddlerManager::Instance().OnSendGetTimePeddlerData(); });
}

}  // namespace wk
