#pragma once

#include "lobby/guide/guide_ids.h"

namespace wk {

/// Whether a guide step belongs to that guide: the plunder windows stay open through their own guide's steps only.
bool IsStepOfGuide(EGuideID step, int motherGuideId);

}  // namespace wk
