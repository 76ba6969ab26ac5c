#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/home_base/home_base_map_data.h"
#include "lobby/tasks/task_info.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The main base as its window reads it, afresh on every call.
struct MainBuildingData {
    const HomeBaseBuildMapItemData* m_BuildData() const;
    int BuildingLevel() const;
    int BuildingPos() const;
    int BuildingId() const;
    int GetUpgradeTimeConsume(int level) const;
    bool IsCanAccelerate() const;
    int64_t GetBuildHandleEndTime() const;
    std::optional<std::vector<PropData>> GetConsumRewards(int level) const;
    std::string GetBuildingImg() const;
    std::string GetBuildTitle() const;
    std::string GetCurLevelDesc() const;
    std::string GetNextLevelDesc() const;

private:
    const HomeBaseMainBuildingData* Kind() const;
};

/// The main base: its level, the next upgrade's cost and time, and the job running on it.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class MainBuildingView : public UIWindowBase {
public:
    void RefreshPanel();
    void OnClickLevelBtn();
    void OnClickAccelerateBtn();
    /// Every worker is busy: the pop for more workers takes this window's place.
    void OnErrorMaxBuildQueue() { CloseSelf(); }
    void SetActTimeText();

private:
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }

    std::optional<MainBuildingData> buildingData;
    int64_t endTime = 0;
    int lvTimerId = 0;
};

/// One task of the base: its text, progress and rewards, and the claim.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SLGTaskListItem : public ListItem {
public:
    void SetItemData(const TaskPtr& task);
    void RefreshRewardList(const std::vector<PropData>& rewards);
    void HideAllPropItem();
    void RefreshProgressBar(int current, int total);
    void RefreshRewardStatu();
    void OnClickReceiveBtn();
    void OnClickGotoBtn();

private:
    void OnInit() override;
    /// A reward widget copied from the strip's hidden template.
    Ref<PropItem> createListItem(const PropData& prop);
    /// No member: the dot follows the store also when the row has gone meanwhile.
    static Task<> Claim(TaskPtr task);

    TaskPtr taskData;
    /// Reward widgets made so far, reused by position from task to task.
    std::vector<Ref<PropItem>> itemViewList;
    Ref<Node> propTemplate_;
};

/// The base's own task list.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SLGTaskView : public UIWindowBase {
public:
    Task<> RefreshPanel();
    void RefreshTaskList();
    void RefreshTips();
    void OnGetTaskItemByIndex(SLGTaskListItem& cell, int index);
    void ReceiveRewardCallBack();

private:
    void OnLoadComplete() override;
    void OnShow() override;

    Tasks taskArr;
    CellList<SLGTaskListItem> tasks_{this, "Win/listScroll", "SLGTaskListItem"};
};

}  // namespace wk
