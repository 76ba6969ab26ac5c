#pragma once

#include <string>

#include "lobby/tasks/task_record.h"
#include "ui/framework/ui_element.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// Shows the one claim button under `root` that the task's status calls for: `receiveBtn` to claim it,
/// `alreadyGetBtn` once claimed and `noCompleteBtn` while it is under way.
template <class Status>
void ShowTaskClaimButtons(const UIElement& row, const std::string& root, const TaskStatusRecord<Status>& task) {
    row.SetActive(root + "receiveBtn", task.HasCanGetReward());
    row.SetActive(root + "alreadyGetBtn", task.IsAlreadyGet());
    row.SetActive(root + "noCompleteBtn", task.IsOnProgress());
}

/// The task's text with its progress, which stops at the target: "登录3天(2/3)".
std::string TaskTitleWithProgress(const TaskRecord& task);

/// A task row of an activity's page: its text with the progress, its rewards and the button of its state. What a
/// claim does is the feature's own.
class TaskClaimRow : public ListItem {
public:
    void UpdateRewards(TaskRecord& task);
    virtual void OnReceiveBtn() = 0;

protected:
    void OnInit() override;
    template <class Status>
    void ShowTask(TaskStatusRecord<Status>& task) {
        SetText("titleContent/title", TaskTitleWithProgress(task));
        ShowTaskClaimButtons(*this, kButtons, task);
        UpdateRewards(task);
    }

private:
    static constexpr char kButtons[] = "bottomContent/rightContent/";
    Child<PropStrip> rewardList{this, "bottomContent/leftContent/rewardList"};
};

}  // namespace wk
