#pragma once

#include "engine/task/task.h"
#include "lobby/guide/guide_ids.h"

namespace wk {

/// What the tables cannot say: whether the state of the game makes this guide worth showing now. It asks the server
/// at most once, and a failed request means no. A guide without a condition of its own always is.
// One switch on the guide's id stands for a parent-guide class per id (GuideParentData20, GuideParentData45, ...)
// and the GuideParentDataFactory that picked them: the classes held nothing but their condition and task ids.
Task<bool> IsMeetTheCustomConditions(EParentGuideID guide);

}  // namespace wk
