#pragma once

#include <gmock/gmock.h>

#include "core/scene/logic_scene_manager.h"
#include "net/session/socket_manager.h"
#include "proto/player/ctl_role.pb.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/log_capture.h"

namespace wk {

using FaultKind = standin::Fault::Kind;

/// The real client against the stand-in, over real sockets.
class NetTest : public ClientTest {
protected:
    using ClientTest::ClientTest;

    void ExpectErrors(std::initializer_list<const char*> texts) {
        for (const char* text : texts) driver.ExpectError(text);
    }
    void ExpectDrop() { ExpectErrors({"Socket Error", "onSocketError"}); }
    void ExpectReconnect() { ExpectErrors({"doReconnectSilence", "重连成功"}); }

    static bool InScene(const char* scene) { return LogicSceneManager::Instance().CheckCurSceneState(scene); }

    /// Waits for a message on the login screen, and dismisses it.
    void ExpectLoginScreenSaying(const char* message, float timeout = drive::Driver::kTimeout) {
        driver.WaitForText(message, timeout);
        driver.WaitFor(WindowModel::LoginView);
        driver.Tap("确定");
        EXPECT_TRUE(InScene(SceneType::Login));
    }

    /// A request that may run only once: a second time the name is taken.
    static Task<ReplyOf<md::CMD_UPDATE_ROLE>> Rename(const std::string& name) {
        md::UpdateRole request;
        request.mutable_roleinfo()->set_rolename(name);
        return SocketManager::SendPbMsgTask<md::CMD_UPDATE_ROLE>(request);
    }

    bool SessionWorks() { return static_cast<bool>(driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_ROLE>())); }
};

}  // namespace wk
