/*
 * Sets up the shared shop and task view for the summer activity, whose parts and reload both come
 * from the SummerManager singleton.
 */
#include "activities/summer/summer_shop_view.h"

#include "activities/summer/summer_manager.h"

namespace wk {

SummerShopView::SummerShopView()
    : ActivityShopTaskView(
          {.function = SummerManager::kFunction,
           .part = [](Kind kind) { return SummerManager::Instance().GetSummerActivityInfoByType(kind); },
           .reload = [] { SummerManager::Instance().ReqGetSummerActivityInfoAsync(); }}) {}

}  // namespace wk
