#pragma once

#include "proto/task/ctl_task.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The state of the sidebar gift's task.
enum class ESideBarState { OnProcess = 0, Complete = 1, HasReward = 2 };

/// The one-time gift of entering the game from the host's sidebar, with one button that follows its task.
class SideBarGiftView : public UIWindowBase {
public:
    void OnLoadComplete() override;
    void OnShow() override;

    void OnRequetSideBarData(const md::GetOneTaskDataRsp& reply);
    void onbtnGet();
    /// Closes the window first: the reward window follows the claim's reply.
    void getReward();
    void requestViewData();

private:
    ESideBarState rewardState = ESideBarState::OnProcess;
};

}  // namespace wk
