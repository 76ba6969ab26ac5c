#pragma once

#include <functional>
#include <vector>

#include "activities/framework/act_task_item.h"
#include "activities/framework/activity_enum.h"
#include "lobby/player/func_type.h"
#include "lobby/tasks/task_single_data.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {

class SysActivityItemInfo;

/// One part of an activity, its tasks or its purchase shop, with its description and time left, and in the shop the
/// fire-coin and diamond bars: the fishing shop's form for one part, which the summer and board game windows take.
/// Argument: the part's kind.
class ActivityShopTaskView : public UIWindowBase {
public:
    using Kind = ActivityEnum::ISpecialActivityType;
    struct Source {
        EFuncType function;
        /// The activity's part of a kind; null without one.
        std::function<const SysActivityItemInfo*(Kind)> part;
        /// Asks for the activity's parts again; the reply fires "OnActivityListRefersh".
        std::function<void()> reload;
    };

    explicit ActivityShopTaskView(Source source) : source_(std::move(source)) {}
    Kind CurSelectActType() const { return curSelectActType; }

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshTitleAndCoin();
    void RefreshAll();
    void RefreshListView(bool showTop);
    void RefreshDesc();
    void RefreshRestTime();

private:
    std::string RestTimeText() const;
    Task<> Claim(TaskPtr task);

    Source source_;
    /// Kind 0 until the argument says, as no part has that kind.
    Kind curSelectActType = static_cast<Kind>(0);
    Ref<PropItemBar> goldItem;
    Ref<PropItemBar> diamondItem;
    const SysActivityItemInfo* activityData = nullptr;
    Tasks taskDatas;
    std::vector<md::ShopGoods> goodsDatas;
    int restTimerId = 0;
    /// Its rows end with the window, which ClearItemDic does by hand; each cell keeps its row (`taskItemsDic`).
    CellList<ActTaskItem> taskScrollView{this, "Win/taskScrollView", "TaskItem"};
};

}  // namespace wk
