#include "lobby/player/lobby_broadcast_manager.h"

#include <deque>

#include "core/log/log.h"
#include "net/session/socket_manager.h"
#include "proto/lobby/ctl_broadcast.pb.h"
#include "proto/session/ctl.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// More runs than a day has room for can only be a broken packet.
constexpr int kMostRuns = 10000;

bool inBroadcastStart = false;
/// The texts are fetched, and their notice heard, from the first start on.
bool isInit = true;
std::deque<BroadCastData> broadCastDataList;
std::deque<BroadCastData> globalBroadCastDataList;

void OpenMarquee() {
    if (!UIManager::IsOpen(WindowModel::LobbyBroadcastView)) UIManager::OpenWindow(WindowModel::LobbyBroadcastView);
}

/// The fetched list is taken quietly; a notice logs each run it queues.
void TakeText(const md::NoticeBroadText& text, bool logsRuns) {
    if (text.iscancel()) {
        LobbyBroadcastManager::IsCancelMsg({.id = text.id(), .isCancle = true});
        Log::LogInfo("收到全局走马灯删除通知{0}", text.id());
        return;
    }
    for (int run = 0; run < std::min(text.interval(), kMostRuns); ++run) {
        globalBroadCastDataList.push_back(
            {EBoradCastType::Global, text.id(), text.title(), text.content(), run, text.showtime()});
        if (logsRuns) Log::LogInfo("收到全局走马灯{0}", text.id());
    }
}

// The notice handlers take the decoded notice rather than its status and packet: the socket hands a handler only a
// notice that came with status 0 and decoded. While the marquee is stopped the message handler is not registered.
void onNoticeGlobalBroadCast(const md::NoticeBroadText& text) {
    TakeText(text, true);
    if (!text.iscancel()) OpenMarquee();
}

// The marquee opens as a line is queued, so a notice without lines leaves it closed: it would have nothing to show.
void onNoticeBroadcastMessage(const md::NoticeBroadcastMessage& notice) {
    for (const md::BroadcastMessage& message : notice.message()) {
        for (const std::string& line : message.content()) LobbyBroadcastManager::pushBroadCastToList({.message = line});
    }
}

// Awaited rather than called back: the task's end is where the callback would run, and a refusal or an undecodable
// reply comes back empty.
Task<> SendToGetGlobalMsg() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_BROADCAST_TEXT>();
    if (!reply || reply->textlist().empty()) co_return;
    for (const md::NoticeBroadText& text : reply->textlist()) TakeText(text, false);
    OpenMarquee();
}

}  // namespace

void LobbyBroadcastManager::StartLobbyBroadcast() {
    if (std::exchange(inBroadcastStart, true)) return;
    if (std::exchange(isInit, false)) {
        SendToGetGlobalMsg();
        SocketManager::RegisteHandler<md::CMD_NOTICE_BROADCAST_TEXT>(onNoticeGlobalBroadCast);
    }
    SocketManager::RegisteHandler<md::CMD_NOTICE_BROADCAST_MESSAGE>(onNoticeBroadcastMessage);
}

void LobbyBroadcastManager::StopLobbyBroadcast() {
    if (std::exchange(inBroadcastStart, false))
        SocketManager::UnRegisteHandler<md::CMD_NOTICE_BROADCAST_MESSAGE>(onNoticeBroadcastMessage);
}

void LobbyBroadcastManager::ReturnToPlayBroad() {
    if (GetGlobalCastData()) OpenMarquee();
}

std::optional<BroadCastData> LobbyBroadcastManager::GetBroadCastData() {
    auto& queue = globalBroadCastDataList.empty() ? broadCastDataList : globalBroadCastDataList;
    if (queue.empty()) return std::nullopt;
    nowBroadCastData = std::move(queue.front());
    queue.pop_front();
    return nowBroadCastData;
}

std::optional<BroadCastData> LobbyBroadcastManager::GetGlobalCastData() {
    if (globalBroadCastDataList.empty()) return std::nullopt;
    return nowBroadCastData = globalBroadCastDataList.front();
}

void LobbyBroadcastManager::pushBroadCastToList(BroadCastData data) {
    broadCastDataList.push_back(std::move(data));
    OpenMarquee();
}

void LobbyBroadcastManager::IsCancelMsg(const BroadCastData& data) {
    if (!data.isCancle) return;
    std::erase_if(globalBroadCastDataList, [&data](const BroadCastData& text) { return text.id == data.id; });
    if (nowBroadCastData && nowBroadCastData->id == data.id) {
        UIManager::CloseWindow(WindowModel::LobbyBroadcastView);
    }
}

}  // namespace wk
