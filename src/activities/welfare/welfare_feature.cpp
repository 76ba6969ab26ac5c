/*
 * Ties the welfare centres, the game hall windows and the questionnaires into the lobby: it binds
 * views to window models, icons to windows and red dots, and pop-up steps to the pipeline. Each
 * group also adds hooks, one phase setting up its managers and another asking for or updating data
 * when the battle tab shows. Managers are reached only inside those lambdas, so registering sends
 * no request and touches no manager. Data then flows from a manager's reply to the child dots and
 * icon states, which the bindings made here connect to the lobby.
 */
#include "activities/welfare/welfare_feature.h"

#include "activities/questionnaire/questionnaire_main_view.h"
#include "activities/questionnaire/questionnaire_manager.h"
#include "activities/questionnaire/questionnaire_view.h"
#include "activities/welfare/qq_big_shot_manager.h"
#include "activities/welfare/qq_big_shot_view.h"
#include "activities/welfare/qq_hall_privilege_manager.h"
#include "activities/welfare/qq_hall_privilege_view.h"
#include "activities/welfare/walfare_center_main_view.h"
#include "activities/welfare/walfare_center_qqmini_main_view.h"
#include "activities/welfare/walfare_center_tt_main_view.h"
#include "activities/welfare/walfare_gift_views.h"
#include "activities/welfare/walfare_manager.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/task/waits.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "lobby/shell/lobby_ports.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// Only the main view is bound to an icon. QuestionnaireView is registered under its own window
// model, so code that opens it must name that model.
void RegisterQuestionnaires() {
    UIManager::RegisterView<QuestionnaireMainView>(
        {WindowModel::QuestionnaireMainView, "Questionnaire/QuestionnaireMainView"});
    IconActions::Register(EFuncType::Questionnaire, WindowModel::QuestionnaireMainView);
    UIManager::RegisterView<QuestionnaireView>({WindowModel::QuestionnaireView, "Questionnaire/QuestionnaireView"});
    Hooks::Add(Phase::ManagerInit, 66, [] { QuestionnaireManager::Instance().Init(); });
    IconRedDots::Register(EFuncType::Questionnaire, RedDotID::mainView_questionnaire);
    Hooks::Add(Phase::BattleTabShow, 70, [] { QuestionnaireManager::Instance().GetUserQuestionAnswerData(); });
}

/// After a battle, a host with a desktop entry of its own offers the shortcut once a player on a device.
struct PopPipelineFirstPop : PopPipelineBaseCtrl {
    // The mark is stored under this exact text. Renaming it would make the lookup come back empty,
    // and players who had already had the offer would get it again.
    static constexpr const char* kShownKey = "cacheKey_ISFirstWin";

    /// Letting the offer through marks it as shown.
    Task<bool> onCondition() override {
        // The checks stop at the first one that fails, so the current platform and the storage are
        // asked only after a battle on a host that supports the shortcut and runs the game alone.
        const bool offered = PlatformManager::IsSupportAddToTab() && PlatformManager::IsAloneIn() && IsAfterBattle() &&
                             !PlatformManager::CurPlatform().HasFirstPop() &&
                             PlatformManager::GetLocalStorage(kShownKey, "", true).empty();
        // This makes the condition a one-time question: the first passing call finds the key
        // empty, stores "1" and returns true, and the next call finds "1" and returns false. The
        // mark is written before the window opens, so an offer that passes here but is never seen
        // is still used up.
        if (offered) PlatformManager::SetLocalStorage(kShownKey, "1", true);
        co_return offered;
    }
    /// The window reports its own end when it is hidden.
    Task<> onStart() override {
        // This is a plain function, not a coroutine: the window is opened during the call itself,
        // and the returned task covers only the wait for its end.
        UIManager::OpenWindow(WindowModel::FirstPop);
        return UntilReported();
    }
};

/// The host's welfare centre, when the server puts it in a series: it lasts until the player closes it.
struct PopPipelineTTWelfareCenterCtrl : PopPipelineBaseCtrl {
    // No host check is made here, so each turn the series gives this step opens the window.
    Task<bool> onCondition() override { return FromResult(true); }
    // Opens the welfare centre itself: its destroy ends the turn, and nothing else in the series would open it.
    Task<> onStart() override { return ShowWindow(WindowModel::WalfareCenterTTMainView); }
};

void RegisterHostWelfare() {
    UIManager::RegisterView<WalfareCenterTTMainView>(
        {WindowModel::WalfareCenterTTMainView, "Walfare/WalfareCenterTTMainView"});
    IconActions::Register(EFuncType::WalfareCenterTT, WindowModel::WalfareCenterTTMainView);
    UIManager::RegisterView<WalfareCenterMainView>(
        {WindowModel::WalfareCenterMainView, "Walfare/WalfareCenterMainView"});
    IconActions::Register(EFuncType::WalfareCenter, WindowModel::WalfareCenterMainView);
    UIManager::RegisterView<FirstPopMainView>({WindowModel::FirstPop, "FirstPop/FirstPopMainView"});
    // The two gift windows get no icon here. Their panels ask for the gift tasks themselves when
    // they open, as the request made on the battle tab covers only the centre's four tasks.
    UIManager::RegisterView<WalfareKSDesktop>({WindowModel::WalfareKSDesktop, "Walfare/WalfareKSDesktop"});
    UIManager::RegisterView<WalfareShare>({WindowModel::WalfareShare, "Walfare/WalfareShare"});
    IconActions::Register(EFuncType::FirstPop, WindowModel::FirstPop);
    IconRedDots::Register(EFuncType::FirstPop, RedDotID::mainView_isFirstPop);
    // WalfareKSDesktop reports this same id as complete when it hides, so the id must stay the
    // same in both places.
    PopPipelineCtrlFactory::Register<PopPipelineFirstPop>(Configs::INTERSTITIAL_POP_BEHAVIOR_HWADDDESTOPPOP);
    PopPipelineCtrlFactory::Register<PopPipelineTTWelfareCenterCtrl>(
        Configs::INTERSTITIAL_POP_BEHAVIOR_TTWELFARECENTER);
    // Init fills the task id lists and records. Until it has run, GetTTItemData returns null and a
    // list request would carry no ids, so it belongs in a phase ahead of the battle tab's
    // requests.
    Hooks::Add(Phase::ManagerInit, 43, [] { WalfareManager::Instance().Init(); });
    IconRedDots::Register(EFuncType::WalfareCenter, RedDotID::mainView_WalfareCenter);
    IconRedDots::Register(EFuncType::WalfareCenterTT, RedDotID::mainView_WalfareCenterTT);
    // WalfareManager sets the counts of the children, not of this parent. The first-pop child is
    // used only where the host has the welfare centre; elsewhere the same task lights
    // mainView_isFirstPop, bound to the FirstPop icon above.
    RedDotManager::registerWithChildren(RedDotID::mainView_WalfareCenter,
                                        {RedDotID::WalfareMainView_Normal, RedDotID::WalfareMainView_FirstPop});
    // The first child stands for the desktop pair of tasks and the second for the sidebar pair.
    // Each is 0 or 1: with both 200010 and 200015 unclaimed, the first still counts 1.
    RedDotManager::registerWithChildren(RedDotID::mainView_WalfareCenterTT,
                                        {RedDotID::mainView_WalfareCenterTT1, RedDotID::mainView_WalfareCenterTT2});
    // On a host without a centre of its own this returns before sending anything, so the hook
    // needs no host check.
    Hooks::Add(Phase::BattleTabShow, 35, [] { WalfareManager::Instance().GetTTTaskListDataReq(); });
    // Neither this read nor the next is awaited, and their replies may come in either order. Each
    // writes its own flag, and the centre's icon is shown while either flag is true.
    Hooks::Add(Phase::BattleTabShow, 52, [] { WalfareManager::Instance().SendToGetFirstPopData(); });
    Hooks::Add(Phase::BattleTabShow, 53, [] { WalfareManager::Instance().SendToSetCommonUseData(); });
    // Lets the lobby repeat the two single-task reads without depending on this manager. The
    // four-task list is not read again here.
    ports::RefreshHostTasks.Bind([] {
        WalfareManager::Instance().SendToGetFirstPopData();
        WalfareManager::Instance().SendToSetCommonUseData();
    });
}

void RegisterQQMiniWelfare() {
    UIManager::RegisterView<WalfareCenterQQMiniMainView>(
        {WindowModel::WalfareCenterQQMiniMainView, "WalfareQQMini/WalfareCenterQQMiniMainView"});
    IconActions::Register(EFuncType::WalfareCenterQQMini, WindowModel::WalfareCenterQQMiniMainView);
    Hooks::Add(Phase::ManagerInit, 44, [] { WalfareCenterQQminiManager::OnInit(); });
    IconRedDots::Register(EFuncType::WalfareCenterQQMini, RedDotID::mainView_WalfareCenterQQGame);
    // The icon is bound to the parent dot alone, so a new panel's dot has to join this list to be
    // tied to it.
    RedDotManager::registerWithChildren(
        RedDotID::mainView_WalfareCenterQQGame,
        {RedDotID::WalfareCenterQQGame_SharePanel, RedDotID::WalfareCenterQQGame_AddColorPanel,
         RedDotID::WalfareCenterQQGame_AddDesktopPanel, RedDotID::WalfareCenterQQGame_OpenGroupPanel,
         RedDotID::WalfareCenterQQGame_VipPanel});
    Hooks::Add(Phase::BattleTabShow, 38,
               [] { WalfareCenterQQminiManager::Instance().SendToGetTaskListDataReq(false); });
}

/// The game hall's privilege centre and level privileges; the lobby fetches the centre's pages on every show.
void RegisterGameHall() {
    UIManager::RegisterView<QQHallPrivilegeView>(
        {WindowModel::QQHallPrivilegeView, "QQHallPrivilege/QQHallPrivilegeView"});
    IconActions::Register(EFuncType::QQHallPrivileg, WindowModel::QQHallPrivilegeView);
    UIManager::RegisterView<QQBigShotView>({WindowModel::QQBigShotView, "QQBigShot/QQBigShotView"});
    IconActions::Register(EFuncType::QQBigShot, WindowModel::QQBigShotView);
    // The tip names its sorting layer, unlike the other windows registered here, and has no icon
    // of its own.
    UIManager::RegisterView<QQBigShotTipView>(
        {WindowModel::QQBigShotTipView, "QQBigShot/QQBigShotTipView", WindowSortingLayer::Info});
    Hooks::Add(Phase::ManagerInit, 60, [] { QQHallPrivilegeManager::Instance().Init(); });
    Hooks::Add(Phase::ManagerInit, 61, [] { QQBigShotManager::Instance().Init(); });
    IconRedDots::Register(EFuncType::QQHallPrivileg, RedDotID::mainView_QQHallPrivilege);
    IconRedDots::Register(EFuncType::QQBigShot, RedDotID::mainView_QQBigShot);
    RedDotManager::registerWithChildren(
        RedDotID::mainView_QQHallPrivilege,
        {RedDotID::QQHallPrivilege_New, RedDotID::QQHallPrivilege_Day, RedDotID::QQHallPrivilege_Task});
    RedDotManager::registerWithChildren(RedDotID::mainView_QQBigShot, {RedDotID::QQBigShot_1, RedDotID::QQBigShot_2,
                                                                       RedDotID::QQBigShot_3, RedDotID::QQBigShot_4});
    Hooks::Add(Phase::BattleTabShow, 46, [] { QQHallPrivilegeManager::Instance().GetAllActivityData(); });
    // Both icon updates run on each show of the tab, apart from the data request above, whose
    // answer they do not wait for.
    Hooks::Add(Phase::BattleTabShow, 60, [] { QQBigShotManager::Instance().UpdateIconEffective(); });
    Hooks::Add(Phase::BattleTabShow, 61, [] { QQHallPrivilegeManager::Instance().UpdateIconEffective(); });
}

}  // namespace

void RegisterWelfareFeature() {
    RegisterHostWelfare();
    RegisterQQMiniWelfare();
    RegisterGameHall();
    RegisterQuestionnaires();
}

}  // namespace wk
