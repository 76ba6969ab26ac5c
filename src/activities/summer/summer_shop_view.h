#pragma once

#include "activities/framework/activity_shop_task_view.h"

namespace wk {

/// One part of the summer activity, its tasks or its purchase shop (360).
class SummerShopView : public ActivityShopTaskView {
public:
    SummerShopView();
};

}  // namespace wk
