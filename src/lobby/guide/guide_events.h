#pragma once

#include <string>

#include "core/event.h"
#include "lobby/guide/guide_ids.h"

namespace wk {

/// A view is on top and has its data, so its guides may start. The name is the one that GuideCondition rows use.
inline const Event<std::string> kGuideRefViewChange{"GUIDE_REFVIEW_CHANGE"};
/// A step has started or finished.
inline const Event<EGuideID> kGuideStateChange{"GUIDE_STATE_CHANGE"};

}  // namespace wk
