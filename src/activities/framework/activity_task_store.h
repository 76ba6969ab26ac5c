#pragma once

#include <cstdint>
#include <map>

#include "engine/base/ordered_map.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

/// The tasks of activities as a manager keeps them: by activity, then by task id in the order first seen.
using ActivityTasks = std::map<int, OrderedMap<int64_t, md::TaskData>>;

/// Puts `task` in place of every stored task of its id; false when none is stored. A task is never added.
inline bool ReplaceStoredTask(ActivityTasks& stored, const md::TaskData& task) {
    bool replaced = false;
    for (auto& [activityId, tasks] : stored) {
        if (md::TaskData* found = FindValue(tasks, task.taskid())) {
            *found = task;
            replaced = true;
        }
    }
    return replaced;
}

}  // namespace wk
