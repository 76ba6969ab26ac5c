#pragma once

#include "lobby/tasks/task_base_view.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The tabs of daily and weekly tasks, sign-in and achievements. Argument, optional: the `TaskViewPage_Type` to show.
class TaskMainView : public UIWindowBase {
    /// A page with its tab (what buttonsDic held) and its view on its root: dailyTaskView, weeklyTaskView, signInView
    /// or achivementView.
    struct Page {
        TaskViewPage_Type type;
        Ref<Node> tab;
        Ref<TaskBaseView> view;
    };

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnClickBtn(TaskViewPage_Type type);
    Task<> FetchAndChoosePage(Args args);
    template <class View>
    void AddPage(TaskViewPage_Type type, const std::string& tab, const std::string& root, const std::string& redDot);

    std::vector<Page> taskPageDic;
    TaskViewPage_Type curTaskType = TaskViewPage_Type::SignIn;
};

}  // namespace wk
