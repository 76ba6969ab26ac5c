/*
 * Registers the first-week event windows and the feature preview, and ties each to its lobby icon.
 * The WindowModel value is the link between a window, its icon action and its pop-up, so these
 * must name the same one. Two windows can also open as pop-ups, each behind a check that first
 * asks the server and then looks at the event's period. The managers are initialised in one phase
 * and ask for their data in a later hook, when the battle tab shows.
 */
#include "lobby/timed_events/events_feature.h"

#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "lobby/timed_events/feature_preview.h"
#include "lobby/timed_events/novice_seven_activity_manager.h"
#include "lobby/timed_events/novice_seven_chanllenge_view.h"
#include "lobby/timed_events/novice_seven_sign_view.h"
#include "lobby/timed_events/novice_seven_sprint_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// The challenge and the sign-in share this one manager; the sprint and the preview have their own.
NoviceSevenActivityManager& FirstWeek() { return NoviceSevenActivityManager::Instance(); }

Task<bool> IsSignInRunning() {
    // The await binds tighter than &&, so the period is read only after the reply is in. A request
    // that yields false ends the check there, and one that succeeds for an event already over
    // still gives false.
    co_return co_await FirstWeek().GetUserSignList() && FirstWeek().GetSignPanelData().IsEffective();
}

// Works like the sign-in check, but asks the manager's own period instead of the sign-in panel's,
// since the two events can end separately.
Task<bool> IsChallengeRunning() { co_return co_await FirstWeek().GetNoobTaskList() && FirstWeek().isEffective(); }

}  // namespace

void RegisterNoviceEventsFeature() {
    UIManager::RegisterView<NoviceSevenChanllengeView>(
        {WindowModel::NoviceSevenActivityView, "NoviceSevenActivity/sevenChallenge/NoviceSevenChanllengeView"});
    IconActions::Register(EFuncType::NoviceAction, WindowModel::NoviceSevenActivityView);
    UIManager::RegisterView<NoviceSevenSignView>(
        {WindowModel::NoviceSevenSignView, "NoviceSevenActivity/sevenSign/NoviceSevenSignView"});
    IconActions::Register(EFuncType::NoviceSignIn, WindowModel::NoviceSevenSignView);
    UIManager::RegisterView<NoviceSevenSprintView>(
        {WindowModel::NoviceSevenSprintView, "NoviceSevenSprint/NoviceSevenSprintView"});
    // The icon's function is called SevenDaysRush, while its window and manager go by Sprint.
    IconActions::Register(EFuncType::SevenDaysRush, WindowModel::NoviceSevenSprintView);
    UIManager::RegisterView<FeaturePreview>({WindowModel::FeaturePreview, "FeaturePreview/FeaturePreview"});
    IconActions::Register(EFuncType::Preview, WindowModel::FeaturePreview);
    IconRedDots::Register(EFuncType::Preview, RedDotID::main_FuncPreview);
    IconRedDots::Register(EFuncType::NoviceAction, RedDotID::NoviceSevenAct_Task);
    IconRedDots::Register(EFuncType::NoviceSignIn, RedDotID::NoviceSevenAct_Sign);

    // The sign-in and challenge pop-ups (PopPipelineSevenSignInCtrl, PopPipelineSevenChanllengeCtrl) only open their
    // window while the event runs, so they need no class of their own. Each one's turn ends when its window
    // closes, which is what an onCtrlComplete would report, so the windows report nothing at their destruction.
    PopPipelineCtrlFactory::RegisterWindow(Configs::INTERSTITIAL_POP_BEHAVIOR_SEVENSIGNIN,
                                           WindowModel::NoviceSevenSignView, IsSignInRunning);
    // The check is handed over as a function and not called, so registering sends no request.
    PopPipelineCtrlFactory::RegisterWindow(Configs::INTERSTITIAL_POP_BEHAVIOR_SEVENCHALLENGE,
                                           WindowModel::NoviceSevenActivityView, IsChallengeRunning);

    Hooks::Add(Phase::ManagerInit, 38, [] { FirstWeek().Init(); });
    Hooks::Add(Phase::ManagerInit, 46, [] { FeaturePreviewManager::Instance().Init(); });
    Hooks::Add(Phase::ManagerInit, 55, [] { NoviceSevenSprintManager::Instance().Init(); });
    // From here on the hooks only start the requests. They run each time the battle tab's phase
    // does, so the lobby's state is renewed without a window being opened.
    Hooks::Add(Phase::BattleTabShow, 28, [] { FirstWeek().GetNoviceSevenActivityInfo(); });
    Hooks::Add(Phase::BattleTabShow, 43, [] { NoviceSevenSprintManager::Instance().GetActivityData(); });
    // The preview window awaits this same request itself before drawing its list, so it does not
    // depend on this hook having finished.
    Hooks::Add(Phase::BattleTabShow, 55, [] { FeaturePreviewManager::Instance().ReqGetFunctionSwitchRewardStatus(); });
}

}  // namespace wk
