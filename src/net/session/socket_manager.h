#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/delegate.h"
#include "engine/base/enum.h"
#include "engine/task/task.h"
#include "net/session/reply.h"
#include "proto/command.h"

namespace wk {

WK_ENUM(ESocketState, Connecting, Closed, Connected);
WK_ENUM(SocketErrorCode, ok, error);

/// The reply to a command, or a notice with its status.
template <auto kId>
using ReplyOf = Reply<BodyOf<kId>>;

/// The one session with the game server, over an engine WebSocket (which stands for `WebSocketClient`: its
/// `SendConnect`, `SendBytes` and `CloseSocket` are the WebSocket's construction, Send and destruction). A request
/// stays pending, across reconnects, until it is answered or the game returns to login. Handlers of a command run
/// before the request's own callback or awaiter.
class SocketManager {
public:
    /// `auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ROLE>();`
    template <md::CMD kId>
    static Task<ReplyOf<kId>> SendPbMsgTask(const RequestOf<kId>& request = {}) {
        TaskSource<ReplyOf<kId>> source;
        Send(kId, request, Prototype<kId>(), [source](const AnyReply& reply) { source.SetResult({reply}); }, true);
        return source.GetTask();
    }

    /// `SocketManager::SendPbMsg<md::CMD_GET_ROLE>(request, {this, &Owner::OnRole});` The callback may be left out.
    /// Its reply carries the decoded response as well, so this serves where `NewSendPbMsg` would.
    template <md::CMD kId>
    static void SendPbMsg(const RequestOf<kId>& request = {}, Delegate<const ReplyOf<kId>&> callback = {}) {
        Send(kId, request, Prototype<kId>(), [callback](const AnyReply& reply) { callback({reply}); });
    }

    /// The handler receives every notice or successful response with this id, whoever sent the request.
    template <auto kId>
    static void RegisteHandler(Delegate<const BodyOf<kId>&> handler) {
        AddHandler(kId, Matching(handler), {handler, Prototype<kId>(), [handler](const AnyReply& reply) {
                                                if (reply.message) handler(*ReplyOf<kId>{reply});
                                            }});
    }
    template <auto kId>
    static void UnRegisteHandler(const Delegate<const BodyOf<kId>&>& handler) {
        RemoveHandler(kId, Matching(handler));
    }

    /// As RegisteHandler, for a handler that wants the failures too.
    template <auto kId>
    static void RegisteReplyHandler(Delegate<const ReplyOf<kId>&> handler) {
        AddHandler(kId, Matching(handler),
                   {handler, Prototype<kId>(), [handler](const AnyReply& reply) { handler({reply}); }});
    }
    template <auto kId>
    static void UnRegisteReplyHandler(const Delegate<const ReplyOf<kId>&>& handler) {
        RemoveHandler(kId, Matching(handler));
    }

    static void OnInit();
    static void ConnectServer(const std::string& url, std::function<void(SocketErrorCode)> callback);
    /// Closes the connection and ends any reconnect.
    static void DisconnectServer();
    static bool IsSocketConnected() { return CheckCurStatus(ESocketState::Connected); }
    static bool CheckCurStatus(ESocketState state);
    /// Ends every pending request with kStatusCleared.
    static void ClearAllSendMsg();
    /// Ends the pending requests of one command with kStatusCleared, so that no reconnect sends them again.
    static void ClearSendMsg(md::CMD command);
    /// Starts a silent reconnect, unless the player was kicked, is not logged in, or is in a co-op battle.
    static void TryReconnect();
    /// Makes the next close or error event count again, after a drop that was never recovered from.
    static void ForgetHandledClose();
    /// Takes one message from the socket.
    static void onSocketMessage(const std::string& data, bool isBinary);

    /// Fired as each request ends, with its command, its serial and whether a response came that decoded; a request
    /// cleared, refused or answered with bytes that do not decode ends without one. For whoever follows the session.
    static Signal<int, uint32_t, bool>& OnRequestEnded();

    /// The last heartbeat's round trip, in milliseconds.
    static inline int64_t rttTime = 0;

    using Receiver = std::function<void(const AnyReply&)>;
    struct Handler {
        std::any identity;
        const ProtoMessage* prototype;
        Receiver receive;
    };

private:
    using Matcher = std::function<bool(const Handler&)>;

    template <auto kId>
    static const ProtoMessage* Prototype() {
        return &BodyOf<kId>::default_instance();
    }
    template <class Callback>
    static Matcher Matching(const Callback& callback) {
        return [&callback](const Handler& handler) {
            const auto* other = std::any_cast<Callback>(&handler.identity);
            return other != nullptr && *other == callback;
        };
    }

    /// `awaited` tells the awaitable form, which reports a send with no connection as an error rather than a warning.
    static void Send(md::CMD command, const ProtoMessage& request, const ProtoMessage* prototype, Receiver receive,
                     bool awaited = false);
    static void AddHandler(int id, const Matcher& isSame, Handler handler);
    static void RemoveHandler(int id, const Matcher& isSame);
};

}  // namespace wk
