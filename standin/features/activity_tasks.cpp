// The task pages of a function's open `Activity` rows. Each is a linked activity, and the first is also the main one.

#include "config/tables/activity.h"
#include "config/tables/task_list.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/tasks.h"

namespace wk::standin {
namespace {

void GetPages(Player& player, const md::GetActivityListAll& request, md::GetActivityListAllRsp& response) {
    response.set_functionid(request.functionid());
    for (const auto& row : Configs::Activity()) {
        if (row.FunctionId != request.functionid() || row.IsOpen != 1 || row.TaskList.empty()) continue;
        md::ActivityLinkData& link = *MapEntry(response.mutable_subactivitylinkdata(), row.ID).mutable_value();
        link.mutable_activityitem()->set_activityid(row.ID);
        for (const int id : row.TaskList) *link.add_tasklist() = TaskOf(player, Configs::TaskList().At(id));

        if (response.has_taskdata()) continue;
        response.set_taskactivityid(row.ID);
        *response.mutable_taskactivitydata() = link.activityitem();
        response.mutable_taskdata()->set_activityid(row.ID);
        *response.mutable_taskdata()->mutable_tasklist() = link.tasklist();
    }
}

}  // namespace

WK_STANDIN_FEATURE(ActivityTasks) { routes.Handle<md::CMD_GET_ACTIVITY_LIST_ALL>(GetPages); }

}  // namespace wk::standin
