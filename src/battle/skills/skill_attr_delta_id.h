/*
 * Names the numbers that condition rows carry as their attribute, which are cast straight to this
 * enum, so changing a value changes what existing rows do. Every id but None acts through one of
 * two tables, for skills or for item records.
 */
#pragma once

#include "battle/skills/skill_id.h"

namespace wk {

/// What an upgrade or a condition changes in a skill or in its items.
enum class SkillAttrDeltaId : int {
    None = 0,
    MoveType = 10,
    PierceDelta = 1001,
    SkillCDDelta = 1002,
    SkillCDDeltaPercent = 1003,
    DmgeRangeDelta = 1004,
    DmgeRangeDeltaPercent = 1005,
    Dmge = 1007,
    AOEDmge = 1009,
    OverTimeDmge = 1011,
    DmgeCountDelta = 1012,
    DmgeCountDeltaPercent = 1013,
    CatapultCountDelta = 1016,
    GunReloadSpeedDeltaPercent = 1017,
    CriticalRate = 1018,
    CriticalDmgeRatio = 1019,
    SalveCountDelta = 2013,
    ItemSalveCountDelta = 2014,
    // Overwrites the salvo count, where the id above adds to it.
    ItemSalveCount = 2015,
    PullDelta = 2018,
    DmgeTimeDelta = 2020,
    castSkillRange = 2023,
    MoveSpeedDelta = 2024,
    StunDelta = 2025,
    ParalysisDelta = 20004,
    RepelDelta = 20008,
    CommonSlowDownDelta = 20009,
    ParamFloat1Delta = 20010,
    ParamFloat2Delta = 20011,
    CommonSlowDownTimeDelta = 20012,
};

}  // namespace wk
