#include "net/session/socket_manager.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "config/enums/error_code.h"
#include "core/app_events.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "engine/base/engine_log.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/io/web_socket.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/ports.h"
#include "net/session/incoming_packet.h"
#include "net/session/one_shot.h"
#include "net/session/pb_request_data.h"
#include "proto/cmd_map.h"
#include "proto/session/notice.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr float kWaitingWindowDelay = 1;
constexpr float kHeartbeatInterval = 8;
constexpr float kAttemptPatience = 3;
constexpr float kRetryDelay = 0.25f;
constexpr int kMaxReconnectAttempts = 3;
constexpr int kMaxClearingRounds = 16;
constexpr int kStatusReconnect = 1000;
constexpr int kCodeAlreadyLoggedIn = Configs::ERROR_CODE_ALREALY_LOGIN;

struct Session {
    std::optional<WebSocket> socketClient;
    ESocketState curState = ESocketState::Closed;
    std::function<void(SocketErrorCode)> socketConnectCB;
    /// Set by a drop and cleared by an open, so that failed reconnects end by their time-out and not at once.
    bool alreadyHandleCloseOrError = false;

    std::map<int, std::vector<std::shared_ptr<const SocketManager::Handler>>> msgHandlerDict;
    /// Reused by every dispatch, so that a packet allocates nothing for its handlers.
    std::vector<std::shared_ptr<const SocketManager::Handler>> TempHanderList;
    std::map<uint32_t, std::shared_ptr<PBRequestData>> requestDict;
    /// The serials that the last reconnect sent again, whose second answer is not delivered.
    std::set<uint32_t> resent;
    uint32_t _cmdPkgSerial = 0;
    OneShot waitingWindow;  ///< Arms the waiting window, as `sendPBRequestTimerId` does.

    /// The next heartbeat, while the socket stays connected. A timer rather than a routine on `CoroutineMgr`'s
    /// default runner: timers outlive scenes just as well, and one is cancelled without a handle to keep.
    OneShot heartbeatRoutine;
    // In milliseconds, the device clock's own unit, so that the round trip is their plain difference.
    int64_t _rttStartTime = 0;
    int64_t _rttEndTime = 0;

    OneShot retry;
    bool reconnecting = false;
    float startReconnectingTime = 0;
    int reconnectTimes = 0;
};

Session& session = Immortal<Session>();

/// A close status by its name, as the protocol's standard calls it; a code it does not name keeps its number.
std::string CloseStatusName(int code) {
    static constexpr std::pair<int, std::string_view> kNames[] = {
        {1000, "normal closure"},  {1001, "going away"},        {1002, "protocol error"},  {1003, "unsupported data"},
        {1005, "no status"},       {1006, "abnormal closure"},  {1007, "invalid payload"}, {1008, "policy violation"},
        {1009, "message too big"}, {1010, "missing extension"}, {1011, "internal error"},  {1012, "service restart"},
        {1013, "try again later"}, {1015, "TLS handshake"}};
    const auto* found = std::ranges::find(kNames, code, &std::pair<int, std::string_view>::first);
    return found == std::end(kNames) ? std::to_string(code) : std::string(found->second);
}

void ChangeState(ESocketState state) {
    session.curState = state;
    Log::LogInfo("socketManager changeState:{0}", EnumName(state));
}

// Sending and receiving.

void sendPBRequestDataSocket(const PBRequestData& request) {
    request.LogRequest();
    if (session.socketClient) Guarded([&] { session.socketClient->Send(request.Packet()); });
    if (session.waitingWindow.IsSet()) return;
    session.waitingWindow.Start(kWaitingWindowDelay, [] { UIManager::OpenWindow(WindowModel::CommonWattingView); });
}

/// Sends every pending request again, in the table's order, this socket's login and heartbeat among them: the server
/// answers a serial that it has answered before with that same answer. A copy, since a send may fail and clear the
/// table.
void SendPendingRequestsAgain() {
    std::vector<std::shared_ptr<PBRequestData>> pending;
    session.resent.clear();
    for (const auto& [serial, request] : session.requestDict) {
        pending.push_back(request);
        session.resent.insert(serial);
    }
    for (const auto& request : pending) sendPBRequestDataSocket(*request);
}

/// A request sent again after a reconnect may be answered twice, the second time with a copy of the first answer. By
/// then that copy is stale (an item list read before a level-up that came between), and handing it to the command's
/// handlers again would put old counts back, so only the first answer is delivered.
bool IsSecondAnswer(const IncomingPacket& packet) {
    return !session.requestDict.contains(packet.Serial()) && session.resent.erase(packet.Serial()) > 0;
}

void ClearWaitingWindow() {
    if (session.waitingWindow.Cancel()) UIManager::CloseWindow(WindowModel::CommonWattingView);
}

void ReportServerError(const md::SError& error) {
    if (error.showtype() >= md::SERROR_SHOW_TIPS && error.code() != kCodeAlreadyLoggedIn && !error.message().empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {error.text()});
    }
    Log::LogError("pb消息错误:{0}", error.message());
}

void triggerHandler(IncomingPacket& packet) {
    if (GameConst::ClientType != EBuildType::Master && IsNoticeId(packet.Command())) packet.LogAsNotice();
    const auto found = session.msgHandlerDict.find(packet.Command());
    if (found == session.msgHandlerDict.end()) return;
    // A copy, since handlers register and unregister others. Taken out while it runs, so that a dispatch from inside
    // a handler would have a list of its own.
    auto handlers = std::move(session.TempHanderList);
    handlers.assign(found->second.begin(), found->second.end());
    for (const auto& handler : handlers) {
        Guarded([&] { handler->receive(packet.As(*handler->prototype)); });
    }
    handlers.clear();
    session.TempHanderList = std::move(handlers);
}

void triggerMsgCallBack(IncomingPacket& packet) {
    const auto found = session.requestDict.find(packet.Serial());
    if (found == session.requestDict.end()) return;
    // Held here, since the delivery may empty the table.
    const auto request = found->second;
    request->TriggerCallBack(&packet);
    session.requestDict.erase(packet.Serial());
}

// The heartbeat.

/// An unanswered heartbeat ends nothing: a session is lost only by its socket's own close or error.
void SendHeartbeat() {
    session._rttStartTime = TimeUtils::GetCurTimeStamp();
    if (SocketManager::IsSocketConnected()) session.heartbeatRoutine.Start(kHeartbeatInterval, SendHeartbeat);
    // The `heartbeat` message is never filled (no `Counter`, no `TimeDelay`), so none is kept: each goes out empty.
    SocketManager::SendPbMsg<md::CMD_HEARTBEAT>();
}

void OnHeartbeatReply(const ReplyOf<md::CMD_HEARTBEAT>& reply) {
    if (reply) ServerManager::SetServerTime(reply->servertimeunix());  // which ignores a time of 0 or less
    session._rttEndTime = TimeUtils::GetCurTimeStamp();
    SocketManager::rttTime = session._rttEndTime - session._rttStartTime;
}

// Opening and closing.

void ReportConnect(SocketErrorCode result) {
    if (const auto callback = std::exchange(session.socketConnectCB, nullptr)) callback(result);
}

void OnOpen() {
    session.alreadyHandleCloseOrError = false;
    ChangeState(ESocketState::Connected);
    ReportConnect(SocketErrorCode::ok);
    SendHeartbeat();
}

void Dispose() {
    if (SocketManager::IsSocketConnected()) EventDispatcher::Fire(kOnNetDisconnected);
    session.socketClient.reset();
    ChangeState(ESocketState::Closed);
    session.heartbeatRoutine.Cancel();
    // Nothing will answer what armed the waiting window now. Opened later, it would cover the login screen that a lost
    // login leaves, and in the lobby the reconnect shows a waiting window of its own.
    ClearWaitingWindow();
    EventDispatcher::Fire(kOnSocketClose);
}

void OnCloseOrError() {
    if (std::exchange(session.alreadyHandleCloseOrError, true)) return;
    const bool wasConnected = SocketManager::IsSocketConnected();
    ReportConnect(SocketErrorCode::error);
    Dispose();
    if (wasConnected) SocketManager::TryReconnect();
}

WebSocket::Events SocketEvents(const std::string& url) {
    return {
        .onOpen =
            [url] {
                Log::LogInfo("Socket Connected: {0}", url);
                OnOpen();
            },
        .onMessage = SocketManager::onSocketMessage,
        .onClose =
            [](int code, const std::string& reason) {
                Log::LogError("Socket Closed: StatusCode: {0}, Reason: {1}", CloseStatusName(code), reason);
                EngineLog::Error("---------onSocketClose----------");
                OnCloseOrError();
            },
        .onError =
            [](const std::string& message) {
                Log::LogError("Socket Error: {0}", message);
                // The transport reports a failure as its message alone, so the exception's place stays empty.
                EngineLog::Error(Format("---------onSocketError---------- Exception:{0}  Message:{1}", "", message));
                OnCloseOrError();
            }};
}

// The silent reconnect.

void reconnectSuccess() {
    // At error level, as the reconnect's other steps are, so that a dropped session's story reads in one place.
    Log::LogError("重连成功, reconnectTimes={0}", session.reconnectTimes);
    session.reconnectTimes = 0;
    session.reconnecting = false;
    Log::LogInfo("重新发送未成功的请求");
    SendPendingRequestsAgain();
    UIManager::OpenWindow(WindowModel::CommonMsgView, {"重连成功"});
    EventDispatcher::Fire(kOnNetReConnectSuccess);
}

void reconnectFailed(const MLoginRsp& result) {
    Log::LogError("重连失败, reconnectTimes={0}, code={1}", session.reconnectTimes, EnumName(result.code));
    session.socketClient.reset();
    session.reconnecting = false;
    if (SocketManager::IsSocketConnected()) {
        // The socket had opened but the login did not go through. Left as it is, the state would block every retry.
        session.heartbeatRoutine.Cancel();
        ChangeState(ESocketState::Closed);
    }
    const bool refused = result.code == ELoginCode::LoginMsgFailed;
    if (refused || result.code == ELoginCode::NetDisconnect || session.reconnectTimes >= kMaxReconnectAttempts) {
        ServerManager::QuitGameToLogin(refused ? "登录异常，请重试！" : "当前网络异常，请检查您的网络状态！",
                                       md::OFFLINE_UNKNOWN);  // The reason is not known here (OfflineUnknown).
        return;  // The way back to login disconnects, which sets `reconnectTimes` to 0.
    }
    session.retry.Start(kRetryDelay, [] {
        if (!SocketManager::IsSocketConnected()) SocketManager::TryReconnect();
    });
}

void doReconnectSilence() {
    if (session.reconnecting && TimeUtils::GetTime() - session.startReconnectingTime < kAttemptPatience) return;
    Log::LogError("[断线重连]--doReconnectSilence--重连------,重连次数：{0}", ++session.reconnectTimes);
    session.reconnecting = true;
    session.startReconnectingTime = TimeUtils::GetTime();
    // The login road counts no attempts of its own, so it is given no count.
    ServerManager::ReconnectToServer(reconnectSuccess, reconnectFailed);
}

void OnEnterForeground() {
    Log::LogError("[断线重连] 回到前台，网络连接是否可用：{0}", SocketManager::IsSocketConnected());
    if (SocketManager::IsSocketConnected()) return;
    Log::LogError("[断线重连] 回到前台，网络连接不可用，尝试重连 ");
    SocketManager::TryReconnect();
}

void OnChangeLogicScene(const std::string& from, const std::string& to) {
    if (from != SceneType::Battle || to != SceneType::Lobby || session.curState != ESocketState::Closed) return;
    Log::LogError("[断线重连] 从战局切回大厅，网络连接为关闭状态，尝试重连 ");
    SocketManager::TryReconnect();
}

}  // namespace

void SocketManager::OnInit() {
    RegisteReplyHandler<md::CMD_HEARTBEAT>(OnHeartbeatReply);
    EventDispatcher::Add(kGameEnterForeground, OnEnterForeground);
    EventDispatcher::Add(kOnChangeLogicScene, OnChangeLogicScene);
}

void SocketManager::ConnectServer(const std::string& url, std::function<void(SocketErrorCode)> callback) {
    session.socketConnectCB = std::move(callback);
    ChangeState(ESocketState::Connecting);
    // The address (`serverUrl`, the wrapper's `address`) is kept by the socket's events, its only readers.
    Log::LogInfo("连接socket-{0}", url);
    session.socketClient.emplace(url, SocketEvents(url));
}

void SocketManager::DisconnectServer() {
    Dispose();
    session.socketConnectCB = nullptr;
    session.retry.Cancel();
    session.reconnecting = false;
    session.reconnectTimes = 0;
}

bool SocketManager::CheckCurStatus(ESocketState state) { return session.curState == state; }

void SocketManager::ForgetHandledClose() { session.alreadyHandleCloseOrError = false; }

void SocketManager::ClearAllSendMsg() {
    // The receivers may send anew; those requests are cleared too, up to a point.
    for (int round = 0; round < kMaxClearingRounds && !session.requestDict.empty(); ++round) {
        for (const auto& [serial, request] : std::exchange(session.requestDict, {})) request->TriggerCallBack(nullptr);
    }
    session.requestDict.clear();
}

void SocketManager::ClearSendMsg(md::CMD command) {
    std::vector<std::shared_ptr<PBRequestData>> withdrawn;
    std::erase_if(session.requestDict, [&](const auto& entry) {
        if (entry.second->Command() != command) return false;
        withdrawn.push_back(entry.second);
        return true;
    });
    for (const auto& request : withdrawn) request->TriggerCallBack(nullptr);
}

void SocketManager::TryReconnect() {
    if (ports::IsTeamEliteBattle()) return;
    const bool inLoginScene = LogicSceneManager::Instance().CurSceneType() == SceneType::Login;
    // Nor without a login that went through: a return to the login screen is under way, and what its tear-down sends
    // must not start a reconnect that would bring the old session back.
    if (ServerManager::IsNoticeOffLine || inLoginScene || !ServerManager::isLoginSuccess) {
        Log::LogError("主动退出，或者被服务器踢出，不做重连了，isNoticeOffline={0}, inLoginScene={1}",
                      ServerManager::IsNoticeOffLine, inLoginScene);
        if (inLoginScene) EventDispatcher::Fire(kTryRecoverLoginViewStatus);
        return;
    }
    doReconnectSilence();
}

Signal<int, uint32_t, bool>& SocketManager::OnRequestEnded() { return Immortal<Signal<int, uint32_t, bool>>(); }

void SocketManager::onSocketMessage(const std::string& data, bool isBinary) {
    ClearWaitingWindow();
    if (!isBinary) return Log::LogWarning("Receive: {0}", data);
    auto packet = IncomingPacket::Parse(data);
    if (!packet || IsSecondAnswer(*packet)) return;
    if (packet->Status() != 0) ReportServerError(packet->ServerError());
    triggerHandler(*packet);
    triggerMsgCallBack(*packet);
    if (packet->Status() == kStatusReconnect) TryReconnect();
}

// `SendPbMsgTask` completes with the reply, the record's `IsOk`, `RspStatuesCode` and `responseMsg`, rather than
// with the `PBRequestData` itself: the record stays the session's, and no caller reads the raw packet.
void SocketManager::Send(md::CMD command, const ProtoMessage& request, const ProtoMessage* prototype, Receiver receive,
                         bool awaited) {
    const uint32_t serial = ++session._cmdPkgSerial;
    const auto record = std::make_shared<PBRequestData>(command, serial, request, *prototype, std::move(receive));
    session.requestDict.emplace(serial, record);
    if (IsSocketConnected()) return sendPBRequestDataSocket(*record);
    constexpr std::string_view kNotConnected = "sendMessage socket is not connect,try reconnect";
    if (awaited)
        Log::LogError(kNotConnected);
    else
        Log::LogWarning(kNotConnected);
    TryReconnect();
}

void SocketManager::AddHandler(int id, const Matcher& isSame, Handler handler) {
    auto& handlers = session.msgHandlerDict[id];
    const auto same = [&isSame](const auto& registered) { return isSame(*registered); };
    if (std::ranges::any_of(handlers, same)) return Log::LogError("MsgHandler重复注册:{0}", id);
    handlers.push_back(std::make_shared<const Handler>(std::move(handler)));
}

void SocketManager::RemoveHandler(int id, const Matcher& isSame) {
    std::erase_if(session.msgHandlerDict[id], [&isSame](const auto& registered) { return isSame(*registered); });
}

}  // namespace wk
