#pragma once

#include "engine/task/task.h"
#include "lobby/tasks/task_single_data.h"

namespace wk {

/// The score chests of the day and of the week, and the points that open them. A chest is a task that is not stored.
/// It needs no set-up, so it has no Init.
class DailyAndWeekTaskData {
public:
    struct Period {
        Tasks chests;
        int score = 0;
    };

    const Period& Of(bool daily) const { return daily ? daily_ : weekly_; }
    // Each period is one record (its _ExtraDailyTaskList or _ExtraWeeklyTaskList and its points), read through these.
    const Tasks& ExtraDailyTaskList() const { return daily_.chests; }
    const Tasks& ExtraWeeklyTaskList() const { return weekly_.chests; }
    int DailyScore() const { return daily_.score; }
    int WeeklyScore() const { return weekly_.score; }
    /// A failed or empty reply keeps what there was.
    Task<> ReqExtraTaskList(bool isDailyExtra);
    /// Takes a claim's record of its chest, so that the chest reads as taken before the lists are read again.
    void StoreChest(const md::TaskData& record);
    void UpdateExtraRedDot() const;

private:
    Period daily_, weekly_;
};

}  // namespace wk
