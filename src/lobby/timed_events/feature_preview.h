#pragma once

#include "lobby/timed_events/feature_preview_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A function, what unlocks it, and its reward. A tap on a reward that is due claims it. Its Init and OnDestroy are
/// the base's.
class FeaturePreviewListItem : public ListItem {
public:
    /// `claim` is what a tap on a due reward calls with the function's id (the row's clickCallBack, given here rather
    /// than by SetClickCallBack).
    void SetItemData(const PreviewFuncData& previewData, Delegate<int> claim);
    void RefreshTaskName(const std::string& text);
    void RefreshTaskDesc(const std::string& text);
    void RefreshUnlockConditionStr(const std::string& text);
};

/// Lists the previewed functions.
class FeaturePreview : public UIWindowBase {
public:
    /// Fetches the reward states, then redraws the list.
    Task<> RefreshPanel();
    void UpdateTaskList();
    /// Claims a function's rewards, then fetches the states again.
    Task<> ClickRewardItem(int funcId);

private:
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }

    CellList<FeaturePreviewListItem> taskList_{this, "content/taskList"};
};

}  // namespace wk
