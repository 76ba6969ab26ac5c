#pragma once

#include "lobby/tasks/task_single_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Explains an unfinished main-line task and offers the way to it. Argument: the `TaskPtr`.
class MainLineTaskView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    TaskSingleData nowData;
};

}  // namespace wk
