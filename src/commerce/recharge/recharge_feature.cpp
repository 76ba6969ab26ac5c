/*
 * Wires the recharge screens into the lobby with one call: windows, icon taps, red dots, startup
 * hooks, pop-ups and the port that opens choice boxes. Registration itself fetches and shows
 * nothing; the hooks, event handlers and pop-up controller do their work later, when called. They
 * share no state of their own and read the manager singletons each time, so an icon refresh sees
 * whatever those managers last stored. The pop-up controller fetches the three-day packs first,
 * then asks the same manager whether to pop and with which pack.
 */
#include "commerce/recharge/recharge_feature.h"

#include "activities/framework/activity_info_manager.h"
#include "activities/framework/sys_activity_item_info.h"
#include "commerce/recharge/cumulate_recharge_manager.h"
#include "commerce/recharge/cumulate_recharge_view.h"
#include "commerce/recharge/daily_recharge_act_mgr.h"
#include "commerce/recharge/daily_recharge_act_view.h"
#include "commerce/recharge/first_recharge_gift_bag_view.h"
#include "commerce/recharge/first_recharge_tdgb_view.h"
#include "commerce/recharge/first_recharge_three_day_gift_bag_manager.h"
#include "commerce/recharge/lobby_gift_bagl_manager.h"
#include "commerce/recharge/recharge_gift_view.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/task/task.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_ports.h"

namespace wk {
namespace {

using enum Configs::InterstitialPopBehaviorEnum;

// Ranks for Hooks::Add. The Init ones go with Phase::ManagerInit; the List, Data and Icon ones go
// with Phase::BattleTabShow. Compare a number only with those of its own phase.
constexpr int kBattleTabIconRank = 4;
constexpr int kCumulateRechargeInitRank = 37;
constexpr int kCumulateRechargeListRank = 26;
constexpr int kDailyRechargeInitRank = 41;
constexpr int kThreeDayPacksInitRank = 36;
constexpr int kThreeDayPacksDataRank = 7;
constexpr int kDailyRechargeListRank = 34;

FirstRechargeThreeDayGiftBagManager& ThreeDayPacks() { return FirstRechargeThreeDayGiftBagManager::Instance(); }

/// The first-recharge icon stays until the current stage is taken; before the first stage list it keeps its look.
void RefreshFirstPurchaseIcon() {
    const auto& bag = LobbyGiftBaglManager::Instance();
    // The lock comes first and hides the icon whatever stage data is held. An unlocked function
    // without data falls through both branches and leaves the icon untouched.
    if (!FuncUnlockManager::Instance().IsUnlock(EFuncType::FirstPurchase).open) {
        LobbyIconListManager::Instance().setIsEffective(EFuncType::FirstPurchase, false);
    } else if (bag.firstGiftBagData) {
        // IsFirstPurchaseOffered also answers true when no list is held, so without the test above
        // this would switch the icon on before the server has spoken. With a list, a current stage
        // marked received turns the icon off, while a current stage that the list lacks still
        // counts as offered.
        LobbyIconListManager::Instance().setIsEffective(EFuncType::FirstPurchase, bag.IsFirstPurchaseOffered());
    }
}

/// The recharge activity's icon shows while its record runs.
void RefreshRechargeGiftIcon() {
    // Looks up the record by the same id that RechargeGiftView uses, so the icon and its window go
    // by one activity. The store can have no such record, which is why the pointer is tested
    // before IsTimeEnd below; the icon is then hidden.
    const auto* activity = ActivityInfoManager::Instance().GetSysActivityItemByType(RechargeGiftView::kActivityId);
    const bool open = FuncUnlockManager::Instance().IsUnlock(EFuncType::CumulateConsume).open;
    LobbyIconListManager::Instance().setIsEffective(EFuncType::CumulateConsume,
                                                    open && activity && !activity->IsTimeEnd());
}

/// The three-day packs pop up while one can be bought or claimed; the window ends the pop-up, after any limited pack it
/// offers on closing.
struct PopPipelineFirstRechargeThreeDayGiftBagCtrl : PopPipelineBaseCtrl {
    // Turns the callback-style fetch into something the coroutine can await. The lambda holds its
    // own copy of the source, and the condition stays suspended until that copy is given a result,
    // so the callback has to run for the pop-up to be decided at all.
    Task<bool> onCondition() override {
        TaskSource<bool> fetched;
        ThreeDayPacks().GetUserFirstPurchaseSignData([fetched](bool ok) { fetched.SetResult(ok); });
        // A fetch that reports false ends the condition here with false. ShouldPop is then not
        // asked, so packs left from an earlier fetch cannot raise the window.
        co_return co_await fetched.GetTask() && checkIsPop();
    }
    // The local test on the refreshed packs; it answers, and the condition that awaited the fetch completes with it.
    static bool checkIsPop() { return ThreeDayPacks().ShouldPop(); }
    // The pack id is read when the window opens rather than carried over from the condition, and
    // goes in as the window's only argument.
    Task<> onStart() override {
        UIManager::OpenWindow(WindowModel::FirstRechargeThreeDayGiftBagView, {ThreeDayPacks().ShouldCurPopPackID()});
        return UntilReported();
    }
};

}  // namespace

void RegisterRechargeFeature() {
    UIManager::RegisterView<FirstRechargeGiftBagView>(
        {WindowModel::FirstRechargeGiftBagView, "GiftBag/FirstRechargeOld/FirstRechargeGiftBagView"});
    // The EFuncType is the key that joins the parts of a feature: the same value names the icon's
    // tap here, its red dot further down and its visibility in the refresh functions above.
    IconActions::Register(EFuncType::FirstPurchase, WindowModel::FirstRechargeGiftBagView);
    UIManager::RegisterView<RechargeGiftView>({WindowModel::RechargeGiftView, "RechargeGift/RechargeGiftView"});
    IconActions::Register(EFuncType::CumulateConsume, WindowModel::RechargeGiftView);
    UIManager::RegisterView<CumulateRechargeView>(
        {WindowModel::CumulateRechargeView, "CumulateRecharge/CumulateRechargeView"});
    IconActions::Register(EFuncType::CumulateRecharge, WindowModel::CumulateRechargeView);
    Hooks::Add(Phase::ManagerInit, kCumulateRechargeInitRank, [] { CumulateRechargeManager::Instance().Init(); });
    UIManager::RegisterView<DailyRechargeActView>(
        {WindowModel::DailyRechargeActView, "DailyRecharge_51/MainView/DailyRechargeActView"});
    IconActions::Register(EFuncType::DailyRecharge_51, WindowModel::DailyRechargeActView);
    UIManager::RegisterView<FirstRechargeTDGBView>(
        {WindowModel::FirstRechargeThreeDayGiftBagView, "GiftBag/FirstRechargeTDGB/FirstRechargeTDGBView"});
    IconActions::Register(EFuncType::FirstPurchaseSign, WindowModel::FirstRechargeThreeDayGiftBagView);
    Hooks::Add(Phase::ManagerInit, kThreeDayPacksInitRank,
               [] { FirstRechargeThreeDayGiftBagManager::Instance().Init(); });
    // All three pop ids get the same controller, so they share one condition and one window. The
    // controller is not told which id started it.
    for (const PopId id : {INTERSTITIAL_POP_BEHAVIOR_FIRSTRECHARGETHREEDAYGIFTBAG,
                           INTERSTITIAL_POP_BEHAVIOR_FIRSTRECHARGETHREEDAYGIFTBAG2,
                           INTERSTITIAL_POP_BEHAVIOR_FIRSTCHARGEBATTLEFAILURE}) {
        PopPipelineCtrlFactory::Register<PopPipelineFirstRechargeThreeDayGiftBagCtrl>(id);
    }
    Hooks::Add(Phase::BattleTabShow, kThreeDayPacksDataRank,
               [] { FirstRechargeThreeDayGiftBagManager::Instance().InitGetPackData(); });
    Hooks::Add(Phase::ManagerInit, kDailyRechargeInitRank, [] { DailyRechargeActMgr::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, kDailyRechargeListRank,
               [] { DailyRechargeActMgr::Instance().UpdateDailyRechargeInfo(); });
    Hooks::Add(Phase::BattleTabShow, kCumulateRechargeListRank,
               [] { CumulateRechargeManager::Instance().GetActivityList(); });
    // Init registers the reply handlers of LobbyGiftBaglManager. Until it has run, a stage list
    // from the server does not reach firstGiftBagData.
    Hooks::Add(Phase::PlayerDataInit, 12, [] { LobbyGiftBaglManager::Instance().Init(); });
    // The first id is the parent and the braces hold its children. The parents are the ids hung on
    // the lobby icons below.
    RedDotManager::registerWithChildren(RedDotID::mainView_firstRecharge, {RedDotID::firstRechargeBtn});
    RedDotManager::registerWithChildren(RedDotID::DailyRechargeAct_51, {RedDotID::DailyRechargeAct_FreeGoods,
                                                                        RedDotID::DailyRechargeAct_Task_RedPoint});
    IconRedDots::Register(EFuncType::FirstPurchaseSign, RedDotID::mainView_firstRecharge);
    IconRedDots::Register(EFuncType::CumulateRecharge, RedDotID::mainView_CumulateRecharge);
    IconRedDots::Register(EFuncType::CumulateConsume, RedDotID::mainView_Recharge);
    IconRedDots::Register(EFuncType::DailyRecharge_51, RedDotID::DailyRechargeAct_51);
    // Not a request: the battle tab switches this icon with its top buttons each time it shows.
    Hooks::Add(Phase::BattleTabShow, kBattleTabIconRank, RefreshFirstPurchaseIcon);
    // LobbyGiftBaglManager stores a reply before it fires either event, so the refresh reads the
    // new state. A take that marks the current stage received hides the icon, and a later list
    // with a new current stage can bring it back.
    EventDispatcher::Add(kOnFirstRechargeGiftBagRefresh, RefreshFirstPurchaseIcon);
    EventDispatcher::Add(kOnGetFirstRechargeInfo, RefreshFirstPurchaseIcon);
    // The end time of the recharge activity is read when this event fires, not on a timer.
    EventDispatcher::Add(kOnSysActivityListStored, RefreshRechargeGiftIcon);
    // Sends one choice with a count of 1 per call. The caller gets no result back: the reply goes
    // to OnUseItemSelectRewardRsp, which shows the rewards.
    ports::UseSelectBox.Bind([](int boxItemId, int chosenItemId) {
        md::SelectedItem chosen;
        chosen.set_itemid(chosenItemId);
        chosen.set_num(1);
        LobbyGiftBaglManager::Instance().GetUseItemSelectRewardReq(boxItemId, {chosen});
    });
}

}  // namespace wk
