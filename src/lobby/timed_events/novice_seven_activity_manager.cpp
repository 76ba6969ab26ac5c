#include "lobby/timed_events/novice_seven_activity_manager.h"

#include "core/app_events.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/tasks/sign_requests.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"
#include "proto/activity/ctl_activity.pb.h"

namespace wk {

void NoviceSevenActivityManager::Init() {
    using Self = NoviceSevenActivityManager;
    RedDotManager::registerWithChild(RedDotID::mainView_NoviceSevenAct, signPanelData.GetRedDotID());
    RedDotManager::registerWithChild(RedDotID::mainView_NoviceSevenAct, challengePanelData.GetRedDotID());
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &Self::OnNoticeChangeTask});
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &Self::onIconTimeEnd});
    EventDispatcher::Add(kOnOvernight, {this, &Self::GetNoviceSevenActivityInfo});
    EventDispatcher::Add(kOnBackToLogIn, {this, &Self::Forget});
}

// Kept, the next account would be shown, and could claim from, this one's days and dots.
void NoviceSevenActivityManager::Forget() {
    signPanelData = {};
    challengePanelData = {};
    updateRedDotDatas();
}

void NoviceSevenActivityManager::GetNoviceSevenActivityInfo() {
    GetNoobTaskList();
    GetUserSignList();
}

Task<bool> NoviceSevenActivityManager::GetNoobTaskList() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_NOOB_TASK_LIST>();
    if (!reply) co_return false;
    challengePanelData.Update(*reply);
    UpdateIconEffective();
    updateRedDotDatas();
    EventDispatcher::Fire(kGetNoviceSevenTaskInfoSuccess);
    co_return true;
}

Task<bool> NoviceSevenActivityManager::GetUserSignList() {
    const auto reply = co_await SignRequests::GetList(md::SIGN_SYSTEM_TYPE_NOOB_SEVEN);
    if (!reply) co_return false;
    if (!reply->itemlist().empty()) {
        signPanelData.Update(*reply);
        signPanelData.UpdateIconEffective();
    }
    updateRedDotDatas();
    EventDispatcher::Fire(kGetNoviceSevenSignInfoSuccess);
    co_return true;
}

Task<> NoviceSevenActivityManager::UserSign(int day) {
    if (!co_await SignRequests::Sign(md::SIGN_SYSTEM_TYPE_NOOB_SEVEN, day, false)) co_return;
    // The signed day shows what the sign's success said at once: until the list read after it comes, or if that read
    // fails, the day would stay lit and be signed again, to be refused.
    signPanelData.MarkSigned(day);
    updateRedDotDatas();
    EventDispatcher::Fire(kGetNoviceSevenSignInfoSuccess);
    GetUserSignList();
}

Task<> NoviceSevenActivityManager::GetTaskRewardList(md::TASK_SYSTEM_TYPE system, TaskIds taskIds) {
    const auto reply = co_await TaskManager::ClaimAndShow(system, std::move(taskIds));
    if (!reply) co_return;
    // The window redrew only from the list read after a claim; until it came, or for good were it lost, the claimed
    // tasks stayed offered and a second claim was refused, so they show what the claim's reply said.
    challengePanelData.StoreClaimed(reply->data());
    updateRedDotDatas();
    EventDispatcher::Fire(kGetNoviceSevenTaskInfoSuccess);
    GetNoobTaskList();
}

// By the tab's own day rather than its place, which agree while the days run without a gap; with one, the place
// would light another day's tab.
void NoviceSevenActivityManager::SetChallengePanelDaliySelect(int day) {
    for (auto& tab : challengePanelData.dayDataList) tab.isSelected = tab.dayCount == day;
}

// The two dots' link to the lobby's first-week dot is made once, in Init, since it never changes.
void NoviceSevenActivityManager::updateRedDotDatas() const {
    RedDotManager::setRedDotCount(signPanelData.GetRedDotID(), signPanelData.HasRedDot());
    RedDotManager::setRedDotCount(challengePanelData.GetRedDotID(), challengePanelData.HasRedDot());
}

// Any change of any task may move the challenge, so the body is not read: one that does not decode refetches too.
void NoviceSevenActivityManager::OnNoticeChangeTask(const Reply<md::NoticeChangeTask>& notice) {
    if (notice.status == 0) GetNoobTaskList();
}

void NoviceSevenActivityManager::onIconTimeEnd(const EFuncType& function) {
    if (function == signPanelData.Function()) GetUserSignList();
    if (function == challengePanelData.Function()) GetNoobTaskList();
}

}  // namespace wk
