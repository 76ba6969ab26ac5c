/*
 * Shows one task's reward and drives a single button from the server's record of that task. Each
 * show hides the button and requests the record; the reply sets `rewardState`, which picks both
 * the caption and what a tap does. A claim closes the window before it is sent.
 */
#include "activities/host_gifts/side_bar_gift_view.h"

#include "config/tables/task_list.h"
#include "lobby/player/func_common_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kSideBarTask = 200000;

}  // namespace

void SideBarGiftView::OnLoadComplete() {
    BindClick("btnMask", &SideBarGiftView::CloseSelf);
    BindClick("boxContent/btnGet", &SideBarGiftView::onbtnGet);
    // A task table without the gift's row, or a row without rewards, leaves the item empty.
    const auto* task = Configs::TaskList().Find(kSideBarTask);
    const bool hasReward = task && !task->TaskRewards.empty();
    const Ref<PropItem> propItem = GetWidget<PropItem>("boxContent/PropItem");
    // Only the first reward pair is shown, index 0 as the item and 1 as the count; a missing entry
    // becomes 0.
    propItem->SetData(hasReward ? task->TaskRewards[0].ValueOr(0, 0) : 0,
                      hasReward ? task->TaskRewards[0].ValueOr(1, 0) : 0);
}

/// The button waits for the task's state.
void SideBarGiftView::OnShow() {
    SetActive("boxContent/btnGet", false);
    requestViewData();
    Listen(kOnRequetSideBarData, &SideBarGiftView::OnRequetSideBarData);  // ends as the window hides
}

void SideBarGiftView::OnRequetSideBarData(const md::GetOneTaskDataRsp& reply) {
    SetActive("boxContent/btnGet", true);
    const md::TaskData& task = reply.taskdata();
    if (task.taskstatus() == md::TASK_STATUS_ON_PROCESS) {
        rewardState = ESideBarState::OnProcess;
    } else {
        // Every status but on-process lands here, so the gift stays claimable until its reward is
        // marked received.
        rewardState =
            task.rewardgetstatus() == md::REWARD_STATUS_RECEIVED ? ESideBarState::HasReward : ESideBarState::Complete;
    }
    constexpr const char* kCaptions[] = {"前往", "领取", "已领取"};
    // The enum's values index the captions, so both must keep one order: Complete is 1 and picks
    // "领取".
    SetText("boxContent/btnGet/txtGet", kCaptions[static_cast<int>(rewardState)]);
}

void SideBarGiftView::onbtnGet() {
    // A tap in HasReward matches neither branch and does nothing.
    if (rewardState == ESideBarState::Complete) {
        getReward();
    } else if (rewardState == ESideBarState::OnProcess && PlatformManager::CurPlatformType() == EPlatformType::Test) {
        FuncCommonManager::ReportSideBarComplete();
    }
}

void SideBarGiftView::getReward() {
    CloseSelf();
    FuncCommonManager::RequetSideBarReward();
}

void SideBarGiftView::requestViewData() { FuncCommonManager::RequetSideBarData(); }

}  // namespace wk
