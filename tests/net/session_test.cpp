#include "core/app_events.h"
#include "core/log/log.h"
#include "engine/base/time.h"
#include "engine/io/io.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/platform/data_dot_manager.h"
#include "net/session/in_flight.h"
#include "net/session/message_text.h"
#include "net/session/read_again.h"
#include "net/session/until_read.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "proto/session/notice.pb.h"
#include "proto/social/ctl_mail.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "standin/features/mail.h"
#include "standin/server.h"
#include "tests/net/net_test.h"
#include "tests/support/silent_service.h"

namespace wk {
namespace {

TEST(MessageText, NamesEachFieldWithAValueIndentsNestedOnesAndMasksCredentials) {
    md::ReportClientOverStack report;
    report.set_message("x");
    EXPECT_EQ(pbStructToString(report), "{ \"ReportClientOverStack\": {\n  \"Message\": \"x\"\n}}");

    // The token is set to "secret" but prints as "***", while the enum beside it prints its short
    // name, so masking goes by field and not by message.
    md::Login login;
    login.set_token("secret");
    login.set_phone_os(md::PHONE_OS_OTHERS);
    EXPECT_EQ(pbStructToString(login), R"({ "Login": {
  "Token": "***",
  "Phone_Os": "Others"
}})");

    md::Reward reward;
    reward.set_itemid(7);
    reward.mutable_replacereward()->set_isowned(true);
    EXPECT_EQ(pbStructToString(reward), R"({ "Reward": {
  "ItemId": "7",
  "ReplaceReward": { "Reward": {
    "IsOwned": "True"
  }}
}})");
    // A repeated field prints as one quoted string holding the whole list. Inside it numbers and
    // booleans stand without quotes, nested messages lose their type name, and the second reward,
    // with nothing set, still takes its place as "{ }".
    md::ComposeItemRsp composed;
    *composed.add_rewardlist() = reward;
    composed.add_rewardlist();
    EXPECT_THAT(
        pbStructToString(composed),
        testing::HasSubstr(R"("RewardList": "[ { "ItemId": 7, "ReplaceReward": { "IsOwned": True } }, { } ]")"));

    // Enum values print in two ways. As a direct field the prefix is cut, so EQUIP_SLOT_POS_HELMET
    // gives "Helmet" and InstanceTypeBackpack gives "Backpack"; inside a list the full name stays,
    // as with EQUIP_SLOT_POS_BOOTS below.
    md::PackageMapList loadout;
    loadout.add_list()->set_slot(md::EQUIP_SLOT_POS_BOOTS);
    md::EquipSlotItem slot;
    slot.set_slot(md::EQUIP_SLOT_POS_HELMET);
    EXPECT_THAT(pbStructToString(slot), testing::HasSubstr(R"("Slot": "Helmet")"));
    md::GetInstanceData instance;
    instance.set_gametype(md::InstanceTypeBackpack);
    EXPECT_THAT(pbStructToString(instance), testing::HasSubstr(R"("GameType": "Backpack")"));
    // A number without an enumerator, as a newer peer might send, prints as the bare number
    // instead of a name.
    slot.set_slot(static_cast<md::EQUIP_SLOT_POS>(9));
    EXPECT_THAT(pbStructToString(slot), testing::HasSubstr(R"("Slot": "9")"));
    EXPECT_THAT(pbStructToString(loadout), testing::HasSubstr(R"([ { "Slot": "EQUIP_SLOT_POS_BOOTS" } ])"));

    // With the log switched this way the printer returns an empty string, even for the message
    // that printed in full at the top. This has to come last, since the checks above need the
    // text.
    Log::SetLogSwitcher(false, true, true);
    EXPECT_EQ(pbStructToString(report), "");
}

TEST(SocketSession, AConnectThatQuittingCancelsFailsAndStartsNoReconnect) {
    SilentService silent;
    std::vector<SocketErrorCode> results;
    SocketManager::ConnectServer(silent.Url("ws"), [&](SocketErrorCode result) { results.push_back(result); });
    // Polls until the service holds the connection without answering, so that the connect is
    // surely under way when it is cancelled.
    ASSERT_EQ(silent.AwaitHeld(1, Io::Poll), 1);
    const LogCapture log;
    Io::CancelPending();
    // Nothing is polled between the cancel and this check, so the callback must have run, exactly
    // once, before CancelPending returned.
    EXPECT_THAT(results, testing::ElementsAre(SocketErrorCode::error));
    EXPECT_TRUE(SocketManager::CheckCurStatus(ESocketState::Closed));
    EXPECT_THAT(log.errors, testing::Contains("Socket Error: cancelled"));
    EXPECT_THAT(log.all, testing::Not(testing::Contains(testing::HasSubstr("重连"))));
}

constexpr char kNotConnected[] = "sendMessage socket is not connect,try reconnect";

class SessionTest : public NetTest {
protected:
    // Each test of this fixture begins with a login already done and the lobby open, so login
    // counts have to be compared with a baseline instead of with zero.
    void SetUp() override { EnterLobby(); }
};

TEST(InFlight, HoldsOnlyFreeKeysAndAHoldEndedOnceFreesNoLaterHoldOfTheSameKey) {
    InFlight<int> flight;
    auto first = flight.Take({1, 2});
    // Key 2 is already held, so asking for {2, 3} yields a hold of 3 alone. Asking for the single
    // held key 1 yields an empty hold, which tests as false.
    const auto overlapping = flight.Take({2, 3});
    EXPECT_THAT(first.Keys(), testing::ElementsAre(1, 2));
    EXPECT_THAT(overlapping.Keys(), testing::ElementsAre(3));
    EXPECT_FALSE(flight.Take(1));

    // Release frees 1 and 2 at once, and `again` then takes 1. From here on `first` must count as
    // ended: if its destruction freed its keys a second time, key 1 would be lost under `again`.
    first.Release();
    const auto again = flight.Take(1);
    ASSERT_TRUE(again);
    // The released hold goes, and must not free the key that `again` holds now.
    first = {};
    EXPECT_TRUE(flight.IsHeld(1));
    EXPECT_FALSE(flight.IsHeld(2));
}

// A read brings up to date only what was parked before it was asked for, of its own topic or, read whole, of all.
TEST(UntilRead, AHoldWaitsForAReadOfItsTopicAskedForAfterIt) {
    InFlight<int> flight;
    UntilRead<int> unread;
    // This read is asked for before anything is parked, so when it comes it cannot include the
    // change that key 1 waits for, and topic 7 stays parked. The read of topic 8 is asked for
    // after its park and frees key 2.
    const auto askedBefore = unread.Reading(7);
    unread.Park(7, flight.Take(1));
    unread.Park(8, flight.Take(2));
    unread.Came(askedBefore);
    unread.Came(unread.Reading(8));
    EXPECT_TRUE(unread.IsParked(7));
    EXPECT_TRUE(flight.IsHeld(1));
    EXPECT_FALSE(unread.IsParked(8));
    EXPECT_FALSE(flight.IsHeld(2));

    // A read of everything ends the waits of all topics parked before it: key 1, left under topic
    // 7, and key 3, newly under topic 8.
    unread.Park(8, flight.Take(3));
    unread.Came(unread.ReadingAll());
    EXPECT_FALSE(flight.IsHeld(1));
    EXPECT_FALSE(flight.IsHeld(3));

    // Clear lets go of parked holds without any read, so a key cannot stay blocked by a read that
    // will not come.
    unread.Park(7, flight.Take(1));
    unread.Clear();
    EXPECT_FALSE(flight.IsHeld(1));
}

// A read answered after a later one was stored is dropped, and one asked for before the data was put in doubt ends no
// doubt; a failed one is sent again after a wait unless a later one is on its way, and a return to login forgets the
// doubt and the read due.
TEST_F(SessionTest, AFailedReadIsSentAgainUnlessALaterOneIsOnItsWayOrTheAccountLeft) {
    int sent = 0;
    int last = 0;
    // The callback needs the object that is being constructed with it, so it goes through a
    // pointer set right after construction. The pointer must be set before anything makes the
    // object send, or the callback would follow a null pointer.
    ReadAgain* self = nullptr;
    ReadAgain reads([&] {
        ++sent;
        last = self->Sending();
    });
    self = &reads;
    const AnyReply refused{.status = 600};
    const AnyReply came{.message = std::make_shared<md::GetRoleRsp>()};
    // Sending hands out a number for each read. This one is taken before the read answered on the
    // next line, so its own answer arrives too late and is turned down.
    const int older = reads.Sending();
    EXPECT_TRUE(reads.Answered(reads.Sending(), came));
    EXPECT_FALSE(reads.Answered(older, came)) << "older than the one stored";

    // The answer to this read is still stored, being the newest so far, but it was asked for
    // before ReadNow and so cannot clear the doubt. ReadNow's own read is the first to pass
    // through the callback, which makes `sent` 1.
    const int beforeTheDoubt = reads.Sending();
    reads.ReadNow();
    EXPECT_TRUE(reads.Answered(beforeTheDoubt, came));
    EXPECT_TRUE(reads.InDoubt()) << "asked for before the data was put in doubt";
    const int overtaken = last;
    const int later = reads.Sending();
    // The overtaken read fails while `later` is pending, so no retry is due and `sent` is still 1
    // after three seconds. Once `later` fails too, nothing newer is on its way, and the retry goes
    // out within 2.5 seconds, making it 2.
    EXPECT_FALSE(reads.Answered(overtaken, refused));
    driver.Advance(3);
    EXPECT_EQ(sent, 1) << "a later read is on its way";
    reads.Answered(later, refused);
    driver.Advance(2.5f);
    EXPECT_EQ(sent, 2);

    // This failure would bring a third send. Going back to login drops it, so `sent` stays 2
    // through five more seconds.
    reads.Answered(last, refused);
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(reads.InDoubt());
    driver.Advance(5);
    EXPECT_EQ(sent, 2);
}

TEST_F(SessionTest, ARequestSentThroughAHoldIsSentOnceAndFreesItsKeyBeforeItsCallbackAnsweredOrCleared) {
    InFlight<> flight;
    std::vector<bool> heldInCallback;
    // Records whether the key is still held at the moment of the callback. It must be free by
    // then, or a callback could not send the same request again.
    const auto record = [&](const ReplyOf<md::CMD_GET_ROLE>&) { heldInCallback.push_back(flight.IsHeld()); };
    EXPECT_TRUE(flight.Send<md::CMD_GET_ROLE>({}, {}, record));
    // The hold is taken, so this request is not sent and its callback never runs; otherwise the
    // list checked at the end would have three entries and not two.
    EXPECT_FALSE(flight.Send<md::CMD_GET_ROLE>({}, {}, record));
    driver.WaitUntil("the reply", [&] { return !heldInCallback.empty(); });

    EXPECT_TRUE(flight.Send<md::CMD_GET_ROLE>({}, {}, record));
    // Clearing a pending request runs its callback too, and does so before returning, as the next
    // check is made without a step.
    SocketManager::ClearSendMsg(md::CMD_GET_ROLE);
    EXPECT_THAT(heldInCallback, testing::ElementsAre(false, false));
    EXPECT_FALSE(flight.IsHeld());
}

TEST_F(SessionTest, RequestsPendingAtACutAreEachDeliveredOnce) {
    ExpectDrop();
    ExpectReconnect();
    ExpectErrors({kNotConnected});
    // The server carries out the first rename and then cuts the connection, so its reply is lost.
    // The second rename is caught by the cut, and the third is made with no connection at all.
    Server().Inject({FaultKind::CutAfter, md::CMD_UPDATE_ROLE});
    const auto handledBeforeTheCut = Rename("甲");
    const auto lostInTheCut = Rename("乙");
    driver.Step();
    const LogCapture log;
    const auto sentWhileDown = Rename("丙");
    SocketManager::SendPbMsg<md::CMD_GET_ROLE>();
    // An awaited request tells of the missing connection as an error, one with a callback as a warning.
    EXPECT_THAT(log.errors, testing::Contains(kNotConnected));
    EXPECT_THAT(log.warnings, testing::Contains(kNotConnected));

    for (const auto& request : {handledBeforeTheCut, lostInTheCut, sentWhileDown}) EXPECT_TRUE(driver.Await(request));
    driver.WaitForText("重连成功");
    Server().EditPlayer([](standin::Player& player) {
        // Three renames give a count of 3, so the one handled before the cut was not applied again
        // when it was resent. The final name shows that they also took effect in the order they
        // were made.
        EXPECT_EQ(player.Role().editnamecount(), 3);
        EXPECT_EQ(player.Role().rolename(), "丙");
    });
}

/// The requests that reach the stand-in's game socket while it lives, by connection, command and serial.
class Arrivals {
public:
    // The defaulted equality compares all three fields, so two equal arrivals mean the same serial
    // on the same connection: the same request sent again, not a new one of the same command.
    struct Arrival {
        int peer;
        int command;
        uint32_t serial;
        bool operator==(const Arrival&) const = default;
    };

    explicit Arrivals(standin::Server& server) : server_(server) {
        server.WatchArrivals(
            [this](int peer, int command, uint32_t serial) { all.push_back({peer, command, serial}); });
    }
    // The watcher captures `this`, so it has to be taken off before `all` is destroyed, and the
    // server must outlive this object.
    ~Arrivals() { server_.WatchArrivals(nullptr); }

    /// Those of the connection that the first one came on.
    std::vector<Arrival> OfFirstConnection() const {
        std::vector<Arrival> carried;
        // With no arrivals the predicate is never called, so all[0] is not touched and the result
        // is empty.
        std::ranges::copy_if(all, std::back_inserter(carried),
                             [&](const Arrival& each) { return each.peer == all[0].peer; });
        return carried;
    }

    std::vector<Arrival> all;

private:
    standin::Server& server_;
};

// The new socket carries its login and heartbeat, and once the login is answered every pending request again in the
// order of its serial: the old socket's, then that login and that heartbeat, left unanswered here.
TEST_F(SessionTest, AfterADropTheNewSocketSendsTheWholePendingTableAgainOnceItsLoginIsAnswered) {
    ExpectDrop();
    ExpectReconnect();
    // Both renames are swallowed by the server, which leaves two unanswered requests in the table
    // when the connection is cut.
    Server().Inject({.kind = FaultKind::Drop, .command = md::CMD_UPDATE_ROLE, .times = 2});
    const auto first = Rename("甲");
    const auto second = Rename("乙");
    driver.Step();
    Server().CutConnections();
    Server().Inject({FaultKind::Drop, md::CMD_HEARTBEAT});
    // Recording starts after the cut, so the first connection it sees is the new socket and not
    // the old one.
    const Arrivals arrivals(Server());
    driver.WaitForText("重连成功");
    EXPECT_TRUE(driver.Await(first));
    EXPECT_TRUE(driver.Await(second));

    const auto carried = arrivals.OfFirstConnection();
    ASSERT_GE(carried.size(), 2U);
    const int peer = carried[0].peer;
    EXPECT_EQ(carried[0].command, md::CMD_LOGIN);
    EXPECT_EQ(carried[1].command, md::CMD_HEARTBEAT);
    // Finds where the resending begins. Two renames with neighbouring serials must follow, then
    // the very login and heartbeat that opened the connection, with their serials unchanged. That
    // makes four entries, which is why the distance is checked before they are copied.
    const auto resent = std::ranges::find(carried, md::CMD_UPDATE_ROLE, &Arrivals::Arrival::command);
    ASSERT_GE(std::distance(resent, carried.end()), 4);
    const uint32_t renamed = resent->serial;
    EXPECT_THAT(
        std::vector(resent, resent + 4),
        testing::ElementsAre(Arrivals::Arrival{peer, md::CMD_UPDATE_ROLE, renamed},
                             Arrivals::Arrival{peer, md::CMD_UPDATE_ROLE, renamed + 1}, carried[0], carried[1]));
    Server().EditPlayer([](standin::Player& player) { EXPECT_EQ(player.Role().rolename(), "乙"); });
}

// Made between the new socket's open and its login's answer, a request goes out at once and is answered after the
// login; sent again with the whole table, it does not act twice.
TEST_F(SessionTest, ARequestMadeBeforeTheNewSocketsLoginIsAnsweredGoesOutAtOnceAndActsOnce) {
    ExpectDrop();
    ExpectReconnect();
    int renames = 0;
    Server().EditPlayer([&](standin::Player& player) { renames = player.Role().editnamecount(); });
    int logins = 0;
    const Delegate<const md::LoginRsp&> countLogins = [&] { ++logins; };
    EventDispatcher::Add(kLoginSuccess, countLogins);
    // Answered twice, the second time with a copy of the first answer, which is not handed to the handlers again.
    int answers = 0;
    const Delegate<const md::UpdateRoleRsp&> countAnswers = [&] { ++answers; };
    SocketManager::RegisteHandler<md::CMD_UPDATE_ROLE>(countAnswers);
    const Arrivals arrivals(Server());
    Server().CutConnections();
    // Right after the cut the client still counts as connected. Waiting for the new socket without
    // first seeing the drop would end at once, on the old connection.
    driver.WaitUntil("the drop", [] { return !SocketManager::IsSocketConnected(); });
    driver.WaitUntil("the new socket", [] { return SocketManager::IsSocketConnected(); });
    const auto renamed = Rename("甲");
    // Shows that the rename was really made before the login was answered; without this the test
    // could pass on the ordinary path. The listener has done its work here and is removed before
    // the login completes.
    EXPECT_EQ(logins, 0);
    EventDispatcher::Remove(kLoginSuccess, countLogins);
    EXPECT_TRUE(driver.Await(renamed));
    driver.WaitForText("重连成功");
    // Leaves time for the second answer to arrive, so that the handler count below would show it
    // if it were handed on.
    driver.Advance(1);

    const auto carried = arrivals.OfFirstConnection();
    ASSERT_GE(carried.size(), 3U);
    EXPECT_EQ(carried[0].command, md::CMD_LOGIN);
    EXPECT_EQ(carried[2].command, md::CMD_UPDATE_ROLE);
    EXPECT_EQ(std::ranges::count(carried, carried[2]), 2) << "sent again with the table";
    SocketManager::UnRegisteHandler<md::CMD_UPDATE_ROLE>(countAnswers);
    EXPECT_EQ(answers, 1);
    Server().EditPlayer([&](standin::Player& player) {
        EXPECT_EQ(player.Role().rolename(), "甲");
        EXPECT_EQ(player.Role().editnamecount(), renames + 1);
    });
}

// A claim whose reply is lost with the connection is sent again after the reconnect, and finds it made.
TEST_F(SessionTest, AClaimWhoseReplyWasLostInADropPaysOnceAndIsAnsweredAsTheFirstTime) {
    ExpectDrop();
    ExpectReconnect();
    constexpr int kDiamonds = 60;
    const int diamond = ToInt(EItemType::Diamond);
    int before = 0;
    md::TakeMail claim;
    Server().EditPlayer([&](standin::Player& player) {
        before = player.Count(diamond);
        claim.set_mailid(standin::SendMail(player, "补偿", "", {{diamond, kDiamonds}}).mailid());
    });
    // Handled counts run from the server's start, so the claim is measured against this baseline.
    // The resent claim must raise it by one in total: the repeat gets the first answer back
    // without being handled anew.
    const int claims = Server().TimesHandled(md::CMD_TAKE_MAIL);
    Server().Inject({FaultKind::CutAfter, md::CMD_TAKE_MAIL});
    const auto reply = driver.Await(SocketManager::SendPbMsgTask<md::CMD_TAKE_MAIL>(claim));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->rewardlist_size(), 1);
    EXPECT_EQ(reply->rewardlist(0).itemid(), diamond);
    EXPECT_EQ(reply->rewardlist(0).quantity(), kDiamonds);
    driver.WaitForText("重连成功");
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_MAIL), claims + 1);
    Server().EditPlayer([&](standin::Player& player) { EXPECT_EQ(player.Count(diamond), before + kDiamonds); });
}

TEST_F(SessionTest, ARequestMadeWhileTheReconnectsLoginIsUnderWayGoesOutOnceItIsDone) {
    ExpectDrop();
    ExpectReconnect();
    ExpectErrors({"重连超时", "重连失败"});
    // The first socket's login is never answered, and the second's goes through.
    Server().Inject({FaultKind::Drop, md::CMD_LOGIN});
    Server().CutConnections();
    driver.WaitUntil("the drop", [] { return !SocketManager::IsSocketConnected(); });
    driver.WaitUntil("the new socket", [] { return SocketManager::IsSocketConnected(); });
    const LogCapture log;
    const auto renamed = Rename("甲");
    EXPECT_TRUE(driver.Await(renamed));
    driver.WaitForText("重连成功");
    EXPECT_THAT(log.errors, testing::Not(testing::Contains(testing::HasSubstr("pb消息错误"))));
    Server().EditPlayer([](standin::Player& player) { EXPECT_EQ(player.Role().rolename(), "甲"); });
}

TEST_F(SessionTest, TheHeartbeatKeepsAnIdleLobbyConnectedPastTheServersIdleLimit) {
    const int logins = Server().TimesHandled(md::CMD_LOGIN);
    driver.Advance(75);
    EXPECT_TRUE(SessionWorks());
    // SessionWorks alone would also be true after a silent reconnect. An unchanged login count
    // shows that the first connection itself survived the 75 seconds.
    EXPECT_EQ(Server().TimesHandled(md::CMD_LOGIN), logins) << "no reconnect";
}

TEST_F(SessionTest, AReconnectWhoseLoginIsNeverAnsweredIsTriedAgainAndLogsInOnce) {
    ExpectDrop();
    ExpectReconnect();
    ExpectErrors({"重连超时", "重连失败"});
    // What the lobby asks for after each login.
    const std::vector<int> loginSteps = {md::CMD_GET_ITEM_LIST, md::CMD_GET_USER_FUNCTION_SWITCH,
                                         md::CMD_GET_CONFIG_OPEN_LIST, md::CMD_GET_SEASON_CFG};
    std::vector<int> before;
    for (const int command : loginSteps) before.push_back(Server().TimesHandled(command));
    // Counts the online-time reports made so far. A reconnect should add just one, even though the
    // first of its login attempts went unanswered.
    const auto onlineStretches = [] {
        return std::ranges::count(DataDotManager::CustomDots(), DataDotManager::kOnlineTimeDot);
    };
    const auto stretchesBefore = onlineStretches();
    int logins = 0;
    const Delegate<const md::LoginRsp&> countLogins = [&] { ++logins; };
    EventDispatcher::Add(kLoginSuccess, countLogins);

    Server().Inject({FaultKind::Drop, md::CMD_LOGIN});
    Server().Inject({FaultKind::Drop, md::CMD_HEARTBEAT, 2});
    Server().CutConnections();
    driver.WaitForText("重连中");
    driver.WaitForText("重连成功");
    EXPECT_TRUE(SessionWorks());
    // Gives a late duplicate login or a second round of lobby requests time to show before the
    // exact counts are compared.
    driver.Advance(2);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(onlineStretches() - stretchesBefore, 1);
    for (std::size_t i = 0; i < loginSteps.size(); ++i) {
        EXPECT_EQ(Server().TimesHandled(loginSteps[i]) - before[i], 1) << loginSteps[i];
    }
    EventDispatcher::Remove(kLoginSuccess, countLogins);
}

TEST_F(SessionTest, ADeadServerLeadsToTheLoginScreenAndALaterLoginWorks) {
    ExpectDrop();
    ExpectErrors({"doReconnectSilence", "重连超时", "重连失败", "退出到登陆界面", "ErrorCode:0"});
    Server().Stop();
    const auto pending = Rename("甲");
    driver.WaitForText("当前网络异常", 40);
    // The request was pending when the client gave up. It is completed with the cleared status
    // instead of being left waiting.
    EXPECT_EQ(pending.Result().status, kStatusCleared);
    driver.Advance(1);
    EXPECT_TRUE(InScene(SceneType::Login));

    // The next login's socket fails too: that must be reported, not waited on for ever.
    ExpectErrors({"登陆流程出现错误"});
    Server().Start();
    // The login request itself succeeds, but the reply names a local address where no lobby is
    // listening, so the failure comes from the socket and not from the web request.
    Server().InjectReply(HttpRoutePath::login, 200, R"({"Data":{"LobbyServerAddr":"ws://127.0.0.1:1"}})");
    std::optional<bool> outcome;
    ServerManager::BeginLogin([&](bool succeeded) { outcome = succeeded; });
    // An empty optional does not equal false, so this waits for the callback to report failure and
    // is not satisfied by a login still running.
    driver.WaitUntil("the login to fail", [&] { return outcome == false; });

    driver.Advance(1);
    // Several notices may lie on top of one another, and the two kinds close with different
    // buttons, so they are closed one at a time until the login button can be reached.
    while (driver.IsOpen(WindowModel::CommonSysNoticePopView) || driver.IsOpen(WindowModel::CommonMsgPopView)) {
        driver.Tap(driver.IsOpen(WindowModel::CommonSysNoticePopView) ? "btnClose" : "确定");
        driver.Advance(1);
    }
    driver.Tap("btnLogin");
    driver.Login();
    EXPECT_TRUE(SessionWorks());
}

TEST_F(SessionTest, AServerAwayForAMinuteLeavesTheLoginScreenRetryingUntilItIsBackAndLosesNothing) {
    constexpr double kAway = 60;
    ExpectDrop();
    ExpectErrors({"doReconnectSilence", "重连超时", "重连失败", "退出到登陆界面", "ErrorCode:0"});
    // `auto` drops the reference and copies the role, so the comparison at the end uses the values
    // from before the outage.
    const auto before = driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_ROLE>())->roleinfo();
    const double wentAway = Time::UnscaledNow();
    // No step comes between the rename and the stop, so it does not reach the server. It must end
    // as cleared, and the name and count after the next login must be the old ones.
    const auto lost = Rename("甲");
    Server().Stop();
    driver.WaitForText("当前网络异常，请检查您的网络状态！", 40);
    EXPECT_EQ(lost.Result().status, kStatusCleared);
    driver.WaitForText("获取服务器信息失败，请重启游戏");
    driver.Tap("确定");  // The server list's, over the tip.
    driver.Tap("确定");
    // Runs on unscaled time until a minute has passed since the server went. Each round retries,
    // waits for the failure message, closes it and rests for five seconds.
    while (Time::UnscaledNow() - wentAway < kAway) {
        driver.Tap("btnLogin");  // Each retry of the list meets the same silence.
        driver.WaitForText("获取服务器信息失败，请重启游戏");
        driver.Tap("确定");
        driver.Advance(5);
    }
    Server().Start();
    driver.Tap("btnLogin");
    driver.Login();
    EXPECT_TRUE(InScene(SceneType::Lobby));
    const auto after = driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_ROLE>())->roleinfo();
    EXPECT_EQ(after.rolename(), before.rolename());
    EXPECT_EQ(after.editnamecount(), before.editnamecount());
}

TEST_F(SessionTest, AServerRestartedWithItsDataRefusesTheOldSessionAndTheNextLoginFindsAllDoneOnce) {
    ExpectDrop();
    ExpectErrors({"doReconnectSilence", "pb消息错误", "code=LoginMsgFailed", "退出到登陆界面"});
    int renames = 0;
    Server().EditPlayer([&](standin::Player& player) { renames = player.Role().editnamecount(); });
    // Done, but the answer is still on its way when the server goes.
    Server().Inject({.kind = FaultKind::Delay, .command = md::CMD_UPDATE_ROLE, .seconds = 5});
    const auto unanswered = Rename("甲");
    // Lets the server receive and carry out the rename before it stops; only the reply is held
    // back.
    driver.Step();
    Server().Stop();
    Server().Start();
    ExpectLoginScreenSaying("登录异常，请重试！");
    // Cleared means only that no answer came, not that nothing was done. The role read after the
    // next login has the new name and exactly one more edit.
    EXPECT_EQ(unanswered.Result().status, kStatusCleared);
    driver.Login();
    const auto role = driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_ROLE>());
    EXPECT_EQ(role->roleinfo().rolename(), "甲");
    EXPECT_EQ(role->roleinfo().editnamecount(), renames + 1);
}

TEST_F(SessionTest, ARefusedReconnectGivesUpAtOnce) {
    ExpectDrop();
    // Neither 重连超时 nor 重连失败 is expected here, unlike where the login goes unanswered: a refusal is
    // an answer, so there is nothing to wait out or try again.
    ExpectErrors({"doReconnectSilence", "pb消息错误", "code=LoginMsgFailed", "退出到登陆界面"});
    Server().Inject({FaultKind::Refuse, md::CMD_LOGIN});
    Server().CutConnections();
    ExpectLoginScreenSaying("登录异常", 2);
}

TEST_F(SessionTest, AKickEndsTheSessionButNotTheNextOnesReconnects) {
    ExpectErrors({"服务端踢出玩家", "退出到登陆界面"});
    Server().Kick(md::OFFLINE_LOGIN_OTHER);
    ExpectLoginScreenSaying("当前帐号已在其他地方登录");

    // The kick ends a session without a reconnect. This second half checks that the rule does not
    // carry over: after a new login a plain cut must be followed by a reconnect again.
    driver.Login();
    ExpectDrop();
    ExpectReconnect();
    Server().CutConnections();
    driver.WaitForText("重连成功");
}

TEST_F(SessionTest, AnEmptyKickNoticeKeepsTheSession) {
    ExpectErrors({"服务端踢出玩家"});
    // The notice is pushed with no fields set, so it gives no reason for going offline. It is
    // logged, but the client stays in the lobby.
    Server().EditPlayer([](standin::Player& player) { player.Push<md::CMD_NOTICE_OFF_LINE>(md::NoticeOffLine{}); });
    driver.Advance(1);
    EXPECT_FALSE(driver.IsOpen(WindowModel::LoginView));
    EXPECT_TRUE(SessionWorks());
}

TEST_F(SessionTest, LeavingDuringAReconnectDoesNotHarmTheNextSession) {
    ExpectDrop();
    ExpectErrors({"doReconnectSilence", "退出到登陆界面"});
    Server().Inject({FaultKind::Drop, md::CMD_LOGIN});
    Server().CutConnections();
    // Half a second after the cut the reconnect is still under way, its login being dropped by the
    // server, so quitting now leaves it half done.
    driver.Advance(0.5f);
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    driver.Login();
    // Long enough for timers left over from the abandoned reconnect to run out; one still alive
    // would now disturb the new session.
    driver.Advance(12);
    EXPECT_TRUE(SessionWorks());
}

TEST_F(SessionTest, WhatIsSentWhileQuittingNeitherReconnectsNorReachesTheNextSession) {
    ExpectErrors({"退出到登陆界面", "不做重连了", kNotConnected});
    std::string name;
    Server().EditPlayer([&](standin::Player& player) { name = player.Role().rolename(); });
    std::vector<Task<ReplyOf<md::CMD_UPDATE_ROLE>>> stale;
    // As a feature that tidies up when the connection closes would.
    const Action renameOnClose = [&] { stale.push_back(Rename("甲")); };
    EventDispatcher::Add(kOnSocketClose, renameOnClose);
    ServerManager::QuitGameToLogin("");
    // Removed right after quitting, so that the later cut does not add another rename. The list
    // then holds exactly two: one made during the close and one made on the login screen.
    EventDispatcher::Remove(kOnSocketClose, renameOnClose);
    driver.WaitFor(WindowModel::LoginView);
    stale.push_back(Rename("乙"));
    driver.Advance(3);
    EXPECT_TRUE(InScene(SceneType::Login));
    EXPECT_FALSE(driver.Shows("重连"));

    driver.Login();
    ExpectDrop();
    ExpectReconnect();
    // A reconnect sends the whole pending table again, which makes it the best test for leftovers:
    // a stale rename still in the table would now reach the server and change the name.
    Server().CutConnections();
    driver.WaitForText("重连成功");
    ASSERT_EQ(stale.size(), 2U);
    for (const auto& request : stale) EXPECT_EQ(request.Result().status, kStatusCleared);
    Server().EditPlayer([&](standin::Player& player) { EXPECT_EQ(player.Role().rolename(), name); });
}

// When the first request is cleared the coroutine resumes and sends a second one straight away,
// from inside the clearing. Its result is the status of that second request.
Task<int> AskAgainWhenCleared() {
    co_await SocketManager::SendPbMsgTask<md::CMD_GET_ROLE>();
    co_return (co_await SocketManager::SendPbMsgTask<md::CMD_GET_ROLE>()).status;
}

TEST_F(SessionTest, ARequestSentWhileClearingIsClearedToo) {
    const auto asking = AskAgainWhenCleared();
    SocketManager::ClearAllSendMsg();
    // Nothing is stepped after the clear, so the task can only be complete if the same call also
    // cleared the request added while it ran.
    ASSERT_TRUE(asking.IsCompleted());
    EXPECT_EQ(asking.Result(), kStatusCleared);
}

TEST_F(SessionTest, BadPacketsAndFailingHandlersCostOnlyThemselves) {
    ExpectErrors({"无法解析的数据包", "response 解析失败", "handler broke", "MsgHandler重复注册", "pb消息错误"});
    Server().SendRaw("\xFF\xFF\xFF");
    Server().SendRaw("");
    Server().SendRaw("hello", false);
    Server().Inject({FaultKind::Garble, md::CMD_GET_ROLE});
    const auto garbled = driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_ROLE>());
    EXPECT_FALSE(garbled);
    // A reply without a readable message tests as false, and reaching into it throws an Error
    // instead of giving an empty role.
    EXPECT_THROW(garbled->roleinfo(), Error);

    int calls = 0;
    const Delegate<const md::GetRoleRsp&> counting = [&] { ++calls; };
    // The throwing handler is registered before the counting one, which must still be called. The
    // counting handler is registered twice but runs once per reply, so `calls` is 1.
    SocketManager::RegisteHandler<md::CMD_GET_ROLE>([] { throw Error("handler broke"); });
    SocketManager::RegisteHandler<md::CMD_GET_ROLE>(counting);
    SocketManager::RegisteHandler<md::CMD_GET_ROLE>(counting);
    EXPECT_TRUE(SessionWorks());
    EXPECT_EQ(calls, 1);

    Server().Inject({.kind = FaultKind::Refuse, .command = md::CMD_GET_ROLE, .status = 77, .text = "不行"});
    // A refusal reaches the awaiting caller with its status and shows the server's text, but the
    // registered handlers are left out, so `calls` does not rise.
    EXPECT_EQ(driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_ROLE>()).status, 77);
    driver.WaitForText("不行");
    EXPECT_EQ(calls, 1);
}

TEST_F(SessionTest, ASlowAnswerShowsTheWaitingWindowUntilItComes) {
    // The reply is held for 2 seconds. At 0.8 the window must not be open yet, so quick answers do
    // not make it flicker; at 1.3 it must be, and it closes with the reply.
    Server().Inject({.kind = FaultKind::Delay, .seconds = 2});
    const auto request = Rename("甲");
    driver.Advance(0.8f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonWattingView));
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.IsOpen(WindowModel::CommonWattingView));
    driver.Await(request);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonWattingView));
}

TEST_F(SessionTest, TheClockFollowsTheServerAndTurnsTheDayOnce) {
    int nights = 0;
    int64_t timeSeenByListener = 0;
    const Action count = [&] {
        ++nights;
        timeSeenByListener = ServerManager::ServerTime();
    };
    EventDispatcher::Add(kOnOvernight, count);
    standin::Clock& clock = Server().GetClock();
    const int64_t midnight = clock.NextMidnight();
    // Starts a minute before midnight. After 9 seconds some 51 remain, so no night has passed; the
    // jump of 120 then lands about 69 seconds past midnight, and the client has 20 seconds to
    // notice and report it once.
    clock.Set(midnight - 60);
    driver.Advance(9);
    EXPECT_NEAR(ServerManager::ServerTime(), clock.Now(), 1);
    EXPECT_EQ(nights, 0);
    clock.Advance(120);
    driver.Advance(20);
    EXPECT_EQ(nights, 1);
    // The listener reads the clock while the event is being fired, so the client's time must
    // already be in the new day by then.
    EXPECT_GE(timeSeenByListener, midnight);
    EventDispatcher::Remove(kOnOvernight, count);
}

// The server's clock reads whole seconds, so the time that it gives is a second already under way. Whatever the phase
// in which that time arrives, the client's second and date must turn only once the server's have, or the overnight
// refreshes would read yesterday's state from a server still in it.
TEST_F(SessionTest, TheClocksSecondAndDateNeverTurnBeforeTheServers) {
    standin::Clock& clock = Server().GetClock();
    int64_t serverDayAtOvernight = 0;
    const Action overnight = [&] { serverDayAtOvernight = clock.Today(); };
    EventDispatcher::Add(kOnOvernight, overnight);
    // Tries ten phases within a second, from 0 to 27 frames after the server's second turned,
    // since a fault in rounding may show in only some of them.
    for (int frames = 0; frames < 30; frames += 3) {
        SCOPED_TRACE(frames);
        const int64_t midnight = clock.NextMidnight();
        clock.Set(midnight - 2);
        // Steps until the server's second has just turned, which gives each round the same
        // starting point, one second before midnight, from which the frames are counted.
        const int64_t second = clock.Now();
        while (clock.Now() == second) driver.Step();
        for (int frame = 0; frame < frames; ++frame) driver.Step();
        // As a heartbeat answered that many frames into the server's second.
        ServerManager::SetServerTime(clock.Now());
        // Reset in each round, so that a missed overnight event leaves 0 and fails the check
        // instead of passing on the previous round's day.
        serverDayAtOvernight = 0;
        for (int frame = 0; frame < 90; ++frame) {
            driver.Step();
            // The client may lag behind the server by up to one second but must not be ahead of it
            // in any frame, midnight included.
            ASSERT_LE(ServerManager::ServerTime(), clock.Now());
            ASSERT_GE(ServerManager::ServerTime(), clock.Now() - 1);
        }
        EXPECT_EQ(serverDayAtOvernight, standin::Clock::DayOf(midnight));
    }
    EventDispatcher::Remove(kOnOvernight, overnight);
}

}  // namespace
}  // namespace wk
