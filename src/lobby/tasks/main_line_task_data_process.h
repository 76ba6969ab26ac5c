#pragma once

#include "core/event.h"
#include "engine/task/task.h"
#include "lobby/tasks/task_info.h"
#include "lobby/tasks/task_single_data.h"

namespace wk {

/// The current main-line task; its id is 0 when the line is done.
inline const Event<TaskPtr> kGetNoobGuideTaskSucc{"GetNoobGuideTaskSucc"};

/// Follows the main line, whose tasks the server hands out one after another.
class MainLineTaskDataProcess {
public:
    static void OnInit();
    static Task<> GetNoobGuideTaskFunc();
    /// After claiming a task: fetches the next, if it was of the main line.
    static void TriggerSpecialEventByReward(const TaskSingleData& task);
    /// After a change notice: fetches the current main-line task anew when one of the main line changed.
    static void TriggerSpecialEventByChange(const TaskRecords& records);
    static void OnNoticeChangeTask(const md::NoticeChangeTask& notice);
};

}  // namespace wk
