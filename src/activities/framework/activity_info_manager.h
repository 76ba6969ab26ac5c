#pragma once

#include <map>

#include "activities/framework/activity_enum.h"
#include "activities/framework/sys_activity_item_info.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

/// The records of the top-level activities of the lists by function, by activity id. A record is made once and then
/// updated in place, so that views holding it see later replies.
class ActivityInfoData {
public:
    void UpdateSystemActivityList(const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items);
    void UpdateSingleSystemActivity(const md::SysActivityItem& item);
    /// The dots of the effective cumulative-consumption containers.
    void UpdateRedInfo() const;
    SysActivityItemInfo* GetActivityItemInfoByType(int activityId) const;
    void PutOutRedDots() const;

private:
    // One map serves as m_SysActivityItemInfoIdDic too, for the reply's look-up: a record would enter both at once and
    // never leave either.
    OrderedMap<int, SysActivityPtr> m_SysActivityItemInfoDic;
};

/// The activity store has taken a list.
inline const Event<> kOnSysActivityListStored{"OnSysActivityListStored"};

/// Asks for the activities of a function (0 for all) and keeps them.
class ActivityInfoManager : public Singleton<ActivityInfoManager> {
public:
    void OnInit();
    /// True when the list came and was stored.
    Task<bool> ReqGetActivityListByTypeAsync(EFuncType functionId);
    /// Takes the container's activity id as a number: the values of `ActivityEnum::IActivityType` are such ids, and any
    /// listed top-level id is found the same way.
    SysActivityItemInfo* GetSysActivityItemByType(int activityId) const;
    /// The session hands the notice over parsed: a failed status or a body that does not parse never comes here.
    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);

private:
    void Forget();

    bool m_IsInit = false;
    ActivityInfoData m_ActivityData;
};

}  // namespace wk
