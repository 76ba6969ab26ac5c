#pragma once

#include "core/event.h"
#include "lobby/player/func_type.h"

namespace wk {

namespace ActivityEnum {

/// The `SpecificType` of an activity: what it is within its function.
enum ISpecialActivityType {
    Unknow = -1,
    ProgressTask = 1,
    NormalTask = 2,
    ExchangeShop = 3,
    PurchaseShop = 4,
    SingleScoreRank = 101,
    TotalScoreRank = 102,
    GamePlay = 999,
};

/// The ids of container activities. Its Unknow is `UnknowActivity`, as both enumerations share this namespace.
enum IActivityType { UnknowActivity = -1, All = 0, NormalActivity = 1, RechargeActivity = 3 };

/// The `ActivityType` of a row of the activity window: its rows are tasks, or the goods of its shop page.
enum IActivityRowKind { TaskActivity = 1, ShopActivity = 2 };

}  // namespace ActivityEnum

/// Which window the icon of an activity bundle opens.
enum class ActivityViewOpenStatus { None = 0, MainView = 1, RechanrgeView = 2, Close = 3 };

/// A function's linked activities have been stored.
inline const Event<EFuncType> kOnActivityDataRefresh{"OnActivityDataRefresh"};
/// A function's activity list has been stored.
inline const Event<EFuncType> kOnActivityListRefersh{"OnActivityListRefersh"};
/// A task's reward has been claimed; the argument is its id.
inline const Event<int> kOnTaskRewardStatusChange{"OnTaskRewardStatusChange"};
/// The goods of a function's shop activities have been stored.
inline const Event<EFuncType> kOnActivityShopRefresh{"OnActivityShopRefresh"};

}  // namespace wk
