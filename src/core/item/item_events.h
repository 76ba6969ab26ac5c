#pragma once

#include "core/event.h"

namespace wk {

/// (item id, new count).
inline const Event<int, int> kOnItemCountChange{"OnItemCountChange"};
/// Any count may have changed.
inline const Event<> kNeedAllItemCountRefresh{"NeedAllItemCountRefresh"};

}  // namespace wk
