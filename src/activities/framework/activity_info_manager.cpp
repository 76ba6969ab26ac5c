#include "activities/framework/activity_info_manager.h"

#include "core/app_events.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "net/session/socket_manager.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

// The store has nothing to prepare before its first list, so it has no OnInit of its own.
void ActivityInfoData::UpdateSystemActivityList(const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items) {
    for (const md::SysActivityItem& item : items) UpdateSingleSystemActivity(item);
}

void ActivityInfoData::UpdateSingleSystemActivity(const md::SysActivityItem& item) {
    SysActivityPtr& record = m_SysActivityItemInfoDic[item.activityid()];
    if (!record) record = std::make_shared<SysActivityItemInfo>();
    record->initWithMsg(item);
    record->UpdateRedDot();
}

void ActivityInfoData::UpdateRedInfo() const {
    for (const auto& [id, record] : m_SysActivityItemInfoDic) {
        if (record->IsEffective()) record->UpdateRedDot();
    }
}

SysActivityItemInfo* ActivityInfoData::GetActivityItemInfoByType(int activityId) const {
    const SysActivityPtr* found = FindValue(m_SysActivityItemInfoDic, activityId);
    return found ? found->get() : nullptr;
}

void ActivityInfoData::PutOutRedDots() const {
    for (const auto& [id, record] : m_SysActivityItemInfoDic) {
        if (record->GetEFuncType() != ToInt(EFuncType::CumulateConsume)) continue;
        for (const SysActivityPtr& sub : record->GetSubActivityList())
            RedDotManager::setRedDotCount(sub->GetRedDotId(), 0);
    }
}

void ActivityInfoManager::OnInit() {
    if (std::exchange(m_IsInit, true)) return;
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &ActivityInfoManager::OnNoticeChangeTask});
    EventDispatcher::Add(kOnBackToLogIn, {this, &ActivityInfoManager::Forget});
    // The day's tasks start again at midnight: kept, yesterday's claims would still be offered.
    EventDispatcher::Add(kOnOvernight, {this, [this] { ReqGetActivityListByTypeAsync(EFuncType::None); }});
}

Task<bool> ActivityInfoManager::ReqGetActivityListByTypeAsync(EFuncType functionId) {
    md::GetActivityList request;
    request.set_functionid(ToInt(functionId));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST>(request);
    if (!reply) co_return false;
    m_ActivityData.UpdateSystemActivityList(reply->activitylist());
    // The recharge gift's lobby icon follows the stored records.
    EventDispatcher::Fire(kOnSysActivityListStored);
    co_return true;
}

SysActivityItemInfo* ActivityInfoManager::GetSysActivityItemByType(int activityId) const {
    return m_ActivityData.GetActivityItemInfoByType(activityId);
}

void ActivityInfoManager::OnNoticeChangeTask(const md::NoticeChangeTask&) { m_ActivityData.UpdateRedInfo(); }

/// Kept, the next account would be offered this one's activities, and their recharge dots would stay lit.
void ActivityInfoManager::Forget() {
    m_ActivityData.PutOutRedDots();
    m_ActivityData = {};
}

}  // namespace wk
