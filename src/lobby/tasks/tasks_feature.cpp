/*
 * Wires the task windows, their lobby icon and red dots, and the managers behind them into the
 * lobby. Nothing is requested at registration: the work hangs on hooks that run when their phase
 * comes. Managers are initialised at ManagerInit, and data is asked for once the lobby or the
 * battle tab shows. One flag, shared by two of the hooks and the back-to-login event, limits the
 * main fetch to one per login.
 */
#include "lobby/tasks/tasks_feature.h"

#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/main_line_task_data_process.h"
#include "lobby/tasks/main_line_task_view.h"
#include "lobby/tasks/main_view_task_data_process.h"
#include "lobby/tasks/sign_in_manager.h"
#include "lobby/tasks/task_main_view.h"
#include "lobby/tasks/task_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// Once a login, not once a run: the store forgets an account at a return to login, so the next one's tasks would
/// never come.
bool fetched = false;

void FetchOnceALogin() {
    // Reads the old value and sets the flag in one step, before any request goes out, so a second
    // hook that runs while replies are pending returns here.
    if (std::exchange(fetched, true)) return;
    MainViewTaskDataProcess::Refetch();
    // True asks for the daily extra tasks, false for the weekly ones.
    for (const bool daily : {true, false}) TaskManager::Instance().DailyAndWeekExtraData.ReqExtraTaskList(daily);
}

void RegisterSignIn() {
    Hooks::Add(Phase::ManagerInit, 17, [] { SignInManager::Instance().Init(); });
    // No flag guards this one, so the sign-in list is asked for at each run of the phase.
    Hooks::Add(Phase::BattleTabShow, 11, [] { SignInManager::Instance().GetUserSignList(); });
}

void RegisterActivityTasks() {
    using Manager = ActivityTaskManager;
    // Instance() is called inside the lambda, so the manager is first touched when the phase runs,
    // not while features are registering.
    Hooks::Add(Phase::ManagerInit, 64, [] { Manager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 64,
               [] { Manager::Instance().ReqTaskData(EFuncType::SmashingGoldenEggs, "SmashGoldEggsTask"); });
    Hooks::Add(Phase::BattleTabShow, 65, [] { Manager::Instance().ReqTaskData(EFuncType::TurtleTouch); });
    Hooks::Add(Phase::BattleTabShow, 80, [] { Manager::Instance().ReqTaskData(EFuncType::Fireworks); });
}

}  // namespace

void RegisterTasksFeature() {
    UIManager::RegisterView<TaskMainView>({WindowModel::TaskMainView, "Task/TaskMainView"});
    IconActions::Register(EFuncType::Task, WindowModel::TaskMainView);
    UIManager::RegisterView<MainLineTaskView>({WindowModel::MainLineTaskView, "Task/MainLineTaskView"});

    Hooks::Add(Phase::ManagerInit, 33, [] { TaskManager::Instance().OnInit(); });
    IconRedDots::Register(EFuncType::Task, RedDotID::mainView_TaskMainView);
    // The icon's dot is the parent of the dots of the window's four pages, so a new page with a
    // dot of its own has to be added to this list.
    RedDotManager::registerWithChildren(RedDotID::mainView_TaskMainView,
                                        {RedDotID::TaskMainView_Achivement, RedDotID::TaskMainView_Daily,
                                         RedDotID::TaskMainView_Weekly, RedDotID::TaskMainView_sevenSign});
    Hooks::Add(Phase::FirstLobbyEntry, 1, MainViewTaskDataProcess::OnInit);
    Hooks::Add(Phase::FirstLobbyEntry, 2, MainLineTaskDataProcess::OnInit);
    Hooks::Add(Phase::FirstLobbyEntry, 3, FetchOnceALogin);
    // The same function as at FirstLobbyEntry: whichever phase runs first after a login fetches,
    // and the other finds the flag set.
    Hooks::Add(Phase::MainViewShow, 0, FetchOnceALogin);
    Hooks::Add(Phase::BattleTabShow, 56, MainLineTaskDataProcess::GetNoobGuideTaskFunc);
    // Without this reset, a second account logging in during the same run would find the flag
    // still true and fetch nothing.
    EventDispatcher::Add(kOnBackToLogIn, [] { fetched = false; });

    RegisterSignIn();
    RegisterActivityTasks();
}

}  // namespace wk
