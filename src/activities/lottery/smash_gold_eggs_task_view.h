#pragma once

#include <vector>

#include "activities/framework/act_task_item.h"
#include "activities/lottery/lucky_turntable_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The golden eggs' tasks, claimed all at once, with the time the egg turntable has left.
class SmashGoldEggsTaskView : public UIWindowBase {
public:
    int CurSelectActID() const { return curSelectActID; }
    void Redraw(bool toTop);

private:
    static constexpr int kDefaultTaskActivity = 1601;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;

    void ShowTitle();
    void ShowCurrencies();

    int curSelectActID = kDefaultTaskActivity;
    LuckyTurntableDataPtr viewData;
    std::vector<md::TaskData> taskDatas;
    /// Task updates are heard until the window is first hidden.
    bool hearing = true;
    /// Its rows, one object per row index, kept for reuse (its taskItemsDic). Each row is as wide as the list, so the
    /// template's column lays them out as `HorizontalThenVertical` would: one to a line.
    CellList<ActTaskItem> taskListView{this, "Win/taskScrollView"};
};

}  // namespace wk
