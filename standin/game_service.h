#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/frame_stamp.h"
#include "engine/io/loopback_server.h"
#include "proto/session/cmdpkg.pb.h"
#include "standin/answer_window.h"
#include "standin/fault.h"
#include "standin/world.h"

namespace wk::standin {

/// The game socket: sessions, one transaction for each request, and answers in the order of the requests.
class GameService {
public:
    using PeerId = LoopbackServer::PeerId;

    /// `mostAnswerBytesHeld` bounds the answer windows of all sessions together: many accounts opened by one client
    /// cannot hold more than it between them, however few requests each makes.
    GameService(World::Services& services, LoopbackServer& transport, std::size_t mostAnswerBytesHeld)
        : services_(services), transport_(transport), mostAnswerBytesHeld_(mostAnswerBytesHeld) {}
    ~GameService() { services_.online.clear(); }

    /// A token for the player's game login.
    std::string OpenSession(const std::string& uid);

    void OnConnect(PeerId peer);
    void OnMessage(PeerId peer, const std::string& data);
    void OnDisconnect(PeerId peer);
    /// Sends what a delay held back, and cuts the connections that were given time to log in and did not.
    void Update();
    /// Sends each notice to its player, if online.
    void Deliver(const std::vector<Notice>& notices);

    void SendRaw(const std::string& data, bool isBinary);
    void KickAll(int reason, const std::string& message);
    void CutAll();

    std::vector<Fault> faults;
    std::map<int, int> timesHandled;
    /// The processor time of the thread that has served the requests, in milliseconds.
    double processorMilliseconds = 0;
    /// The body of each command's last handled request.
    std::map<int, std::string> lastRequests;
    /// The sessions and connections that serving has looked at: those of the asker and of the players it tells
    /// something, and the sessions that expired, never every one held.
    uint64_t visits = 0;
    /// Runs inside each game login, before the features hear of it.
    std::function<void(Player&)> onLogin;
    /// Hears each request as it arrives, before it is held or handled: its connection, command and serial.
    std::function<void(PeerId, int, uint32_t)> onArrival;
    /// Hears each request answered afresh, through or refused; a stored answer sent again is not.
    HandledWatch onHandled;

private:
    using Answer = AnswerWindow::Answer;

    /// What goes out for a request the first time, and what goes out when its serial comes again.
    struct Outcome {
        Answer answer;
        AnswerWindow::Entry stored;
    };

    struct Session {
        std::string uid;
        std::string token;
        /// For requests that come again, as after a reconnect.
        AnswerWindow answers;
        /// When it was issued, or its last connection ended, by the real-time clock.
        double lastHeld = 0;
        /// The connections logged in with it; while it has none it waits in `idleSessions_` to expire.
        int holders = 0;
        /// Every connection that has logged in with it: each after the first is a reconnect.
        int connectionsHeld = 0;
    };

    struct Connection {
        std::shared_ptr<Session> session;
        /// What came before the login went through, and after a reconnect's login what comes above its serial until
        /// the client's resend of its pending table reaches that serial: to be handled in the order of the serials.
        std::deque<cmdpkg::CmdPacket> waiting;
        std::size_t waitingBytes = 0;
        /// The serial of the login whose resend ends the wait, while requests wait for it.
        std::optional<uint32_t> resendOf;
        /// When the wait ends though no resend came.
        double resendDue = 0;
        std::deque<std::string> held;
        double heldUntil = 0;
        FrameStamp openedAt;
        bool hasLoggedIn = false;
    };

    /// Serves, counting the processor time taken.
    void Measured(const std::function<void()>& serve);
    void Receive(PeerId peer, const std::string& data);
    static bool MustWait(const Connection& connection, const cmdpkg::PkgHead& head);
    void Wait(PeerId peer, cmdpkg::CmdPacket request, std::size_t bytes);
    void AwaitResend(PeerId peer, uint32_t loginSerial);
    void HandleWaiting(PeerId peer);
    void HandleOverdueWaits();
    void Respond(PeerId peer, const cmdpkg::CmdPacket& request);
    std::optional<Fault> TakeFault(int command);
    Answer Serve(PeerId peer, const cmdpkg::CmdPacket& request);
    Answer Repeat(PeerId peer, const std::shared_ptr<Session>& session, const cmdpkg::PkgHead& head,
                  const AnswerWindow::Entry& stored);
    Outcome Attempt(Session& session, const cmdpkg::CmdPacket& request);
    Outcome Transact(Session& session, const cmdpkg::CmdPacket& request);
    std::string Beat(PeerId peer, const cmdpkg::PkgHead& head);
    std::shared_ptr<Session> Authenticate(PeerId peer, const cmdpkg::CmdPacket& request);
    bool HasExpired(const Session& session) const;
    void ExpireIdleSessions();
    void Forget(const std::string& token);
    void KeepAnswer(Session& session, uint32_t serial, AnswerWindow::Entry entry);
    void LetGoOfIdleAnswers();
    void Hold(PeerId peer, Connection& connection, const std::shared_ptr<Session>& session);
    void Release(PeerId peer, Connection& connection);
    void PassTime(const std::string& uid);
    void Admit(PeerId peer, const std::shared_ptr<Session>& session);
    void CutStrangers();
    void Kick(PeerId peer, int reason, const std::string& message);
    void Cut(PeerId peer);
    void Send(PeerId peer, std::string packet);

    World::Services& services_;
    LoopbackServer& transport_;
    std::map<std::string, std::shared_ptr<Session>> sessionsByToken_;
    // Indexes, so that what one request costs does not grow with the sessions and connections held.
    /// The sessions that no connection holds, by when the last let go, then token: the first are the first to expire.
    std::set<std::pair<double, std::string>> idleSessions_;
    /// Those of them whose answers are kept, in the same order: over the budget, the first are let go of first.
    std::set<std::pair<double, std::string>> idleAnswers_;
    /// Of the sessions in `sessionsByToken_`; a retired one that a connection still holds is bounded by its window.
    std::size_t answerBytes_ = 0;
    std::size_t mostAnswerBytesHeld_;
    std::set<std::pair<std::string, std::string>> tokensByUid_;
    std::set<std::pair<std::string, PeerId>> peersByUid_;
    /// The connections that have not logged in yet, and those with answers held back.
    std::set<PeerId> strangers_;
    std::set<PeerId> holdingBack_;
    /// The connections whose waiting requests wait for the client's resend.
    std::set<PeerId> awaitingResend_;
    std::map<PeerId, Connection> connections_;
};

}  // namespace wk::standin
