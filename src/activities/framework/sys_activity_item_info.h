#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/array.h"
#include "core/event.h"
#include "engine/task/task.h"
#include "proto/activity/ctl_activity.pb.h"

namespace wk::Configs {
struct ActivityItem;
}  // namespace wk::Configs

namespace wk {

/// The tasks of the recharge activity's sub-activities have come again.
inline const Event<> kOnRechargeGiftTasksStored{"OnRechargeGiftTasksStored"};

/// One activity of the server joined with its `Activity` row. Without a row, the row's questions have defaults.
class SysActivityItemInfo {
public:
    /// Overwrites every field, and makes the sub-activities anew.
    void initWithMsg(const md::SysActivityItem& item);
    static std::vector<std::shared_ptr<SysActivityItemInfo>> CreateSubActivityList(
        const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items);

    int ActivityID() const { return m_ActivityID; }
    int64_t StartTime() const { return m_StartTime; }
    int64_t EndTime() const { return m_EndTime; }
    bool IsEffective() const { return m_IsEffective; }
    int BattlePassGroupId() const { return m_BattlePassGroupId; }
    int64_t TerminateEndTime() const { return m_TerminateEndTime; }
    int SrvIntParam() const { return m_SrvIntParam; }
    const Configs::ActivityItem* Cfg() const { return m_Cfg; }

    const std::string& GetPageName() const { return m_PageName; }
    int GetActivityType() const { return m_ActivityID; }
    const std::vector<std::shared_ptr<SysActivityItemInfo>>& GetSubActivityList() const { return m_SubActivityList; }
    std::vector<int> GetSubActivityIDList() const;
    SysActivityItemInfo* GetSubActivityByID(int id) const;

    std::string GetActivityDesc() const;
    /// "永久", or the time left by days and hours, or by hours and minutes under a day; never below 0.
    std::string GetActivityEndTime() const;
    /// An end time of 0 counts as over too.
    bool IsTimeEnd() const;
    void SetActEffective(bool effective) { m_IsEffective = effective; }

    int GetEFuncType() const;
    /// Null without a row.
    const Configs::Array<int>* GetIntArrayParam() const;
    int GetIntParam() const;
    int GetShopIndex() const;
    int GetSpecialType() const;
    std::string GetRedDotId() const;

    /// Only the containers of cumulative consumption have dots here.
    void UpdateRedDot() const;
    /// One dot per sub-activity under the recharge entry, counting its claimable tasks.
    Task<> UpdateRechargeGiftRedDotAsync() const;

private:
    int m_ActivityID = 0;
    int64_t m_StartTime = 0;
    int64_t m_EndTime = 0;
    std::string m_PageName;
    const Configs::ActivityItem* m_Cfg = nullptr;
    std::vector<std::shared_ptr<SysActivityItemInfo>> m_SubActivityList;
    bool m_IsEffective = false;
    int m_BattlePassGroupId = 0;
    int64_t m_TerminateEndTime = 0;
    int m_SrvIntParam = 0;
};

using SysActivityPtr = std::shared_ptr<SysActivityItemInfo>;

}  // namespace wk
