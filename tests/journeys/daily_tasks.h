#pragma once

#include "tools/drive/driver.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {

/// Claims every finished daily task, whose rewards are the day's activity points, and every full chest of the day.
inline void ClaimDailyTasks(drive::Driver& driver) {
    constexpr const char* kClaimTask = "DailyTaskView/rectTask/receiveBtn";
    constexpr const char* kFullChest = "DailyTaskView/boxImg/effectNode";
    const auto visible = [](const char* target) { return !drive::FindTargets(target).empty(); };
    driver.Tap("iconTask");
    driver.WaitFor(WindowModel::TaskMainView);
    driver.Tap("btnDaily");
    driver.Advance(0.5f);
    // Each claim may finish another task: the coins of tasks and chests count towards the coins gained.
    while (visible(kClaimTask) || visible(kFullChest)) {
        driver.Tap(visible(kClaimTask) ? kClaimTask : kFullChest);
        driver.WaitFor(WindowModel::CommonRewardView);
        driver.TapAt({540, 200});
        driver.WaitForClosed(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
    driver.Tap("win/btnReturn");
    driver.WaitForClosed(WindowModel::TaskMainView);
}

}  // namespace wk
