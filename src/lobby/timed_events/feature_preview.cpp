#include "lobby/timed_events/feature_preview.h"

#include "ui/widgets/prop_strip.h"

namespace wk {

void FeaturePreviewListItem::SetItemData(const PreviewFuncData& previewData, Delegate<int> claim) {
    const bool due = previewData.IsCanRecieveReward();
    RefreshTaskName(previewData.GetFuncName());
    RefreshTaskDesc(previewData.GetFuncDesc());
    RefreshUnlockConditionStr(previewData.GetUnlockConditionStr());
    // The row's own mark of a taken reward, where the reward cell has none of its own ("Root/hadRecieveBg").
    SetActive("receivedMark", previewData.IsHaveRecieveReward());

    const Delegate<PropItem&> onClick{this, [claim, id = previewData.FuncId()](PropItem&) { claim(id); }};
    // Its RefreshRewardList. A function without rewards shows none, rather than those of the function the reused row
    // showed before: the strip hides the cells it does not fill (HideAllPropItem). Its cells, copies of propItem under
    // propContent, are the row's itemViewList.
    GetWidget<PropStrip>("rewardList")->Show(previewData.GetRewards(), [due, onClick](PropItem& cell, const PropData&) {
        cell.SetClickData(!due, due ? onClick : Delegate<PropItem&>());
        cell.SetEffect(due);  // the cell's glow, under "Root/effectContent" rather than "Root/effect"
    });
}

void FeaturePreviewListItem::RefreshTaskName(const std::string& text) { SetText("taskname", text); }

void FeaturePreviewListItem::RefreshTaskDesc(const std::string& text) { SetText("taskDesc", text); }

void FeaturePreviewListItem::RefreshUnlockConditionStr(const std::string& text) { SetText("unlockDesc", text); }

void FeaturePreview::OnLoadComplete() {
    for (const char* button : {"content/closeBtn", "maskBg"}) BindClick(button, &FeaturePreview::CloseSelf);
}

Task<> FeaturePreview::RefreshPanel() {
    FeaturePreviewManager& preview = FeaturePreviewManager::Instance();
    co_await preview.ReqGetFunctionSwitchRewardStatus();
    if (!IsDestroy()) UpdateTaskList();
}

// Each row is filled as the list shows it (OnGetTaskItemByIndex), and the first reward that is due comes into view.
// The manager's list is read afresh each time rather than kept as taskArr, so a closed window holds none.
void FeaturePreview::UpdateTaskList() {
    const FeaturePreviewManager& preview = FeaturePreviewManager::Instance();
    taskList_.Show(preview.GetAllPreviewFuncDatas(),
                   [claim = Own<int>(&FeaturePreview::ClickRewardItem)](auto& row, const auto& function) {
                       row.SetItemData(function, claim);
                   });
    if (taskList_.Count() > 0) taskList_.ScrollTo(preview.GetFirstCanReceiveRewardIndex());
}

Task<> FeaturePreview::ClickRewardItem(int funcId) {
    co_await FeaturePreviewManager::ReqGetFuncPreviewRewards(funcId);
    if (!IsDestroy()) RefreshPanel();
}

}  // namespace wk
