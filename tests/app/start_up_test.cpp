/*
 * Runs the client's start-up against local HTTP services: the version check, the staged start up
 * to the login scene, the stored consent, a failing manager and the test login. The fixture's
 * service answers from a script and records each request. A test sets the script and the service
 * settings, starts the work, steps frames by hand and then looks at what was sent, stored and
 * logged.
 */
#include <gmock/gmock.h>

#include "app/client.h"
#include "app/client_entrance.h"
#include "app/version_check.h"
#include "core/format.h"
#include "core/hooks.h"
#include "core/res/res_config.h"
#include "core/scene/logic_scene_manager.h"
#include "core/service_settings.h"
#include "core/storage_key.h"
#include "debug/test_login.h"
#include "engine/io/io.h"
#include "engine/io/loopback_server.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "net/platform/platform_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/silent_service.h"

namespace wk {
namespace {

using testing::HasSubstr;

/// A service that gives the scripted replies in turn, and then the last one for ever.
class StartUp : public testing::Test {
protected:
    // In lockstep a frame waits for the answers it is owed, so a fixed number of frames is enough
    // to finish an exchange.
    StartUp() { Io::SetLockstep(true); }

    // The two addresses differ in their path, so a recorded request shows which of them was asked.
    // The ten frames have to cover the retries too, as the check must be complete at the end.
    void CheckVersion(EBuildType build, EPlatformType channel) {
        GameConst::ClientType = build;
        GameConst::PlatformType = channel;
        ServiceSettings::Get().versionUrl = url + "/all";
        ServiceSettings::Get().versionUrlHW = url + "/hw";
        const Task<> check = GetResVersion(4);
        StepFrames(10);
        EXPECT_TRUE(check.IsCompleted());
    }

    LogCapture log;
    std::vector<HttpResponse> replies = {{.status = 500}};
    std::vector<HttpRequest> requests;
    // The request is recorded before the reply is picked, so the size is at least 1. With four
    // replies the fifth request gives min(5, 4) - 1 = 3, the last one again. The script must hold
    // at least one reply. The callback uses the two lists above, which are declared first and so
    // outlive the service.
    LoopbackServer service{0, {.onRequest = [this](const HttpRequest& request) {
                               requests.push_back(request);
                               return replies.at(std::min(requests.size(), replies.size()) - 1);
                           }}};
    // Port 0 lets the system choose a free port, so the address can be built only once the service
    // exists.
    const std::string url = Format("http://127.0.0.1:{0}", service.Port());
};

TEST_F(StartUp, OnlyMasterBuildsAskForTheVersionAndRetryUntilAGoodReply) {
    // A server error, an empty body and a body with two fields are each refused; the fourth reply
    // has all three fields, so the request at index 3 is the one that succeeds.
    replies = {{500}, {200, ""}, {200, "b2|short"}, {200, R"("b7"|"cdn"|"http://login")"}};
    CheckVersion(EBuildType::Release, EPlatformType::HW);
    CheckVersion(EBuildType::Master, EPlatformType::Yuewen);
    EXPECT_TRUE(requests.empty());

    CheckVersion(EBuildType::Master, EPlatformType::HW);
    EXPECT_EQ(requests.at(3).url, "/hw");
    EXPECT_EQ(requests[3].body, R"({"channelId":7,"version":"1.0.0","subPackType":0,"channelSubPackId":0})");
    EXPECT_EQ(GameConst::ResVersion + GameConst::CdnResPath + GameConst::TerminalAPI, "b7cdnhttp://login");
    EXPECT_EQ(ResConfig::CDN_RESPATH, "cdn");
}

TEST_F(StartUp, TheBuildsValuesSurviveASpentRetryBudget) {
    // The empty reply repeats for ever, so the count of 4 requests comes from the budget passed to
    // GetResVersion.
    replies = {{200, ""}};
    GameConst::ResVersion = "mine";
    GameConst::TerminalAPI = "http://mine";
    CheckVersion(EBuildType::Master, EPlatformType::Test);
    EXPECT_EQ(requests.size(), 4u);
    EXPECT_EQ(GameConst::ResVersion + GameConst::TerminalAPI, "minehttp://mine");
}

TEST_F(StartUp, BothStagesEndInTheLoginSceneAndOnlyThenFramesRun) {
    int frames = 0;
    Hooks::Add(Phase::Update, 0, [&] { ++frames; });
    Client::Start({.serverUrl = url});
    EXPECT_EQ(Scene::Find("Entrance/Backdrop")->Get<RectTransform>()->Size(), Screen::Size());
    // The hook's count is checked before each step, so the frame that makes the client ready is
    // not held against it. The bound of 100 ends the test if start-up hangs.
    for (int i = 0; i < 100 && !Client::IsReady(); ++i) {
        EXPECT_EQ(frames, 0);
        StepFrames(1);
    }
    StepFrames(1);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(LogicSceneManager::Instance().CurSceneType(), "Login");
    EXPECT_EQ(PlatformManager::GetLocalStorage(StorageKey::CHANNEL_AGREE_PRIVACE), "true");
    EXPECT_TRUE(Scene::Find("UIRoot")->ActiveSelf());
    EXPECT_EQ(ClientEntrance::initStatus, ClientEntrance::InitStatus::HaveInit);
}

TEST_F(StartUp, QuittingCancelsALoginThatTheServiceNeverAnswers) {
    Io::SetLockstep(false);  // A lockstep frame would wait for the answer.
    SilentService silent;
    Client::Start({.serverUrl = silent.Url("http")});
    // Without a request held by the service, stopping would have nothing to cancel, hence the
    // assertion.
    ASSERT_EQ(silent.AwaitHeld(1, [] { StepFrames(1); }), 1);
    Client::Stop();
    EXPECT_THAT(log.errors, testing::Contains(HasSubstr("ErrorCode:0--" + silent.Url("http") + "/")));
    EXPECT_TRUE(silent.AreAllLetGo());
}

/// Consent stored before, if any.
class StoredConsent : public StartUp, public testing::WithParamInterface<const char*> {};

TEST_P(StoredConsent, OnlyTrueGoesOnAtOnceAndAnyOtherValueWaitsForTheAgreement) {
    const std::string stored = GetParam();
    // The empty parameter stands for a first run, where nothing is written at all.
    if (!stored.empty()) PlatformManager::SetLocalStorage(StorageKey::CHANNEL_AGREE_PRIVACE, stored, true);
    Client::Start({.serverUrl = url});
    using enum ClientEntrance::InitStatus;
    EXPECT_EQ(ClientEntrance::initStatus, stored == "true" ? CanInit : WaitingInit);
    StepFrames(2);  // The channel's dialog answers on a later frame, whatever was stored.
    EXPECT_NE(ClientEntrance::initStatus, WaitingInit);
    EXPECT_EQ(PlatformManager::GetLocalStorage(StorageKey::CHANNEL_AGREE_PRIVACE, "", true), "true");
}

INSTANTIATE_TEST_SUITE_P(Values, StoredConsent, testing::Values("true", "false", "True", ""));

TEST_F(StartUp, AFailingManagerStopsItWithAReason) {
    Hooks::Add(Phase::ManagerInit, 20, [] { throw Error("broken"); });
    Client::Start({.serverUrl = url});
    StepFrames(30);
    EXPECT_FALSE(Client::IsReady());
    EXPECT_EQ(Client::StartUpError(), "broken");
}

TEST_F(StartUp, TheTestLoginKeepsTheReplyAndLogsNeitherAccountNorToken) {
    // Token and account share one value, so a single search of the log covers both. The check on
    // the request body proves that the value was really in use.
    replies = {{200, R"({"Code":200,"Data":{"Token":"secret","LobbyServerAddr":"ws://127.0.0.1:1"}})"}};
    ServiceSettings::Get().devLoginUrl = url;
    ServiceSettings::Get().devOpenId = "secret";
    const Ref<TestLogin> tester = Node::Create("Test")->AddComponent<TestLogin>();
    const Task<bool> login = tester->SendHttp();
    StepFrames(2);
    EXPECT_TRUE(login.Result());
    EXPECT_EQ(tester->response.LobbyServerAddr + tester->response.Token, "ws://127.0.0.1:1secret");
    EXPECT_THAT(requests.at(0).body, HasSubstr("secret"));
    EXPECT_THAT(log.all, testing::Each(testing::Not(HasSubstr("secret"))));
}

TEST_F(StartUp, AFailedTestLoginLogsWhyTheExchangeFailed) {
    ServiceSettings::Get().devLoginUrl = "http://127.0.0.1:1";  // nothing listens there
    const Ref<TestLogin> tester = Node::Create("Test")->AddComponent<TestLogin>();
    const Task<bool> login = tester->SendHttp();
    // How many frames a refused connection takes is up to the system, so the loop waits for the
    // task, within a limit.
    for (int frame = 0; frame < 600 && !login.IsCompleted(); ++frame) StepFrames(1);
    ASSERT_TRUE(login.IsCompleted());
    EXPECT_FALSE(login.Result());
    EXPECT_THAT(log.all, testing::Contains(testing::AllOf(HasSubstr("Test login: status 0, result "),
                                                          testing::Not(HasSubstr("result done")))));
}

}  // namespace
}  // namespace wk
