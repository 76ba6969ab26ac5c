#pragma once

#include "activities/turtle_match/turtle_match_list_views.h"

namespace wk {

/// The fireworks tasks: the shared activity task window over the fireworks function, claimed together, with the
/// countdown to the daily refresh. Arguments: the function, the red-dot id, the activity type.
class FireworksTaskView : public ActivityTaskView {
public:
    FireworksTaskView() : ActivityTaskView(EFuncType::Fireworks) {}
};

}  // namespace wk
