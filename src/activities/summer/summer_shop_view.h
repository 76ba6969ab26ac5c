#pragma once

#include <vector>

#include "activities/framework/act_task_item.h"
#include "activities/framework/activity_enum.h"
#include "lobby/tasks/task_single_data.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

class SysActivityItemInfo;

/// One part of the summer activity, its tasks or its purchase shop, with its time left; the parts come from the
/// summer manager, and the shop shows the player's gold bricks and diamonds.
class SummerShopView : public UIWindowBase {
public:
    ActivityEnum::ISpecialActivityType CurSelectActType() const { return curSelectActType; }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    void RefreshAll();
    void RefreshListView(bool showTop);
    void RefreshDesc();
    void RefreshRestTime();
    Task<> Claim(TaskPtr task);

    ActivityEnum::ISpecialActivityType curSelectActType = ActivityEnum::Unknow;
    const SysActivityItemInfo* activityData = nullptr;
    Tasks taskDatas;
    std::vector<md::ShopGoods> goodsDatas;
    int restTimerId = 0;
    CellList<ActTaskItem> taskScrollView{this, "Win/taskScrollView", "TaskItem"};
};

}  // namespace wk
