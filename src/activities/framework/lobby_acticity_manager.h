#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "activities/framework/activity_enum.h"
#include "activities/framework/activity_task_store.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "net/session/reply.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

/// The activity window's data: its pages of `Activity` rows, the activities of function 101006 that run, their tasks,
/// a red dot for each entry of page 1, and the icons of the activity window, the tasks and the self-select event.
class LobbyActicityManager : public Singleton<LobbyActicityManager>, public ActivityTaskHolder {
public:
    using TasksById = OrderedMap<int64_t, md::TaskData>;
    /// The page of the activity icon; page 2 belongs to an icon that never shows.
    static constexpr int kMainPage = 1;

    void Init();

    void GetActivityListReq();
    void GetActivityTaskReq(const std::vector<int>& activityIds);

    /// Empty for an activity without a row or off page 1.
    static std::string getRedDotIDByActivityID(int activityId);

    /// The ids of a page, in table order.
    const std::vector<int>& PageIds(int page) const;
    /// The activities of the latest list, sub-activities included; null for one it did not hold.
    const md::SysActivityItem* FindActivity(int activityId) const;
    /// Null before its first tasks came.
    const TasksById* FindTasks(int activityId) const;

    /// Each reply holds the status with the decoded body; a body that does not decode comes as a failure.
    void OnGetActivityListRsp(const Reply<md::GetActivityListRsp>& reply);
    void ReadActivityToDic(const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items);
    void updateActivtyEffective();
    void OnGetActivityTaskRsp(const Reply<md::GetActivityTaskRsp>& reply);
    void updateRedDotDatas();

private:
    EFuncType TaskFunction() const override { return EFuncType::Activity; }
    void OnStoredTasksChanged() override { updateRedDotDatas(); }
    /// The task list of the lobby's task window holds the same task.
    void OnTaskRewarded(const md::GetTaskRewardRsp& reply) override;
    void Forget();

    std::map<int, std::vector<int>> actPageDic;
    std::map<int, md::SysActivityItem> actData;
    /// The dots this has lit, which go out with the account.
    std::set<std::string> litDots_;
};

}  // namespace wk
