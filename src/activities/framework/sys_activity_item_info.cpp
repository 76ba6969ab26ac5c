/*
 * Joins an activity sent by the server with its table row and answers questions about its time,
 * settings and sub-activities. initWithMsg has to run first, since until then the row is null and
 * the questions about it return their defaults. For activities of cumulative consumption, a red
 * dot update fetches the tasks of the sub-activities, sets one count for each, and then fires an
 * event.
 */
#include "activities/framework/sys_activity_item_info.h"

#include <algorithm>

#include "config/tables/activity.h"
#include "core/format.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/func_type.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"

namespace wk {
namespace {

constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
constexpr const char* kRechargeDot = "mainView_Recharge";

/// The ids are copied, so that a record replaced meanwhile is not read.
Task<> UpdateRechargeGiftRedDots(std::vector<int> subIds) {
    // Without sub-activities nothing is requested and the event does not fire.
    if (subIds.empty()) co_return;
    // After a failed fetch the dots keep their old counts, and listeners are not told.
    if (!co_await TaskManager::Instance().ReqGetActivityTaskData(subIds)) co_return;
    for (const int id : subIds) {
        // This is the name GetRedDotId builds for the sub-activity's own record, so the two
        // formats must change together.
        const std::string child = Format("activity_{0}", id);
        RedDotManager::registerWithChild(kRechargeDot, child);
        RedDotManager::setRedDotCount(child,
                                      TaskManager::Instance().TaskInfo().GetCanReceiveRewardTaskCountByActId(id));
    }
    EventDispatcher::Fire(kOnRechargeGiftTasksStored);
}

}  // namespace

void SysActivityItemInfo::initWithMsg(const md::SysActivityItem& item) {
    m_ActivityID = item.activityid();
    m_StartTime = item.enablestarttime();
    m_EndTime = item.enableendtime();
    m_PageName = item.pagename();
    m_Cfg = Configs::Activity().Find(m_ActivityID);
    // Each child runs initWithMsg on its own message, so nested sub-activities are built to
    // whatever depth the server sent.
    m_SubActivityList = CreateSubActivityList(item.subsysactivities());
    m_BattlePassGroupId = item.activitybattlepassgroup();
    m_TerminateEndTime = item.terminateendtime();
    m_SrvIntParam = item.intparam();
}

std::vector<SysActivityPtr> SysActivityItemInfo::CreateSubActivityList(
    const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items) {
    std::vector<SysActivityPtr> records;
    for (const md::SysActivityItem& item : items) {
        records.push_back(std::make_shared<SysActivityItemInfo>());
        records.back()->initWithMsg(item);
    }
    return records;
}

std::vector<int> SysActivityItemInfo::GetSubActivityIDList() const {
    std::vector<int> ids;
    for (const SysActivityPtr& sub : m_SubActivityList) ids.push_back(sub->ActivityID());
    return ids;
}

// The list owns the record, so the pointer should not be kept across another initWithMsg, which
// replaces the list.
SysActivityItemInfo* SysActivityItemInfo::GetSubActivityByID(int id) const {
    const auto found = std::ranges::find(m_SubActivityList, id, &SysActivityItemInfo::ActivityID);
    return found == m_SubActivityList.end() ? nullptr : found->get();
}

std::string SysActivityItemInfo::GetActivityDesc() const { return m_Cfg ? m_Cfg->TipsText : ""; }

std::string SysActivityItemInfo::GetActivityEndTime() const {
    if (m_EndTime == 0) return "永久";
    // An activity that has ended but is still listed shows nothing left, not a negative time.
    const int64_t rest = std::max<int64_t>(m_EndTime - ServerManager::ServerTime(), 0);
    // With 93784 seconds left this gives 1 day and 2 hours, and the odd minutes are dropped. With
    // 7384 seconds left, the branch for under a day gives 2 hours and 3 minutes.
    const int64_t days = rest / kSecondsPerDay;
    const int64_t hours = rest % kSecondsPerDay / kSecondsPerHour;
    if (days < 1) return Format("剩余时间：{0}小时{1}分钟", hours, rest % kSecondsPerHour / kSecondsPerMinute);
    return Format("剩余时间：{0}天{1}小时", days, hours);
}

// The activity is over from the very second of its end time, when the rest is 0.
bool SysActivityItemInfo::IsTimeEnd() const { return m_EndTime - ServerManager::ServerTime() < 1; }

int SysActivityItemInfo::GetEFuncType() const { return m_Cfg ? m_Cfg->FunctionId : 0; }
const Configs::Array<int>* SysActivityItemInfo::GetIntArrayParam() const {
    return m_Cfg ? &m_Cfg->IntArrayParam : nullptr;
}
// Without a row this and the next two return -1, unlike GetEFuncType, which returns 0.
int SysActivityItemInfo::GetIntParam() const { return m_Cfg ? m_Cfg->IntParam : -1; }
int SysActivityItemInfo::GetShopIndex() const { return m_Cfg ? m_Cfg->ShopIdex : -1; }
int SysActivityItemInfo::GetSpecialType() const { return m_Cfg ? m_Cfg->SpecificType : -1; }
std::string SysActivityItemInfo::GetRedDotId() const { return Format("activity_{0}", m_ActivityID); }

void SysActivityItemInfo::UpdateRedDot() const {
    // The task is not awaited, so a caller cannot count on new dots when this returns.
    if (GetEFuncType() == ToInt(EFuncType::CumulateConsume)) UpdateRechargeGiftRedDotAsync();
}

Task<> SysActivityItemInfo::UpdateRechargeGiftRedDotAsync() const {
    return UpdateRechargeGiftRedDots(GetSubActivityIDList());
}

}  // namespace wk
