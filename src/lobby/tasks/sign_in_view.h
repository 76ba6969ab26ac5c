#pragma once

#include "lobby/tasks/sign_in_manager.h"
#include "lobby/tasks/task_base_view.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// A day of the sign-in page. Its rewards and the advert end with it, so it has no OnDestroy of its own.
class SignInItemView : public ListItem {
public:
    /// Its RefreshUI and RefreshRewardList in one.
    void SetItemData(const SignInItemData& day);

private:
    void OnInit() override;
    void onSignInBtn();
    void onAdBtn();
};

/// The sign-in page of the task window. Its onShow, onHide and OnDestroy are the base's; its listener ends with it.
class SignInView : public TaskBaseView {
    void OnInit() override;
    void UpdateRankScroll();

    /// Shows sortOutList, the days in their order; set up by its first Show (isInitView), and filling the days in
    /// place of an OnGetItemByIndex.
    CellList<SignInItemView> days_{this, "rankScroll"};
};

}  // namespace wk
