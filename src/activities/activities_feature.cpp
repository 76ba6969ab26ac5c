/*
 * Connects the activity window, the linked activity bundles and several smaller activities to the
 * lobby. Each helper hands callbacks and keys to shared registries: windows to UIManager, icon
 * presses to IconActions, icon dots to IconRedDots, and start-up or refresh calls to Hooks under a
 * phase and a rank. An icon finds its window because both registrations name the same WindowModel
 * value. The managers are reached inside the callbacks, so registering does not itself touch them.
 * The one piece of behaviour kept here is the pop-up step that decides after login whether to open
 * the patrol window.
 */
#include "activities/activities_feature.h"

#include "activities/airdrop/airdrop_views.h"
#include "activities/black_market/black_market_main_view.h"
#include "activities/comeback/comeback_activity_manager.h"
#include "activities/comeback/comeback_activity_view.h"
#include "activities/dragon_boat/dragon_boat_activity_manager.h"
#include "activities/dragon_boat/dragon_boat_shop_view.h"
#include "activities/framework/activity_info_manager.h"
#include "activities/framework/activity_manager.h"
#include "activities/framework/activity_view.h"
#include "activities/framework/lobby_acticity_manager.h"
#include "activities/host_gifts/game_club_manager.h"
#include "activities/host_gifts/side_bar_gift_view.h"
#include "activities/host_gifts/wx_club_gift_view.h"
#include "activities/patrol/auto_patrol_manager.h"
#include "activities/patrol/auto_patrol_view.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// The bundles of linked activities that the battle tab refreshes, at ranks from 66 on.
constexpr EFuncType kBundles[] = {EFuncType::TurtleTouch, EFuncType::Fireworks, EFuncType::Monopoly, EFuncType::Summer};
constexpr int kFirstBundleRank = 66;
/// The pages of the activity window, rows of the `Activity` table: the activities, and those of a limited time.
constexpr int kActivityPage = 1, kTimedActivityPage = 2;

void RegisterFramework() {
    Hooks::Add(Phase::ManagerInit, 26, [] { ActivityInfoManager::Instance().OnInit(); });
    Hooks::Add(Phase::PlayerDataInit, 28, [] { ActivityManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 8,
               [] { ActivityInfoManager::Instance().ReqGetActivityListByTypeAsync(EFuncType::None); });
    // The array's order sets the ranks: TurtleTouch gets 66, Fireworks 67, Monopoly 68 and Summer
    // 69. A bundle inserted in the middle moves the later ones up by one.
    for (int i = 0; i < std::ssize(kBundles); ++i) {
        // The function type is copied into the callback, which therefore depends on neither the
        // loop index nor the array.
        Hooks::Add(Phase::BattleTabShow, kFirstBundleRank + i,
                   [function = kBundles[i]] { ActivityManager::Instance().GetActivityDataReq(function); });
    }
    // Of the bundles above, only this one gets an icon action here. It is a callback rather than a
    // window model, so the manager decides what a press opens.
    IconActions::Register(EFuncType::TurtleTouch, [] { ActivityManager::Instance().TryOpenMainView(); });
}

void RegisterActivityWindow() {
    UIManager::RegisterView<ActivityView>({WindowModel::ActivityView, "Activity/ActivityView"});
    // Both icons open the same window and differ only in the page passed as its argument, 1 here
    // and 2 for the timed activities.
    IconActions::Register(EFuncType::Activity, WindowModel::ActivityView, {kActivityPage});
    IconActions::Register(EFuncType::TimeActivity, WindowModel::ActivityView, {kTimedActivityPage});
    IconRedDots::Register(EFuncType::Activity, RedDotID::mainView_activity);
    IconRedDots::Register(EFuncType::TimeActivity, RedDotID::mainView_activityLimit);
    Hooks::Add(Phase::PlayerDataInit, 9, [] { LobbyActicityManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 6, [] { LobbyActicityManager::Instance().GetActivityListReq(); });
}

void RegisterBlackMarket() {
    UIManager::RegisterView<BlackMarketMainView>({WindowModel::BlackMarket, "BlackMarket/BlackMarketMainView"});
    IconActions::Register(EFuncType::BlackMarket, WindowModel::BlackMarket);
    IconRedDots::Register(EFuncType::BlackMarket, RedDotID::mainview_BlackMarket);
    // Init subscribes the manager to the return to login, where it drops the stalls of the account
    // that left.
    Hooks::Add(Phase::ManagerInit, 31, [] { BlackMarketManager::Instance().Init(); });
    // This asks for the shop page's stall only. The window registered above reads its own stall
    // when it is shown.
    Hooks::Add(Phase::BattleTabShow, 36, [] { BlackMarketManager::Instance().GetBlackMarketDataReq(); });
}

/// After login, the patrol shows itself when rewards wait.
struct PopPipelineShowAutoPatrolCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        if (m_PreSceneType != md::PUSH_REQ_LOGIN) co_return false;
        // Turns the callback into something to await. The condition stays pending until
        // GetPatrolInfo calls back, and a false result ends it without a pop-up.
        TaskSource<bool> fetched;
        AutoPatrolManager::Instance().GetPatrolInfo([fetched](bool stored) { fetched.SetResult(stored); });
        if (!co_await fetched.GetTask()) co_return false;
        // Read only after the fetch has succeeded, so that the answer does not rest on what was
        // known before login. An open patrol with a dot count of 0 still shows nothing.
        co_return AutoPatrolManager::Instance().isOpen() &&
            RedDotManager::getRedDotCount(RedDotID::mainView_autoPatrol) > 0;
    }
    /// The window reports its own end, once the unlock flow it may start has played.
    Task<> onStart() override {
        // The window receives the same behaviour id under which this step is registered with the
        // factory. Opening it does not finish the step; the returned task does.
        UIManager::OpenWindow(WindowModel::AutoPatrolView, {ToInt(Configs::INTERSTITIAL_POP_BEHAVIOR_SHOWAUTOPATROL)});
        return UntilReported();
    }
};

// Both windows are needed: closing the supply window opens the other one through its WindowModel.
void RegisterAirdrop() {
    UIManager::RegisterView<AirdropSupplyView>({WindowModel::AirdropSupplyView, "AirdropSupply/AirdropSupplyView"});
    UIManager::RegisterView<AirdropCloseView>({WindowModel::AirdropCloseView, "AirdropSupply/AirdropCloseView"});
}

void RegisterDragonBoat() {
    UIManager::RegisterView<DragonBoatShopView>(
        {WindowModel::DragonBoatShopView, "DragonBoatShopView/DragonBoatShopView"});
    IconActions::Register(EFuncType::DragonBoatShop, WindowModel::DragonBoatShopView);
    IconRedDots::Register(EFuncType::DragonBoatShop, RedDotID::mainView_DragonBoatShop);
    // The factory builds a new goods object on every call, so no two callers share one through it.
    ShopGoodsDataFactory::Register(kDragonBoatShopType, [] { return std::make_shared<DragonBoatShopGoodsData>(); });
    Hooks::Add(Phase::BattleTabShow, 30, [] { DragonBoatActivityManager::Instance().UpdateDragonBoatActInfo(); });
}

void RegisterComeback() {
    UIManager::RegisterView<ComebackActivityView>(
        {WindowModel::ComebackActivityView, "ComebackActivity/ComebackActivityView"});
    IconActions::Register(EFuncType::ComebackActivity, WindowModel::ComebackActivityView);
    Hooks::Add(Phase::ManagerInit, 56, [] { ComebackActivityManager::Instance().Init(); });
    IconRedDots::Register(EFuncType::ComebackActivity, RedDotID::mainView_ComebackActivity);
    // The parent must be the id given to the icon just above, or the four child dots would be tied
    // to a dot that the icon does not show.
    RedDotManager::registerWithChildren(RedDotID::mainView_ComebackActivity,
                                        {RedDotID::ComebackActivity_Login, RedDotID::ComebackActivity_Task,
                                         RedDotID::ComebackActivity_Shop, RedDotID::ComebackActivity_Preferential});
    Hooks::Add(Phase::BattleTabShow, 44, [] { ComebackActivityManager::Instance().GetComeBackData(); });
}

void RegisterPatrol() {
    UIManager::RegisterView<AutoPatrolView>({WindowModel::AutoPatrolView, "AutoPatrol/AutoPatrolView"});
    // This id links the pop-up step to its configured behaviour.
    PopPipelineCtrlFactory::Register<PopPipelineShowAutoPatrolCtrl>(Configs::INTERSTITIAL_POP_BEHAVIOR_SHOWAUTOPATROL);
    Hooks::Add(Phase::ManagerInit, 19, [] { AutoPatrolManager::Instance().Init(); });
    // No callback is passed, since nothing waits for this refresh, unlike the pop-up condition.
    Hooks::Add(Phase::BattleTabShow, 13, [] { AutoPatrolManager::Instance().GetPatrolInfo(); });
}

}  // namespace

void RegisterActivitiesFeature() {
    RegisterFramework();
    RegisterActivityWindow();
    RegisterBlackMarket();
    RegisterPatrol();
    RegisterAirdrop();
    RegisterDragonBoat();
    RegisterComeback();
    UIManager::RegisterView<SideBarGiftView>({WindowModel::SideBarGiftView, "Gift/SideBarGiftView"});
    IconActions::Register(EFuncType::SideBar, WindowModel::SideBarGiftView);
    IconRedDots::Register(EFuncType::SideBar, RedDotID::mainView_sideBarGift);
    UIManager::RegisterView<WXClubGiftView>({WindowModel::WXClubGiftView, "GameClubGift/WXClubGiftView"});
    IconActions::Register(EFuncType::GameCircle, WindowModel::WXClubGiftView);
    // The club gift has a manager to start and a task list to request, while the side bar gift
    // above has a dot and no hooks.
    Hooks::Add(Phase::ManagerInit, 21, [] { GameClubManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 16, [] { GameClubManager::Instance().GetTaskListDataReq(); });
}

}  // namespace wk
