#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <tuple>

#include "config/tables/clan_flag.h"
#include "config/tables/recharge_activity.h"

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/url.h"
#include "proto/city/ctl_city_manage.pb.h"
#include "proto/clan/ctl_clan.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/session/ctl.pb.h"
#include "proto/session/notice.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "standin/answer_window.h"
#include "tests/standin/standin_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"

namespace wk::standin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Trades {
    int today = 0;
    WK_STATE(Trades, today)
};

// Swaps 600 coins for a diamond. It grants before it takes, so a refusal has something to undo.
WK_STANDIN_FEATURE(TestTrade) {
    routes.Handle<md::CMD_HELLO>([](Player& player, const md::Hello&, md::HelloRsp& response) {
        response.set_version(std::to_string(++player.Daily<Trades>().today));
        player.Grant(ToInt(EItemType::Diamond), 1);
        player.Take(ToInt(EItemType::Coin), 600);
    });
}

// Refuses without words of its own, with the status the test sets: no rule of the game does that any more.
int wordlessStatus = 0;
WK_STANDIN_FEATURE(TestWordlessRefusal) {
    routes.Handle<md::CMD_GET_BASE_BUILD>(
        [](Player&, const md::GetBaseBuild&, md::GetBaseBuildRsp&) { Refuse("", wordlessStatus); });
}

void SetCoins(Server& server, int coins) {
    server.EditPlayer([coins](Player& player) { player.Item(ToInt(EItemType::Coin)).set_num(coins); });
    Io::Poll();
}

TEST_F(StandinTest, ARequestIsAnnouncedWholeOrUndoneWhole) {
    SetCoins(server, 1000);
    const int diamonds = Count(ToInt(EItemType::Diamond));
    EXPECT_EQ(Call<md::CMD_HELLO>().version(), "1");
    const auto notices = client.Notices<md::CMD_NOTICE_UPDATE_ITEM>();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].data(0).num(), 400);
    EXPECT_EQ(notices[0].data(1).num(), diamonds + 1);

    Call<md::CMD_HELLO>();
    EXPECT_EQ(client.status, Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    EXPECT_TRUE(client.Notices<md::CMD_NOTICE_UPDATE_ITEM>().empty());
    EXPECT_EQ(Count(ToInt(EItemType::Diamond)), diamonds + 1);

    SetCoins(server, 5000);
    EXPECT_EQ(Call<md::CMD_HELLO>().version(), "2");
    server.GetClock().Set(server.GetClock().NextMidnight() - 1);
    EXPECT_EQ(Call<md::CMD_HELLO>().version(), "3");
    server.GetClock().Advance(1);
    EXPECT_EQ(Call<md::CMD_HELLO>().version(), "1");
}

// A state that the database has no record of is kept fresh between requests: a refused change to it is dropped, and
// a fresh one of another day does not hide the record of the day before.
TEST_F(StandinTest, AStateWithNoRecordStaysFreshUntilStored) {
    SetCoins(server, 0);
    Call<md::CMD_HELLO>();
    EXPECT_EQ(client.status, Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    SetCoins(server, 5000);
    EXPECT_EQ(Call<md::CMD_HELLO>().version(), "1");

    const int64_t dayOne = server.GetClock().Now();
    server.GetClock().Set(server.GetClock().NextMidnight());
    server.EditPlayer([](Player& player) { EXPECT_EQ(player.Daily<Trades>().today, 0); });
    server.GetClock().Set(dayOne);
    EXPECT_EQ(Call<md::CMD_HELLO>().version(), "2");
}

// The list of everyone is kept between requests: it gains whom a commit created and loses whom one deleted, and a
// refused creation leaves it as it was.
TEST_F(StandinTest, ThePlayersListedAreThoseThatTheCommitsLeft) {
    const auto listed = [this](const std::string& uid) {
        bool found = false;
        server.Edit([&](World& world) {
            found = std::ranges::any_of(world.Players(), [&](const Player* player) { return player->Uid() == uid; });
        });
        return found;
    };
    EXPECT_TRUE(listed(client.login.uid()));
    std::string refused;
    EXPECT_THROW(server.Edit([&](World& world) {
        refused = world.CreatePlayer(1, 1).Uid();
        throw Error("refused");
    }),
                 Error);
    EXPECT_FALSE(listed(refused));

    std::string created;
    server.Edit([&](World& world) { created = world.CreatePlayer(1, 1).Uid(); });
    EXPECT_TRUE(listed(created));
    server.Edit([&](World& world) { world.DeletePlayer(created); });
    EXPECT_FALSE(listed(created));
    EXPECT_TRUE(listed(client.login.uid()));
}

// As after a reconnect that follows a lost reply: the answer of the first time, refused or not, and nothing run again.
TEST_F(StandinTest, AResentSerialGetsItsFirstAnswerAndIsNotRunAgain) {
    SetCoins(server, 5000);
    server.Inject({Fault::Kind::CutAfter});
    Call<md::CMD_HELLO>();
    ASSERT_EQ(client.status, -1);
    const uint32_t paid = client.serial;
    client.Reconnect();
    SetCoins(server, 100);
    Call<md::CMD_HELLO>();
    ASSERT_EQ(client.status, Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    const uint32_t refused = client.serial;
    SetCoins(server, 5000);

    const auto resend = [&](uint32_t serial) {
        client.serial = serial - 1;
        return Call<md::CMD_HELLO>().version();
    };
    EXPECT_EQ(resend(paid), "1");
    EXPECT_EQ(client.status, 0);
    EXPECT_EQ(resend(refused), "");
    EXPECT_EQ(client.status, Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    EXPECT_EQ(Count(ToInt(EItemType::Coin)), 5000);

    // A serial names one request: another command under it is not run.
    const int roles = server.TimesHandled(md::CMD_GET_ROLE);
    client.serial = paid - 1;
    Call<md::CMD_GET_ROLE>();
    EXPECT_EQ(client.status, Configs::ERROR_CODE_SERVICE_INVALID_PBPKG);
    EXPECT_EQ(server.TimesHandled(md::CMD_GET_ROLE), roles);
    EXPECT_EQ(server.TimesHandled(md::CMD_HELLO), 1);
}

// Nothing sent around a login is lost or refused: what comes before it waits, through a refused login too. After the
// login that goes through it waits on for the client's resend of its pending table; from a client that resends
// nothing it is answered a moment later, in the order it came. A socket that sends too much before is cut.
TEST_F(StandinTest, RequestsBeforeTheLoginWaitForItAndAreAnsweredInOrderAfterIt) {
    SetCoins(server, 5000);
    client.Connect();
    const uint32_t traded = client.SendAlone<md::CMD_HELLO>();
    const uint32_t asked = client.SendAlone<md::CMD_GET_ROLE>();
    EXPECT_THAT(client.Answered(), testing::IsEmpty());
    md::Login forged = client.login;
    forged.set_token("guess");
    Call<md::CMD_LOGIN>(forged);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_INVALID_TOKEN);

    Call<md::CMD_LOGIN>(client.login);
    EXPECT_EQ(client.status, 0);
    const uint32_t login = client.serial;
    EXPECT_THAT(client.Answered(), ElementsAre(login));
    Engine::Step(3);
    EXPECT_THAT(client.Answered(), ElementsAre(login, traded, asked));
    EXPECT_EQ(Count(ToInt(EItemType::Coin)), 4400);

    client.Connect();
    for (int i = 0; i <= 256; ++i) client.SendAlone<md::CMD_GET_ROLE>();
    Call<md::CMD_LOGIN>(client.login);
    EXPECT_EQ(client.status, -1);
}

// After a reconnect the game sends at once what its player does, then the refetches that follow the login's answer,
// and only then its pending table again, the older requests first. Each runs in the order the player made them: a
// guild's history asked before the connection was cut is answered before the quit made after it.
TEST_F(StandinTest, WhatWaitedForAReconnectsLoginRunsInSerialOrderWithTheResentTable) {
    Give(ToInt(EItemType::Diamond), 10'000);
    md::CreateClan create;
    create.set_clanname("守夜人");
    create.set_icon(std::to_string(Configs::ClanFlag().begin()->GetIndex()));
    const std::string guild = Call<md::CMD_CREATE_CLAN>(create).clan().id();
    ASSERT_EQ(client.status, 0);
    md::GetClanEventHistory history;
    history.set_clanid(guild);
    md::QuitClan quit;
    quit.set_clanid(guild);
    std::vector<std::pair<int, uint32_t>> handled;
    server.WatchHandled([&handled](const Handled& each) { handled.emplace_back(each.command, each.serial); });

    server.Inject({Fault::Kind::CutBefore, md::CMD_GET_CLAN_EVENT_HISTORY});
    const uint32_t asked = client.SendAlone<md::CMD_GET_CLAN_EVENT_HISTORY>(history);
    client.Connect();
    const uint32_t login = client.SendAlone<md::CMD_LOGIN>(client.login);
    const uint32_t quitted = client.SendAlone<md::CMD_QUIT_CLAN>(quit);
    EXPECT_THAT(client.Answered(), ElementsAre(login));
    const uint32_t refetched = client.SendAlone<md::CMD_GET_ITEM_LIST>();
    EXPECT_THAT(client.Answered(), ElementsAre(login)) << "what comes above the login waits for the resend too";

    client.SendAgain<md::CMD_GET_CLAN_EVENT_HISTORY>(asked, history);
    client.SendAgain<md::CMD_LOGIN>(login, client.login);
    client.SendAgain<md::CMD_QUIT_CLAN>(quitted, quit);
    client.SendAgain<md::CMD_GET_ITEM_LIST>(refetched);
    EXPECT_THAT(client.Answered(), ElementsAre(login, asked, login, quitted, refetched, quitted, refetched));
    EXPECT_THAT(handled,
                ElementsAre(std::pair(+md::CMD_LOGIN, login), std::pair(+md::CMD_GET_CLAN_EVENT_HISTORY, asked),
                            std::pair(+md::CMD_QUIT_CLAN, quitted), std::pair(+md::CMD_GET_ITEM_LIST, refetched)))
        << "each once, in the order of its serial";
    server.EditPlayer([](Player& player) { EXPECT_EQ(player.Role().clanid(), ""); });
}

// Many accounts of one client hold no more answers between them than the budget: past it, the longest idle
// session's answers are let go of, and those of a session in use stay.
TEST_F(StandinTest, AllAnswerWindowsTogetherStayWithinTheirBudgetAndTheIdleGoFirst) {
    constexpr std::size_t kBudget = 1 << 10;
    constexpr int kRequestsEach = 20;
    Server small(Server::Options{.mostAnswerBytesHeld = kBudget});
    WireClient idle(small, "idle"), busy(small, "busy");
    const auto ask = [](WireClient& client) {
        for (int i = 0; i < kRequestsEach; ++i) client.Call<md::CMD_GET_ROLE>();
        return client.serial;
    };
    const auto resend = [&small](WireClient& client, uint32_t serial) {
        const int before = small.TimesHandled(md::CMD_GET_ROLE);
        client.serial = serial - 1;
        client.Call<md::CMD_GET_ROLE>();
        return small.TimesHandled(md::CMD_GET_ROLE) - before;
    };
    const uint32_t idleAsked = ask(idle);
    idle.Connect();
    EXPECT_EQ(resend(busy, ask(busy)), 0) << "a session in use keeps its answers";

    idle.Call<md::CMD_LOGIN>(idle.login);
    EXPECT_EQ(resend(idle, idleAsked), 1) << "the idle session's answers were let go of";
    EXPECT_EQ(idle.status, 0);
}

TEST(AnswerWindow, KeepsTheLatestAnswersWithinItsCountAndSizeAndAlwaysTheLastOne) {
    AnswerWindow window(3, 10);
    const auto answerOf = [](std::size_t bytes) {
        return AnswerWindow::Entry{.command = md::CMD_HELLO, .answer = {std::string(bytes, 'x')}};
    };
    for (uint32_t serial = 1; serial <= 4; ++serial) window.Keep(serial, answerOf(2));
    EXPECT_EQ(window.Find(1), nullptr);
    EXPECT_NE(window.Find(2), nullptr);
    EXPECT_EQ(window.Count(), 3U);

    window.Keep(9, answerOf(5));
    EXPECT_EQ(window.Find(2), nullptr);
    EXPECT_NE(window.Find(3), nullptr);
    EXPECT_EQ(window.Bytes(), 9U);

    window.Keep(10, answerOf(50));
    EXPECT_EQ(window.Count(), 1U);
    window.Keep(10, answerOf(1));
    EXPECT_EQ(window.Find(10)->answer.front().size(), 50U) << "the first answer stays";
}

TEST_F(StandinTest, EachRequestAnsweredAfreshIsToldWithItsSerialAndWhetherItWentThrough) {
    std::vector<std::tuple<int, uint32_t, bool>> told;
    server.WatchHandled(
        [&told](const Handled& handled) { told.emplace_back(handled.command, handled.serial, handled.wentThrough); });
    SetCoins(server, 600);
    server.Inject({Fault::Kind::CutAfter});
    Call<md::CMD_HELLO>();
    const uint32_t lost = client.serial;
    client.Reconnect();
    const uint32_t login = client.serial;
    client.serial = lost - 1;
    Call<md::CMD_HELLO>();
    client.serial = login;
    Call<md::CMD_HELLO>();
    server.Inject({Fault::Kind::Refuse});
    Call<md::CMD_GET_ROLE>();

    EXPECT_THAT(told, ElementsAre(std::tuple(md::CMD_HELLO, lost, true), std::tuple(md::CMD_LOGIN, login, true),
                                  std::tuple(md::CMD_HELLO, login + 1, false)))
        << "neither the stored answer sent again, nor an injected refusal";
}

TEST_F(StandinTest, StrangersAndUnknownCommandsAreRefused) {
    Call<md::CMD_REPORT_EVENT_DATA>();
    EXPECT_EQ(client.status, Configs::ERROR_CODE_SERVICE_INVALID_PBCMD);

    md::Login forged = WireClient(server, "other device").login;
    forged.set_uid(client.login.uid());
    client.Connect();
    Call<md::CMD_LOGIN>(forged);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_INVALID_TOKEN);

    for (const char* body : {R"({"OpenID":"guess","ServerGroupId":1})", R"({"OpenID":"guess","OpenToken":"a.b"})"}) {
        EXPECT_TRUE(nlohmann::json::parse(Post(server.Url() + "/api/user/login", body).body).at("Data").is_null());
    }
    EXPECT_EQ(Post(server.Url() + "/api/user/login", "[1,").status, 400);
}

TEST_F(StandinTest, NoRefusalReachesThePlayerWithoutWords) {
    const LogCapture log;
    const std::pair<int, std::string> wordless[] = {
        {Configs::ERROR_CODE_CUSTOM_TEAM_NO_EXIST, "队伍不存在"},       // the error table's text for the status
        {Configs::ERROR_CODE_MAX_BUILD_QUEUE, "操作失败，请稍后再试"},  // a status that the table has no text for
    };
    for (const auto& [status, words] : wordless) {
        wordlessStatus = status;
        Call<md::CMD_GET_BASE_BUILD>();
        EXPECT_EQ(client.status, status);
        EXPECT_EQ(client.refusal, words);
    }
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("GetBaseBuild refused with 90902 and no words"),
                                        HasSubstr("GetBaseBuild refused with 98003 and no words")));

    // A refusal that comes before any rule has its words too.
    client.Connect();
    md::Login forged = client.login;
    forged.set_token("guess");
    Call<md::CMD_LOGIN>(forged);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_INVALID_TOKEN);
    EXPECT_EQ(client.refusal, "登录已失效，请重新登录");
}

TEST_F(StandinTest, ASecondLoginPutsTheFirstOffLineForGood) {
    const WireClient second(server, "device");
    EXPECT_EQ(second.login.uid(), client.login.uid());
    ASSERT_EQ(client.Notices<md::CMD_NOTICE_OFF_LINE>().size(), 1U);
    client.Connect();
    Call<md::CMD_LOGIN>(client.login);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_INVALID_TOKEN);
}

TEST_F(StandinTest, ATokenServesReconnectsButExpiresAnHourAfterItsLastConnection) {
    for (const int status : {0, static_cast<int>(Configs::ERROR_CODE_INVALID_TOKEN)}) {
        client.Connect();
        Engine::Step(status == 0 ? 1800 : 3700);
        client.Connect();
        Call<md::CMD_LOGIN>(client.login);
        EXPECT_EQ(client.status, status);
    }
}

// A socket is timed from the start of the frame after the one that opened it: a frame's clock is as old as its start.
TEST_F(StandinTest, ASocketThatDoesNotLogInSoonIsCutHeartbeatOrNot) {
    const auto connectAndEndTheFrame = [this] {
        client.Connect();
        Engine::Step(0);
    };
    connectAndEndTheFrame();
    std::vector<int> beats;
    for (int second = 0; second <= 12; second += 4) {
        Call<md::CMD_HEARTBEAT>();
        beats.push_back(client.status);
        Engine::Step(4);
    }
    EXPECT_THAT(beats, ElementsAre(0, 0, 0, -1));

    connectAndEndTheFrame();
    Engine::Step(11);
    Call<md::CMD_LOGIN>(client.login);
    EXPECT_EQ(client.status, -1) << "a socket that said nothing";

    client.Connect();
    Engine::Step(11);
    Call<md::CMD_LOGIN>(client.login);
    EXPECT_EQ(client.status, 0) << "a socket opened at the end of an 11-second frame";

    client.Connect();
    Call<md::CMD_LOGIN>(client.login);
    Engine::Step(30);
    Call<md::CMD_HEARTBEAT>();
    EXPECT_EQ(client.status, 0) << "a socket that logged in stays";
}

TEST_F(StandinTest, ADelayHoldsBackLaterAnswersToo) {
    server.Inject({.kind = Fault::Kind::Delay, .seconds = 1});
    SetCoins(server, 1000);
    Call<md::CMD_GET_ROLE>();
    Call<md::CMD_HELLO>();
    EXPECT_EQ(client.status, -1);
    StepFrames(70);
    EXPECT_EQ(client.Notices<md::CMD_NOTICE_UPDATE_ITEM>().size(), 1U);
}

TEST_F(StandinTest, GoodsAreDeliveredOnceAndOnlyWhenTheChannelConfirms) {
    AddRows(Configs::RechargeActivity(), {{.ID = 77, .BaseItems = {ToInt(EItemType::Diamond), 60}, .RMB = 6}});
    const int diamonds = Count(ToInt(EItemType::Diamond));
    md::CreatePurchaseOrder wanted;
    wanted.set_goodsid(77);
    wanted.set_goodsquantity(1);
    const auto order = Call<md::CMD_CREATE_PURCHASE_ORDER>(wanted);
    md::PaidPurchaseOrder report;
    report.set_orderid(order.orderid());
    report.set_orderstatus(md::PURCHASE_ORDER_PAID);

    EXPECT_EQ(Post(order.purchasecallbackurl() + "0", "").status, 404);
    Call<md::CMD_PAID_PURCHASE_ORDER>(report);
    EXPECT_EQ(Count(ToInt(EItemType::Diamond)), diamonds);

    // The channel's word delivers, before any report: a report refused or lost on its way holds nothing back.
    EXPECT_EQ(Post(order.purchasecallbackurl(), "").status, 200);
    EXPECT_EQ(client.Notices<md::CMD_NOTICE_PURCHASE_SUCCESS>().size(), 1U);
    EXPECT_EQ(Count(ToInt(EItemType::Diamond)), diamonds + 60);
    Call<md::CMD_PAID_PURCHASE_ORDER>(report);
    EXPECT_TRUE(client.Notices<md::CMD_NOTICE_PURCHASE_SUCCESS>().empty());
    EXPECT_EQ(Count(ToInt(EItemType::Diamond)), diamonds + 60);
}

TEST_F(StandinTest, AccountsSurviveARestartAndADamagedDatabaseIsLeftAlone) {
    // A folder of its own: the damage it leaves must not meet the later servers of this process.
    const Server::Options options{.dataDir = Files::DataDir() / "restarted"};
    md::UpdateRole rename;
    rename.mutable_roleinfo()->set_rolename("守夜人");
    rename.mutable_roleinfo()->set_level(99);
    {
        Server first(options);
        WireClient(first, "device").Call<md::CMD_UPDATE_ROLE>(rename);
    }
    {
        Server second(options);
        const auto role = WireClient(second, "device").Call<md::CMD_GET_ROLE>().roleinfo();
        EXPECT_EQ(role.rolename(), "守夜人");
        EXPECT_EQ(role.level(), 1);
    }
    const std::string rubbish(200, 'x');
    Files::WriteAtomic(options.dataDir / "accounts.sqlite", rubbish);
    EXPECT_THROW(Server{options}, Error);
    EXPECT_EQ(Files::Read(options.dataDir / "accounts.sqlite"), rubbish);
}

/// A connection that has sent the start of an HTTP request and waits for the rest of it to be wanted.
class HalfRequest {
public:
    explicit HalfRequest(const std::string& url) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(Url::Parse(url)->port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        const std::string start = "POST /api/user/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 90\r\n\r\n{";
        EXPECT_EQ(::send(fd_, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    }
    ~HalfRequest() { ::close(fd_); }
    HalfRequest(const HalfRequest&) = delete;
    HalfRequest& operator=(const HalfRequest&) = delete;

    /// Whether the server has closed it without a word; waits a little for the close to arrive.
    bool IsCutUnanswered() const {
        pollfd ready{.fd = fd_, .events = POLLIN};
        char byte = 0;
        return ::poll(&ready, 1, 5000) == 1 && ::recv(fd_, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    int fd_;
};

TEST_F(StandinTest, StoppingMidRequestAnswersNothingMoreAndKeepsWhatWasStored) {
    const Server::Options options{.dataDir = Files::DataDir()};
    md::UpdateRole rename;
    rename.mutable_roleinfo()->set_rolename("守夜人");
    std::optional<Server> first(std::in_place, options);
    WireClient player(*first, "device");
    player.Call<md::CMD_UPDATE_ROLE>(rename);
    const HalfRequest half(first->Url());
    first->Inject({.kind = Fault::Kind::Delay, .seconds = 60});
    rename.mutable_roleinfo()->set_rolename("守门人");
    player.Call<md::CMD_UPDATE_ROLE>(rename);
    ASSERT_EQ(player.status, -1) << "the answer is held back";

    first.reset();
    EXPECT_TRUE(half.IsCutUnanswered());
    StepFrames(2);
    player.Call<md::CMD_GET_ROLE>();
    EXPECT_EQ(player.status, -1) << "the held answer never comes";

    const Server second(options);
    EXPECT_EQ(WireClient(second, "device").Call<md::CMD_GET_ROLE>().roleinfo().rolename(), "守门人")
        << "a request handled before the stop stays handled";
}

TEST_F(StandinTest, AGrantAfterACountIsStoredAndALaterCountKeepsIt) {
    const Server::Options options{.dataDir = Files::DataDir()};
    int before = 0;
    {
        Server first(options);
        WireClient(first, "device").Call<md::CMD_GET_ROLE>();
        first.EditPlayer([&](Player& player) {
            before = player.Count(items::kDiamond);
            player.Grant(items::kDiamond, 7);
            EXPECT_EQ(player.Count(items::kDiamond), before + 7);
        });
        first.EditPlayer([](Player& player) { player.Count(items::kCoin); });
    }
    Server second(options);
    WireClient(second, "device").Call<md::CMD_GET_ROLE>();
    second.EditPlayer([&](Player& player) { EXPECT_EQ(player.Count(items::kDiamond), before + 7); });
}

TEST_F(StandinTest, ANameIsMeasuredInCharactersNotBytes) {
    for (const auto& [characters, status] : {std::pair{16, 0}, {17, Configs::ERROR_CODE_ROLE_NAME_OVER_LIMIT}}) {
        md::UpdateRole rename;
        std::string& name = *rename.mutable_roleinfo()->mutable_rolename();
        for (int i = 0; i < characters; ++i) name += "城";
        Call<md::CMD_UPDATE_ROLE>(rename);
        EXPECT_EQ(client.status, status) << characters;
    }
}

TEST_F(StandinTest, ASecondServerOnTheSameFolderIsRefused) {
    const Server::Options options{.dataDir = Files::DataDir()};
    const Server first(options);
    EXPECT_THAT([&] { Server second(options); }, ThrowsMessage<Error>(HasSubstr("is in use by another")));
}

}  // namespace
}  // namespace wk::standin
