#include "net/login/server_manager.h"

#include <limits>

#include "core/storage_key.h"
#include "net/events.h"
#include "net/login/split_server_manager.h"
#include "net/platform/channel_sdk.h"
#include "net/platform/data_dot_manager.h"
#include "net/platform/platform_manager.h"
#include "proto/task/ctl_task.pb.h"
#include "tests/net/net_test.h"

namespace wk {
namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The redirect is in the body, not in the HTTP status, which callers pass as 200. The address is
// pasted in unescaped, so it must hold no quote or backslash.
std::string RedirectTo(const std::string& address) { return R"({"Code":302,"Message":")" + address + R"("})"; }

class LoginTest : public NetTest {
protected:
    /// The info log is read for what it must not hold.
    LoginTest() : NetTest({.infoLog = true}) {
        // Without this the login screen would go ahead by itself, and a test could not set up its
        // faults before the press.
        GameConst::IsAutoLogin = false;
        Server().EditPlayer(drive::MakeVeteran);
    }

    /// Presses the button and closes the announcements that a readable reply brings.
    void PressLogin() {
        driver.Tap("btnLogin");
        driver.Advance(1);
        if (driver.IsOpen(WindowModel::CommonSysNoticePopView)) driver.Tap("CommonSysNoticePopView/btnClose");
    }
};

TEST_F(LoginTest, ANewAccountReachesTheLobbyByItselfAndNoCredentialIsLogged) {
    // Undoes the fixture's setting before the driver first runs, so no tap is needed.
    GameConst::IsAutoLogin = true;
    const LogCapture log;
    driver.WaitUntil("the lobby", [] { return InScene(SceneType::Lobby); });
    EXPECT_TRUE(SessionWorks());

    // Shows that the capture does hold the login's requests; without it the three absences below
    // would also pass on an empty log.
    EXPECT_THAT(log.all, Contains(HasSubstr("[request] md.Login_")));
    EXPECT_THAT(log.all, Not(Contains(HasSubstr(PlatformManager::GetOpenID()))));
    EXPECT_THAT(log.all, Not(Contains(HasSubstr(ChannelSdk::DeviceId()))));
    // Looks for the token by its shape, 48 hex digits, because the test does not hold the token
    // itself.
    EXPECT_THAT(log.all, Not(Contains(ContainsRegex("[0-9a-f]{48}")))) << "a session token";
}

TEST_F(LoginTest, WithoutAStoredOpenIdTheChannelLogsInAndItsToolBarIsHidden) {
    driver.WaitForText("Vorsa1服");
    // Cleared after the server's name is on screen, so the pre-login is over and PlatformLogin
    // finds no stored id.
    PlatformManager::CurPlatform().SetLocalOpenID("");
    const LogCapture log;
    EXPECT_EQ(driver.Await(PlatformManager::PlatformLogin()).code, ELoginCode::Success);
    EXPECT_THAT(log.all, Contains(HasSubstr("渠道：隐藏悬浮工具栏")));
}

TEST_F(LoginTest, EveryBadPreLoginIsShownAndCanBeRetried) {
    ExpectErrors({"ErrorCode:500"});
    const char* const kGeneral = "获取服务器信息失败";
    // HTTP status, body and the text to be shown. The fourth body alone has words of its own to
    // show; the truncated JSON, the reply without data and the redirect to a file address fall
    // back to the general text, as the status 500 does.
    const std::vector<std::tuple<int, std::string, const char*>> cases = {
        {500, "", kGeneral},
        {200, "{\"Code\":", kGeneral},
        {200, R"({"Code":200})", kGeneral},
        {200, R"({"Code":9,"Message":"维护中","Data":{"OpenId":"x"}})", "维护中"},
        {200, RedirectTo("file:///etc/passwd"), kGeneral},
    };
    for (const auto& [status, body, shown] : cases) Server().InjectReply(HttpRoutePath::prelogin, status, body);
    for (const auto& [status, body, shown] : cases) {
        ExpectLoginScreenSaying(shown);
        // The fourth reply carries an OpenId next to its failing code, and that id must not be
        // kept.
        EXPECT_EQ(PlatformManager::GetOpenID(), "");
        driver.Tap("btnLogin");
    }
    driver.WaitForText("Vorsa1服");
}

TEST_F(LoginTest, EveryFailedLoginIsShownAndLeavesTheButton) {
    ExpectErrors({"登陆流程出现错误", "pb消息错误", "中控重定向", "response 解析失败"});
    Server().InjectReply(HttpRoutePath::login, 200, "<html>");
    PressLogin();
    ExpectLoginScreenSaying("网络状态不佳");

    // Six redirects in a row back to the same server end in failure, while the single one queued
    // before the last login is followed to the lobby.
    for (int hop = 0; hop < 6; ++hop) Server().InjectReply(HttpRoutePath::login, 200, RedirectTo(Server().Url()));
    PressLogin();
    ExpectLoginScreenSaying("网络状态不佳");

    // From here the HTTP login goes through and the game login over the socket fails: a refusal
    // shows its own text, a garbled reply the general one.
    Server().Inject({.kind = FaultKind::Refuse, .command = md::CMD_LOGIN, .text = "账号已封禁"});
    PressLogin();
    ExpectLoginScreenSaying("账号已封禁");

    Server().Inject({FaultKind::Garble, md::CMD_LOGIN});
    PressLogin();
    ExpectLoginScreenSaying("网络状态不佳");

    Server().InjectReply(HttpRoutePath::login, 200, RedirectTo(Server().Url()));
    driver.Login();
    EXPECT_TRUE(InScene(SceneType::Lobby));
}

TEST_F(LoginTest, ALoginTakenWhoseAnswerDidNotDecodeLeavesNoSessionToHearFrom) {
    ExpectErrors({"登陆流程出现错误", "response 解析失败"});
    int notices = 0;
    // Registered before the login, so a notice arriving over a session that was left open would be
    // counted.
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>([&notices](const md::NoticeChangeTask&) { ++notices; });
    Server().Inject({FaultKind::Garble, md::CMD_LOGIN});
    PressLogin();
    ExpectLoginScreenSaying("网络状态不佳");
    // Pushed on the server's side after the failed login; the second that follows gives it time to
    // reach a client that still listens.
    Server().EditPlayer([](standin::Player& player) { player.Push<md::CMD_NOTICE_CHANGE_TASK>({}); });
    driver.Advance(1);
    EXPECT_EQ(notices, 0);
    driver.Login();
    EXPECT_TRUE(InScene(SceneType::Lobby));
}

// The day may turn on the login screen, with a socket left open by a refused login: what that asks for goes out, and
// the server holds it for a login on that socket; the next login, which may be another account's, clears it.
TEST_F(LoginTest, WhatIsAskedBeforeTheGameLoginWaitsAndTheNextLoginClearsIt) {
    ExpectErrors({"登陆流程出现错误", "pb消息错误:Login refused"});
    Server().Inject({.kind = FaultKind::Refuse, .command = md::CMD_LOGIN, .text = "服务器繁忙"});
    PressLogin();
    ExpectLoginScreenSaying("服务器繁忙");
    // The rest depends on a socket left open by the refusal, so the test stops here if it is
    // closed.
    ASSERT_TRUE(SocketManager::IsSocketConnected());
    const auto early = Rename("甲");
    driver.Advance(2);
    // After two seconds the request is still pending: neither answered nor failed.
    EXPECT_FALSE(early.IsCompleted());

    driver.Login();
    EXPECT_EQ(early.Result().status, kStatusCleared);
    // Asks the server too: a request reported as cleared must not have renamed the account after
    // all.
    Server().EditPlayer([](standin::Player& player) { EXPECT_NE(player.Role().rolename(), "甲"); });
}

TEST_F(LoginTest, AConnectionLostBeforeTheGameLoginIsAnsweredTakesAwayTheWaitAtOnce) {
    ExpectErrors({"Socket Error", "onSocketError", "不做重连了"});
    Server().Inject({FaultKind::CutBefore, md::CMD_LOGIN});
    driver.Tap("btnLogin");
    driver.Advance(1);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonWattingView)) << "else over the login button for 15 s";
    if (driver.IsOpen(WindowModel::CommonSysNoticePopView)) driver.Tap("CommonSysNoticePopView/btnClose");
    driver.Login();
    EXPECT_TRUE(InScene(SceneType::Lobby));
}

TEST_F(LoginTest, AConnectionLostOnceTheGameLoginIsAnsweredLeavesNoLoginButtonOnTheWayToTheLobby) {
    ExpectErrors({"Socket Error", "onSocketError", "不做重连了", "sendMessage socket is not connect",
                  "doReconnectSilence", "重连成功"});
    // Taken before the login starts, because the login view may be gone by the time the listeners
    // run; they test the reference before using it.
    const Ref<Node> button = driver.WaitFor(WindowModel::LoginView)->Find("btnLogin");
    bool offered = false;
    // Heard after the login screen has heard them.
    const Action check = [&] {
        // Latches: once the button has been seen active after a successful login, hiding it later
        // does not clear the finding.
        offered = offered || (ServerManager::isLoginSuccess && button && button->ActiveSelf());
    };
    EventDispatcher::Add(kOnSocketClose, check);
    EventDispatcher::Add(kTryRecoverLoginViewStatus, check);
    // The heartbeat follows the login, whose answer has come by then.
    Server().Inject({FaultKind::CutBefore, md::CMD_HEARTBEAT});
    driver.Tap("btnLogin");
    driver.WaitUntil("the lobby", [] { return InScene(SceneType::Lobby); });
    // Both listeners are removed because the action refers to locals of this test. The same object
    // is passed as when they were added.
    EventDispatcher::Remove(kOnSocketClose, check);
    EventDispatcher::Remove(kTryRecoverLoginViewStatus, check);
    EXPECT_FALSE(offered) << "a second login while the first one's lobby loads";
}

TEST_F(LoginTest, AFullServerLeadsToAnIdleOneAndThePlayerMayPickAnother) {
    Server().InjectReply(HttpRoutePath::login, 200, R"({"Code":10011})");
    PressLogin();
    ExpectLoginScreenSaying("服务器已爆满");
    // The screen has moved to another server without a tap; the steps below then choose a third
    // one by hand.
    driver.WaitForText("Vorsa3服");

    driver.Tap("serverInfoContent");
    driver.Tap("Vorsa2服");
    driver.Login();
    // Read from the account on the server, so it proves which group the login used and not just
    // which label was shown.
    Server().EditPlayer([](standin::Player& player) { EXPECT_EQ(player.User().servergroupid(), 2); });
}

TEST_F(LoginTest, WhereTheGameAsksForConsentItLogsInOnlyOnceThatIsGiven) {
    // The sub-pack is set only after initialisation has finished, so that cannot overwrite it.
    driver.WaitUntil("the settings", [] { return GameConst::IsInit; });
    GameConst::channelSubPackId = 926;
    const auto pressesTracked = [] { return std::ranges::count(DataDotManager::CustomDots(), "clickLoginBtn"); };
    driver.Tap("btnLogin");
    driver.Tap("hor/btnCancle");
    driver.Advance(1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_LOGIN), 0);
    // Written before the login, so under the bare key.
    const auto stored = [](const char* key) { return PlatformManager::GetLocalStorage(key, "none"); };
    EXPECT_EQ(pressesTracked(), 0) << "a press refused for consent is no login";
    // The fallback passed to the read is "none", so this means that nothing is stored under the
    // key.
    EXPECT_EQ(stored(StorageKey::IS_OLD_PLAYER), "none");
    driver.Tap("btnLogin");
    driver.Tap("hor/btnSure");
    driver.WaitUntil("the lobby", [] { return InScene(SceneType::Lobby); });
    EXPECT_EQ(pressesTracked(), 1);
    EXPECT_EQ(stored(StorageKey::AGREE_PREVICY), "1");
    EXPECT_EQ(stored(StorageKey::IS_OLD_PLAYER), "true");
}

// The pre-login accepts "code", "DATA" and "openid". The login reply with a lower-case "data"
// still parses, but its data is not found, so it is no success.
TEST(LoginProtocol, OnlyThePreLoginIgnoresTheCaseOfKeys) {
    EXPECT_EQ(ParsePreLoginReply(R"({"code":0,"DATA":{"openid":"a"}})").value().Data.value().OpenId, "a");
    EXPECT_FALSE(ParseLoginReply(R"({"Code":0,"data":{}})").value().IsSuccess());
    // Empty text, null, an array, a code given as a string and data given as a number all fail to
    // parse, instead of yielding a reply of defaults.
    for (const std::string bad : {"", "null", "[]", R"({"Code":"0"})", R"({"Data":7})"})
        EXPECT_FALSE(ParseLoginReply(bad));
    // A step down from https to http is refused even at count 0, while a step up is allowed at
    // count 4.
    EXPECT_FALSE(MayFollowRedirect("https://a", "http://b", 0));
    EXPECT_TRUE(MayFollowRedirect("http://a", "https://b", 4));
}

// Compares the text itself, so four-space indentation, key order and fields left at their
// defaults, such as the empty OpenToken, are all fixed.
TEST(LoginProtocol, RequestsAreIndentedWithTheirKeysInOrder) {
    EXPECT_EQ((AnnouncementReq{7, 3}.ToJson()), "{\n    \"ChannelID\": 7,\n    \"SubChannelId\": 3\n}");
    const std::string login = LoginRequest{.OpenID = "a", .ServerGroupId = 5}.ToJson();
    EXPECT_THAT(login, ContainsRegex("^\\{\n    \"OpenID\": \"a\",\n    \"OpenToken\": \"\","));
    EXPECT_THAT(login, HasSubstr("\"ServerGroupId\": 5,\n    \"ExtraJson\": {\n        \"SceneID\": 0\n    }\n}"));
}

// Groups 25 and 26 are listed, and the whole tens below them are 11-20 and 1-10; 21 to 24 make no
// full ten and get no tab. The last server, 12, selects the tab 11-20, whose items run downwards
// from 20. Of the recommended servers 23 is in no tab and is dropped, which leaves 26 with level
// 9.
TEST(ServerList, FillsTheWholeTensBelowTheListedGroupsAndSortsDownwards) {
    auto& manager = SplitServerManager::Instance();
    manager.Rebuild({.LastLoginServerId = 12,
                     .RecommendServerList = {{23, 5}, {26, 9}},
                     .ServerInfoMap = {{"25-34", {{25}, {26}}}}});
    std::vector<std::string> tabs;
    for (const SplitServerTabData& tab : manager.tabDataList) tabs.push_back(tab.infoKey);
    EXPECT_THAT(tabs, ElementsAre("25-34", "11-20", "1-10"));
    EXPECT_EQ(manager.getCurSelectItemList().front()->serverID, 20);
    EXPECT_EQ(manager.getSelectedServerData()->status, SERVER_STATUS::Busy);
    ASSERT_EQ(manager.recommendList.size(), 1U);
    EXPECT_EQ(manager.recommendList[0]->LevelLabel(), "9级");
}

// 3,000,000,000 cut to 32 bits would read as -1,294,967,296, an end ahead turned into one past.
// The clamped form stops at the limits of int instead. For the smallest 64-bit end, subtracting
// now would overflow, so the time left stays at that minimum.
TEST(ServerClock, TimeLeftKeepsEveryEndOnItsSideOfNow) {
    constexpr int64_t kNow = 1'700'000'000;
    constexpr int64_t kFarAhead = std::numeric_limits<int64_t>::max(), kFarBack = std::numeric_limits<int64_t>::min();
    constexpr int kIntMax = std::numeric_limits<int>::max(), kIntMin = std::numeric_limits<int>::min();
    ServerManager::SetServerTime(kNow);
    const struct {
        int64_t end;
        int64_t left;
        int clamped;
    } cases[] = {{kNow + 90, 90, 90},
                 {kNow, 0, 0},
                 {kNow - 90, -90, -90},
                 // Beyond 32 bits, where a narrower count turns an end ahead into one past and the other way round.
                 {kNow + 3'000'000'000, 3'000'000'000, kIntMax},
                 {kNow - 3'000'000'000, -3'000'000'000, kIntMin},
                 {kFarAhead, kFarAhead - kNow, kIntMax},
                 {kFarBack, kFarBack, kIntMin}};
    for (const auto& c : cases) {
        EXPECT_EQ(ServerManager::TimeLeft(c.end), c.left) << c.end;
        EXPECT_EQ(ServerManager::TimeLeftClamped(c.end), c.clamped) << c.end;
    }
}

}  // namespace
}  // namespace wk
