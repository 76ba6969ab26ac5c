#pragma once

#include <string>

#include "core/event.h"
#include "lobby/guide/guide_ids.h"

namespace wk {

/// A view is on top and has its data, so its guides may start. The name is the one that GuideCondition rows use.
inline const Event<std::string> kGuideRefViewChange{"GUIDE_REFVIEW_CHANGE"};
/// A step has started or finished.
inline const Event<EGuideID> kGuideStateChange{"GUIDE_STATE_CHANGE"};

// What the home base reports. Each may make one of its guides due.
/// (position id, building id, md::CITY_BUILD_OPERATE); the operation goes as its number, so that the guide's events
/// need none of the city messages.
inline const Event<int, int, int> kMainHomeBaseFixOrBuildSuccess{"MainHomeBaseFixOrBuildSuccess"};
inline const Event<> kAutoDeployMonsterSucc{"AutoDeployMonsterSucc"};
inline const Event<> kProductTrainningStart{"ProductTrainningStart"};
inline const Event<> kDeployMonsterSuccess{"DeployMonsterSuccess"};
inline const Event<> kCompeletedLineImmediatlySucc{"CompeletedLineImmediatlySucc"};
inline const Event<> kPlunderSelectSkillBuffIdListSucc{"PlunderSelectSkillBuffIdListSucc"};

}  // namespace wk
