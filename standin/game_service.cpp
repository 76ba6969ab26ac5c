#include "standin/game_service.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "config/tables/error_code.h"
#include "engine/base/engine_log.h"
#include "engine/base/time.h"
#include "proto/cmd_map.h"
#include "proto/session/cmdpkg.pb.h"
#include "proto/session/ctl.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "proto/session/notice.pb.h"
#include "standin/encoded.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

constexpr std::size_t kTokenBytes = 24;
/// A token that no connection has held for this long expires: the reconnects of one session come well within it.
constexpr double kSessionIdleSeconds = 3600;
/// What a connection may send before its login has gone through, to be handled after it, and after a reconnect's login
/// before the resend of its pending table. The game sends what its player does in the moment between its socket's open
/// and the login's answer; a connection that sends more is cut.
constexpr std::size_t kMostWaitingForLogin = 256;
constexpr std::size_t kMostBytesWaitingForLogin = 1 << 20;
/// How long what waited for a login waits on for the client's resend of its pending table after the login's answer
/// has gone out. The game resends in the frame that reads the answer; a client that resends nothing is served after.
constexpr double kResendSeconds = 2;
/// A connection must log in this soon after it opened, or it is cut, however often it beats: else sockets that never
/// log in could hold every descriptor. The game logs in as soon as its socket opens, one exchange later.
constexpr double kLoginSeconds = 10;
constexpr char kUndecodableBody[] = "\x0A\xFF\xFF";
constexpr char kWordsOfAnyRefusal[] = "操作失败，请稍后再试";

struct LastVisit {
    int64_t day = 0;
    WK_STATE(LastVisit, day)
};

std::string Frame(uint32_t command, uint32_t serial, int status, const std::string& body) {
    cmdpkg::CmdPacket packet;
    cmdpkg::PkgHead& head = *packet.mutable_head();
    head.set_cmd(command);
    head.set_transtype(cmdpkg::RESPONSE);
    head.set_serial(serial);
    head.set_statuscode(static_cast<uint32_t>(status));
    packet.set_body(body);
    return Encoded(packet);
}

std::string FrameNotice(const Notice& notice) {
    return Frame(static_cast<uint32_t>(notice.command), 0, 0, notice.body);
}

std::string FrameError(const cmdpkg::PkgHead& head, int status, const std::string& text) {
    md::SError error;
    error.set_code(status);
    error.set_message(RefusalMessage(static_cast<int>(head.cmd()), status, text));
    error.set_text(text);
    if (!text.empty()) error.set_showtype(md::SERROR_SHOW_TIPS);
    return Frame(head.cmd(), head.serial(), status, Encoded(error));
}

/// What a refusal tells the player. A rule that refuses without words is at fault: that is logged, and the player is
/// given the error table's text for the status, or words that fit any refusal.
std::string WordsOf(const cmdpkg::PkgHead& head, const Refusal& refusal) {
    if (*refusal.what() != '\0') return refusal.what();
    const int status = refusal.status;
    EngineLog::Error(fmt::format("stand-in: {} refused with {} and no words",
                                 CommandDisplayName(static_cast<int>(head.cmd())), status));
    const auto* row = Configs::ErrorCode().Find(status);
    return row && !row->Text.empty() ? row->Text : kWordsOfAnyRefusal;
}

/// The refusal of a request whose handling threw: called inside the handler of what it threw.
std::string FrameFailure(const cmdpkg::PkgHead& head) {
    try {
        throw;
    } catch (const Refusal& refusal) {
        return FrameError(head, refusal.status, WordsOf(head, refusal));
    } catch (const ParseError&) {
        return FrameError(head, Configs::ERROR_CODE_SERVICE_INVALID_PBPKG, "请求无法识别");
    } catch (const std::exception& failure) {
        EngineLog::Error(
            fmt::format("stand-in: {} failed: {}", CommandDisplayName(static_cast<int>(head.cmd())), failure.what()));
        return FrameError(head, Configs::ERROR_CODE_SERVICE_PANIC, "服务器开小差了，请稍后再试");
    }
}

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e6;
}

void StartDayIfNew(Player& player) {
    const int64_t today = player.GetClock().Today();
    if (std::exchange(player.State<LastVisit>().day, today) != today) player.Publish(DayStarted{});
}

/// The second halves of the pairs whose first half is `key`: a walk of those alone, however many pairs there are.
/// Each one found is counted in `visits`.
template <class Second>
std::vector<Second> PairedWith(const std::set<std::pair<std::string, Second>>& pairs, const std::string& key,
                               uint64_t& visits) {
    std::vector<Second> found;
    // The least of a number, and the empty string, come first.
    const auto first = pairs.lower_bound({key, std::numeric_limits<Second>::lowest()});
    for (auto it = first; it != pairs.end() && it->first == key; ++it) found.push_back(it->second);
    visits += found.size();
    return found;
}

}  // namespace

std::string GameService::OpenSession(const std::string& uid) {
    ExpireIdleSessions();
    std::string token = Crypto::ToHex(Crypto::RandomBytes(kTokenBytes));
    const double now = Time::RealtimeSinceStartup();
    sessionsByToken_[token] = std::make_shared<Session>(Session{.uid = uid, .token = token, .lastHeld = now});
    idleSessions_.emplace(now, token);
    tokensByUid_.emplace(uid, token);
    return token;
}

bool GameService::HasExpired(const Session& session) const {
    return session.holders == 0 && Time::RealtimeSinceStartup() - session.lastHeld > kSessionIdleSeconds;
}

/// Each session is looked at once, when it has expired: a login pays for those that expired since the last one.
void GameService::ExpireIdleSessions() {
    const double now = Time::RealtimeSinceStartup();
    while (!idleSessions_.empty() && now - idleSessions_.begin()->first > kSessionIdleSeconds) {
        const std::string token = idleSessions_.extract(idleSessions_.begin()).value().second;
        Forget(token);
        ++visits;
    }
}

void GameService::Forget(const std::string& token) {
    const auto found = sessionsByToken_.find(token);
    if (found == sessionsByToken_.end()) return;
    const Session& session = *found->second;
    idleSessions_.erase({session.lastHeld, token});
    idleAnswers_.erase({session.lastHeld, token});
    answerBytes_ -= session.answers.Bytes();
    tokensByUid_.erase({session.uid, token});
    sessionsByToken_.erase(found);
}

void GameService::Hold(PeerId peer, Connection& connection, const std::shared_ptr<Session>& session) {
    connection.session = session;
    ++session->connectionsHeld;
    if (session->holders++ == 0) {
        idleSessions_.erase({session->lastHeld, session->token});
        idleAnswers_.erase({session->lastHeld, session->token});
    }
    peersByUid_.emplace(session->uid, peer);
}

void GameService::Release(PeerId peer, Connection& connection) {
    const std::shared_ptr<Session> session = std::exchange(connection.session, nullptr);
    if (!session) return;
    peersByUid_.erase({session->uid, peer});
    if (--session->holders > 0) return;
    session->lastHeld = Time::RealtimeSinceStartup();
    // A session that was retired while held is not kept for its reconnects.
    const auto found = sessionsByToken_.find(session->token);
    if (found != sessionsByToken_.end() && found->second == session) {
        idleSessions_.emplace(session->lastHeld, session->token);
        if (session->answers.Count() > 0) idleAnswers_.emplace(session->lastHeld, session->token);
    }
}

void GameService::OnConnect(PeerId peer) {
    connections_.try_emplace(peer);
    strangers_.insert(peer);
}

void GameService::OnMessage(PeerId peer, const std::string& data) {
    Measured([&] { Receive(peer, data); });
}

void GameService::Measured(const std::function<void()>& serve) {
    const double start = ThreadMilliseconds();
    serve();
    processorMilliseconds += ThreadMilliseconds() - start;
}

void GameService::Receive(PeerId peer, const std::string& data) {
    cmdpkg::CmdPacket request;
    try {
        ParseMessageInto(data, request);
    } catch (const ParseError&) {
        return transport_.Close(peer);
    }
    const cmdpkg::PkgHead& head = request.head();
    if (onArrival) onArrival(peer, static_cast<int>(head.cmd()), head.serial());
    Connection& connection = connections_[peer];
    if (MustWait(connection, head)) return Wait(peer, std::move(request), data.size());
    const bool hadLoggedIn = connection.hasLoggedIn;
    Respond(peer, request);
    if (!hadLoggedIn && connection.hasLoggedIn) {
        return connection.session->connectionsHeld > 1 ? AwaitResend(peer, head.serial()) : HandleWaiting(peer);
    }
    if (head.cmd() == md::CMD_LOGIN && connection.resendOf == head.serial()) HandleWaiting(peer);
}

/// Everything but the login and the heartbeat waits for the login, and after a reconnect's login what comes above its
/// serial waits for the resend. The heartbeat is answered at once, since the first one comes before the login.
bool GameService::MustWait(const Connection& connection, const cmdpkg::PkgHead& head) {
    if (head.cmd() == md::CMD_LOGIN || head.cmd() == md::CMD_HEARTBEAT) return false;
    return !connection.hasLoggedIn || (connection.resendOf && head.serial() > *connection.resendOf);
}

void GameService::Wait(PeerId peer, cmdpkg::CmdPacket request, std::size_t bytes) {
    Connection& connection = connections_[peer];
    connection.waitingBytes += bytes;
    if (connection.waiting.size() >= kMostWaitingForLogin || connection.waitingBytes > kMostBytesWaitingForLogin) {
        return Cut(peer);
    }
    connection.waiting.push_back(std::move(request));
}

/// After a reconnect's login the game sends its whole pending table again, in the order of its serials, that login
/// among them, and so the older requests come after those it made while the login was on its way and the refetches
/// that follow its answer. Those newer ones wait until the resend reaches the login, and then all run in the order in
/// which the player made them: a guild's history asked before a cut is answered before a quit made after it.
void GameService::AwaitResend(PeerId peer, uint32_t loginSerial) {
    Connection& connection = connections_[peer];
    connection.resendOf = loginSerial;
    // The login's answer goes out when a delay lets it.
    connection.resendDue = std::max(Time::RealtimeSinceStartup(), connection.heldUntil) + kResendSeconds;
    awaitingResend_.insert(peer);
}

/// What waited is handled in the order of its serials; a serial answered already gets its stored answer, as always.
void GameService::HandleWaiting(PeerId peer) {
    Connection& connection = connections_[peer];
    connection.resendOf.reset();
    awaitingResend_.erase(peer);
    std::ranges::stable_sort(connection.waiting, {},
                             [](const cmdpkg::CmdPacket& each) { return each.head().serial(); });
    // A cut while one of them is handled takes the rest with the connection.
    while (!connection.waiting.empty()) {
        const cmdpkg::CmdPacket request = std::move(connection.waiting.front());
        connection.waiting.pop_front();
        Respond(peer, request);
    }
}

/// The connections whose client resent nothing in time have what waited handled without it.
void GameService::HandleOverdueWaits() {
    std::vector<PeerId> overdue;
    for (const PeerId peer : awaitingResend_) {
        if (Time::RealtimeSinceStartup() >= connections_.at(peer).resendDue) overdue.push_back(peer);
    }
    for (const PeerId peer : overdue) Measured([&] { HandleWaiting(peer); });
}

void GameService::Respond(PeerId peer, const cmdpkg::CmdPacket& request) {
    const cmdpkg::PkgHead& head = request.head();
    const auto fault = TakeFault(static_cast<int>(head.cmd()));
    const auto is = [&](Fault::Kind kind) { return fault && fault->kind == kind; };

    if (is(Fault::Kind::Drop)) return;
    if (is(Fault::Kind::CutBefore)) return Cut(peer);
    if (is(Fault::Kind::Refuse)) return Send(peer, FrameError(head, fault->status, fault->text));
    Answer answer = Serve(peer, request);
    if (is(Fault::Kind::CutAfter)) return Cut(peer);
    if (is(Fault::Kind::Garble) || is(Fault::Kind::Replace)) {
        // The login's response comes ahead of its notices, any other's after them.
        std::string& response = head.cmd() == md::CMD_LOGIN ? answer.front() : answer.back();
        response = Frame(head.cmd(), head.serial(), 0, is(Fault::Kind::Garble) ? kUndecodableBody : fault->text);
    }
    if (is(Fault::Kind::Delay)) {
        connections_[peer].heldUntil = Time::RealtimeSinceStartup() + fault->seconds;
        holdingBack_.insert(peer);
    }
    for (std::string& packet : answer) Send(peer, std::move(packet));
}

std::optional<Fault> GameService::TakeFault(int command) {
    const auto found = std::ranges::find_if(faults, [&](const Fault& fault) {
        return fault.command == 0 ? command != md::CMD_HEARTBEAT : fault.command == command;
    });
    if (found == faults.end()) return std::nullopt;
    Fault fault = *found;
    if (--found->times <= 0) faults.erase(found);
    return fault;
}

GameService::Answer GameService::Serve(PeerId peer, const cmdpkg::CmdPacket& request) {
    const cmdpkg::PkgHead& head = request.head();
    std::shared_ptr<Session> session;
    try {
        if (head.cmd() == md::CMD_HEARTBEAT) return {Beat(peer, head)};
        session = Authenticate(peer, request);
    } catch (const std::exception&) {
        return {FrameFailure(head)};
    }
    if (const auto* stored = session->answers.Find(head.serial())) return Repeat(peer, session, head, *stored);
    Outcome outcome = Attempt(*session, request);
    if (head.cmd() == md::CMD_LOGIN && outcome.stored.wentThrough) Admit(peer, session);
    if (onHandled) onHandled({static_cast<int>(head.cmd()), head.serial(), request.body(), outcome.stored.wentThrough});
    KeepAnswer(*session, head.serial(), std::move(outcome.stored));
    return std::move(outcome.answer);
}

void GameService::KeepAnswer(Session& session, uint32_t serial, AnswerWindow::Entry entry) {
    const std::size_t before = session.answers.Bytes();
    session.answers.Keep(serial, std::move(entry));
    const auto kept = sessionsByToken_.find(session.token);
    if (kept == sessionsByToken_.end() || kept->second.get() != &session) return;
    answerBytes_ = answerBytes_ - before + session.answers.Bytes();
    if (answerBytes_ > mostAnswerBytesHeld_) LetGoOfIdleAnswers();
}

/// A session that no connection holds needs its answers only if its client comes back to send a request again; the
/// longest idle are let go of first. The sessions held keep theirs, each bounded by its window.
void GameService::LetGoOfIdleAnswers() {
    while (answerBytes_ > mostAnswerBytesHeld_ && !idleAnswers_.empty()) {
        Session& idle = *sessionsByToken_.at(idleAnswers_.extract(idleAnswers_.begin()).value().second);
        answerBytes_ -= idle.answers.Bytes();
        idle.answers = AnswerWindow();
        ++visits;
    }
}

/// A serial answered already gets the same answer, refusals too, and is not run again.
GameService::Answer GameService::Repeat(PeerId peer, const std::shared_ptr<Session>& session,
                                        const cmdpkg::PkgHead& head, const AnswerWindow::Entry& stored) {
    // A serial names one request: another command under it is no resend.
    if (static_cast<int>(head.cmd()) != stored.command) {
        return {FrameError(head, Configs::ERROR_CODE_SERVICE_INVALID_PBPKG, "请求无法识别")};
    }
    if (head.cmd() == md::CMD_LOGIN && stored.wentThrough) Admit(peer, session);
    return stored.answer;
}

/// The request's transaction, or its refusal.
GameService::Outcome GameService::Attempt(Session& session, const cmdpkg::CmdPacket& request) {
    try {
        return Transact(session, request);
    } catch (const std::exception&) {
        const Answer answer = {FrameFailure(request.head())};
        return {.answer = answer, .stored = {.command = static_cast<int>(request.head().cmd()), .answer = answer}};
    }
}

std::string GameService::Beat(PeerId peer, const cmdpkg::PkgHead& head) {
    if (const auto session = connections_[peer].session) PassTime(session->uid);
    md::HeartbeatRsp response;
    response.set_servertimeunix(services_.clock.Now());
    return Frame(head.cmd(), head.serial(), 0, Encoded(response));
}

std::shared_ptr<GameService::Session> GameService::Authenticate(PeerId peer, const cmdpkg::CmdPacket& request) {
    if (request.head().cmd() != md::CMD_LOGIN) {
        const auto session = connections_[peer].session;
        Require(session != nullptr, "尚未登录，请重新登录", Configs::ERROR_CODE_NO_LOGIN);
        return session;
    }
    const auto login = ParseMessage<md::Login>(request.body());
    const auto found = sessionsByToken_.find(login.token());
    const bool isValid = found != sessionsByToken_.end() && !HasExpired(*found->second);
    Require(isValid && found->second->uid == login.uid(), "登录已失效，请重新登录", Configs::ERROR_CODE_INVALID_TOKEN);
    return found->second;
}

GameService::Outcome GameService::Transact(Session& session, const cmdpkg::CmdPacket& request) {
    const cmdpkg::PkgHead& head = request.head();
    const int command = static_cast<int>(head.cmd());
    const Routes::Handler* handler = services_.routes.Find(command);
    Require(handler != nullptr, "该功能暂未开放", Configs::ERROR_CODE_SERVICE_INVALID_PBCMD);

    World world(services_);
    Player* player = world.FindPlayer(session.uid);
    Require(player != nullptr, "账号不存在", Configs::ERROR_CODE_LOGIN_ACCOUNT_EMPTY);
    if (command == md::CMD_LOGIN && onLogin) onLogin(*player);
    StartDayIfNew(*player);
    player->Publish(TimePassed{});
    const std::string response = Frame(head.cmd(), head.serial(), 0, (*handler)(*player, request.body()));
    player->Publish(RequestHandled{});
    const std::vector<Notice> notices = world.Commit();
    ++timesHandled[command];
    lastRequests[command] = request.body();

    Answer answer;
    Answer repeat;
    for (const Notice& notice : notices) {
        // The client fetches its items and role after every login, so older news of them would only mislead it.
        const bool isRefetched =
            notice.command == md::CMD_NOTICE_UPDATE_ITEM || notice.command == md::CMD_NOTICE_OBJ_UPDATE;
        if (notice.uid != session.uid) {
            Deliver({notice});
        } else if (!isRefetched || command != md::CMD_LOGIN) {
            answer.push_back(FrameNotice(notice));
            if (!isRefetched && command != md::CMD_LOGIN) repeat.push_back(answer.back());
        }
    }
    // Until the login is answered the client has no role for a notice to be about.
    answer.insert(command == md::CMD_LOGIN ? answer.begin() : answer.end(), response);
    repeat.push_back(response);
    return {.answer = std::move(answer),
            .stored = {.command = command, .wentThrough = true, .answer = std::move(repeat)}};
}

void GameService::PassTime(const std::string& uid) {
    World world(services_);
    if (Player* player = world.FindPlayer(uid)) player->Publish(TimePassed{});
    Deliver(world.Commit());
}

void GameService::Admit(PeerId peer, const std::shared_ptr<Session>& session) {
    for (const PeerId other : PairedWith(peersByUid_, session->uid, visits)) {
        if (other == peer) continue;
        Connection& connection = connections_.at(other);
        connection.session == session ? transport_.Cut(other) : Kick(other, md::OFFLINE_LOGIN_OTHER, "");
        Release(other, connection);
    }
    for (const std::string& token : PairedWith(tokensByUid_, session->uid, visits)) {
        if (token != session->token) Forget(token);
    }
    Connection& connection = connections_[peer];
    if (connection.session != session) {
        Release(peer, connection);
        Hold(peer, connection, session);
    }
    connection.hasLoggedIn = true;
    strangers_.erase(peer);
    services_.online.insert(session->uid);
}

void GameService::OnDisconnect(PeerId peer) {
    strangers_.erase(peer);
    holdingBack_.erase(peer);
    awaitingResend_.erase(peer);
    auto entry = connections_.extract(peer);
    if (!entry || !entry.mapped().session) return;
    const std::string uid = entry.mapped().session->uid;
    Release(peer, entry.mapped());
    services_.online.erase(uid);
    World world(services_);
    if (Player* player = world.FindPlayer(uid)) player->User().set_lastloginouttime(player->Now());
    world.Commit();
}

void GameService::Update() {
    CutStrangers();
    HandleOverdueWaits();
    std::erase_if(holdingBack_, [&](PeerId peer) {
        const auto found = connections_.find(peer);
        if (found == connections_.end()) return true;
        if (Time::RealtimeSinceStartup() < found->second.heldUntil) return false;
        for (std::string& packet : std::exchange(found->second.held, {})) transport_.Send(peer, std::move(packet));
        return true;
    });
}

void GameService::CutStrangers() {
    // Its entry goes at once: a cut connection says nothing more, and its end finds no session to close.
    std::erase_if(strangers_, [&](PeerId peer) {
        const auto found = connections_.find(peer);
        if (found == connections_.end()) return true;
        found->second.openedAt.Settle();
        if (found->second.openedAt.Age() <= kLoginSeconds) return false;
        transport_.Cut(peer);
        connections_.erase(found);
        return true;
    });
}

void GameService::Deliver(const std::vector<Notice>& notices) {
    for (const Notice& notice : notices) {
        for (const PeerId peer : PairedWith(peersByUid_, notice.uid, visits)) Send(peer, FrameNotice(notice));
    }
}

void GameService::SendRaw(const std::string& data, bool isBinary) {
    for (const auto& [peer, connection] : connections_) transport_.Send(peer, data, isBinary);
}

void GameService::KickAll(int reason, const std::string& message) {
    for (const auto& [peer, connection] : connections_) Kick(peer, reason, message);
    sessionsByToken_.clear();
    idleSessions_.clear();
    idleAnswers_.clear();
    answerBytes_ = 0;
    tokensByUid_.clear();
}

void GameService::CutAll() {
    for (const auto& [peer, connection] : connections_) transport_.Cut(peer);
}

/// What waited for the login goes with the connection: the client sends it again after its next login.
void GameService::Cut(PeerId peer) {
    connections_[peer].waiting.clear();
    transport_.Cut(peer);
}

void GameService::Kick(PeerId peer, int reason, const std::string& message) {
    md::NoticeOffLine notice;
    notice.set_offlinetype(static_cast<md::OFFLINE_TYPE>(reason));
    notice.set_message(message);
    transport_.Send(peer, Frame(md::CMD_NOTICE_OFF_LINE, 0, 0, Encoded(notice)));
    transport_.Close(peer);
}

void GameService::Send(PeerId peer, std::string packet) {
    Connection& connection = connections_[peer];
    if (connection.held.empty() && Time::RealtimeSinceStartup() >= connection.heldUntil) {
        transport_.Send(peer, std::move(packet));
    } else {
        connection.held.push_back(std::move(packet));
        holdingBack_.insert(peer);
    }
}

}  // namespace wk::standin
