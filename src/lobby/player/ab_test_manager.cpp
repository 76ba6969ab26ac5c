#include "lobby/player/ab_test_manager.h"

#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "core/timer_mgr.h"
#include "net/session/socket_manager.h"
#include "proto/lobby/ctl_abtest.pb.h"

namespace wk {

void ABTestManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_AB_TEST_DATA>({this, &ABTestManager::OnGetABTestDataRsp});
    EventDispatcher::Add(kOnBackToLogIn, {this, &ABTestManager::ClearAllData});
}

void ABTestManager::GetAbTestDataReq() {
    TimerMgr::Remove(timerId);
    SocketManager::SendPbMsg<md::CMD_GET_AB_TEST_DATA>();
}

void ABTestManager::ClearAllData() {
    dataDic.clear();
    TimerMgr::Remove(timerId);
}

// Takes the decoded reply rather than its status and packet: the socket hands a handler only a successful reply that
// decoded.
void ABTestManager::OnGetABTestDataRsp(const md::GetAbTestDataRsp& reply) {
    // Also drops the timer of an earlier reply, which a second request in flight would leave running unowned, to ask
    // again even after a return to login.
    ClearAllData();
    const int64_t now = ports::ServerTime();
    std::optional<int64_t> firstEnd;
    for (const auto& entry : reply.abtestdatamap()) {
        dataDic.insert(entry.key());
        const int64_t end = entry.value().endtime();
        if (end > now) firstEnd = std::min(end, firstEnd.value_or(end));
    }
    if (firstEnd)
        timerId = TimerMgr::Add(static_cast<float>(*firstEnd - now), {this, &ABTestManager::GetAbTestDataReq});
}

}  // namespace wk
