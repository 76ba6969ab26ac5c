/*
 * Shows one of four task pages at a time and marks its tab. OnInit waits on a fetch that ends by
 * setting curTaskType, OnLoadComplete fills taskPageDic, and OnRefresh compares the two to decide
 * which page is up. A tab click changes curTaskType and runs OnRefresh again, so pages are
 * switched in that one place.
 */
#include "lobby/tasks/task_main_view.h"

#include "core/red_dot/red_dot_id.h"
#include "lobby/tasks/main_view_task_data_process.h"
#include "lobby/tasks/sign_in_view.h"
#include "lobby/tasks/task_pages.h"

namespace wk {

void TaskMainView::OnInit(const Args& args) { WaitFor(FetchAndChoosePage(args)); }

// The pages read the stored tasks themselves, so the fetched list is not handed to them.
Task<> TaskMainView::FetchAndChoosePage(Args args) {
    co_await MainViewTaskDataProcess::Refetch();
    curTaskType = args.GetOr(0, static_cast<TaskViewPage_Type>(args.GetInt(0)));
    if (args.empty()) curTaskType = MainViewTaskDataProcess::GoToMainPageSelect();
}

template <class View>
void TaskMainView::AddPage(TaskViewPage_Type type, const std::string& tab, const std::string& root,
                           const std::string& redDot) {
    const Ref<Node> button = Get("win/buttonsList/Viewport/propContent/" + tab);
    taskPageDic.push_back({type, button, GetWidget<View>("win/panelContent/" + root)});
    BindRedDot(button->Get("RedDotItem"), redDot);
    // The type is captured by value, since the parameter is gone by the time of a click.
    BindClick(button, [this, type] { OnClickBtn(type); });
}

void TaskMainView::OnClickBtn(TaskViewPage_Type type) {
    curTaskType = type;
    OnRefresh();
}

void TaskMainView::OnLoadComplete() {
    using enum TaskViewPage_Type;
    AddPage<DailyTaskView>(Daily, "btnDaily", "DailyTaskView", RedDotID::TaskMainView_Daily);
    AddPage<WeeklyTaskView>(Weekly, "btnWeekly", "WeeklyTaskView", RedDotID::TaskMainView_Weekly);
    AddPage<SignInView>(SignIn, "btnSignIn", "SignInView", RedDotID::TaskMainView_sevenSign);
    AddPage<AchivementView>(Achivement, "btnAchivement", "AchivementView", RedDotID::TaskMainView_Achivement);
    BindClick("win/btnReturn", &TaskMainView::CloseSelf);
    BindClick("btnMask", &TaskMainView::CloseSelf);
}

void TaskMainView::OnRefresh() {
    // Visits all pages, so the previous one need not be remembered. With Weekly current, its page
    // is shown and the other three are hidden; a type that no page carries would hide all four.
    for (const Page& page : taskPageDic) {
        const bool current = page.type == curTaskType;
        current ? page.view->showPanel() : page.view->hidePanel();
        // The selected mark is found by name: the tab's plain face comes first, so that the mark draws over it.
        SetActive(page.tab->Get("Select"), current);
    }
}

}  // namespace wk
