#pragma once

#include "lobby/tasks/sign_in_manager.h"
#include "lobby/tasks/task_base_view.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// A day of the sign-in page.
class SignInItemView : public ListItem {
public:
    void SetItemData(const SignInItemData& day);

private:
    void OnInit() override;
    void onSignInBtn();
    void onAdBtn();
};

/// The sign-in page of the task window.
class SignInView : public TaskBaseView {
    void OnInit() override;
    void UpdateRankScroll();

    /// Shows sortOutList, the days in their order; set up by its first Show (isInitView).
    CellList<SignInItemView> days_{this, "rankScroll"};
};

}  // namespace wk
