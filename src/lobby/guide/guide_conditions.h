#pragma once

#include "engine/task/task.h"
#include "lobby/guide/guide_ids.h"

namespace wk {

/// What the tables cannot say: whether the state of the game makes this guide worth showing now. It asks the server
/// at most once, and a failed request means no. A guide without a condition of its own always is.
// One switch on the guide's id stands for a parent-guide class per id and the GuideParentDataFactory that picked them
// (its m_GuideParentDataDic and GetGuideParentDataByEGuideID): the classes held nothing but their condition and task
// ids, and no InitOthers step. They were GuideParentData10, GuideParentData20, GuideParentData30, GuideParentData40,
// GuideParentData44, GuideParentData45, GuideParentData46, GuideParentData50, GuideParentData55, GuideParentData60,
// GuideParentData65, GuideParentData70, GuideParentData80 (also for 82), GuideParentData90, GuideParentData100,
// GuideParentData110, GuideParentData1010, GuideParentData1011, GuideParentData1012, GuideParentData1013,
// GuideParentData1014, GuideParentData1015, GuideParentData1016, GuideParentData1020, GuideParentData1030,
// GuideParentData1040, GuideParentData1050, GuideParentData1060, GuideParentData1070, GuideParentData1080,
// GuideParentData1090, GuideParentData1100, GuideParentData1110, GuideParentData1114, GuideParentData1115,
// GuideParentData1116, GuideParentData1120, GuideParentData1130 and GuideParentData1140.
Task<bool> IsMeetTheCustomConditions(EParentGuideID guide);

}  // namespace wk
