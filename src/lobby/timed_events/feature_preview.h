#pragma once

#include "lobby/timed_events/feature_preview_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A function, what unlocks it, and its reward. A tap on a reward that is due claims it.
class FeaturePreviewListItem : public ListItem {
public:
    void SetItemData(const PreviewFuncData& previewData, Delegate<int> claim);

private:
    void RefreshTaskName(const std::string& text);
    void RefreshTaskDesc(const std::string& text);
    void RefreshUnlockConditionStr(const std::string& text);
};

/// Lists the previewed functions.
class FeaturePreview : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }
    Task<> RefreshPanel();
    Task<> ClickRewardItem(int funcId);

    CellList<FeaturePreviewListItem> taskList_{this, "content/taskList"};
};

}  // namespace wk
