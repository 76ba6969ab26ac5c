#include "activities/framework/activity_hub_view.h"

#include <utility>

#include "core/format.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "lobby/shell/lobby_events.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kLobbyMusic = 5;

/// The countdown and the games stop at the terminate-end time where there is one.
int64_t EndShown(const SysActivityItemInfo& game) {
    return game.TerminateEndTime() >= 1 ? game.TerminateEndTime() : game.EndTime();
}

}  // namespace

void ActivityHubView::OnShow() {
    // The lobby's icon menu is a pop-up over the content layer: left open, it covers the game window's buttons.
    UIManager::CloseWindow(WindowModel::LobbyIconContainView);
    EventDispatcher::Fire(kNeedRefreshCoinBar, setup_.function);
    ShowState();
    SoundManager::Instance().PlayBGM(setup_.music);
}

void ActivityHubView::RefreshPanel() {
    RefreshRemainTimeText();
    RefreshAutoCloseTimer();
}

void ActivityHubView::OnDestroy() {
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    if (autoCloseTimerId > 0) StopTimer(std::exchange(autoCloseTimerId, 0));
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
    SoundManager::Instance().PlayBGM(kLobbyMusic);
}

void ActivityHubView::WhenIdle(const std::function<void()>& action) {
    if (IsPlaying()) return ViewHelper::showTipView("正在游戏中");
    action();
}

void ActivityHubView::RefreshRemainTimeText() {
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    const SysActivityItemInfo* game = GamePart();
    if (!game) return;
    if (EndShown(*game) - ServerManager::ServerTime() < 1) return SetText(setup_.timeText, "活动已结束");
    TimeToDo();
}

void ActivityHubView::TimeToDo() {
    // The last second reads "0时0分"; the tick after it, the end.
    const auto end = [this] {
        const SysActivityItemInfo* game = GamePart();
        return game ? EndShown(*game) : 0;
    };
    timerId =
        ShowCountdown(*this, setup_.timeText, end, "活动剩余时间{0}", TimeUtils::FormatSecondToDDHHMM, {.run = [this] {
            timerId = 0;
            RefreshPanel();
        }});
}

void ActivityHubView::RefreshAutoCloseTimer() {
    if (autoCloseTimerId > 0) StopTimer(std::exchange(autoCloseTimerId, 0));
    if (GamePart()) autoCloseTimerId = StartTimer(0, &ActivityHubView::AutoCloseToDo, true, 1);
}

void ActivityHubView::AutoCloseToDo() {
    const SysActivityItemInfo* game = GamePart();
    if (IsDestroy() || !game || game->EndTime() - ServerManager::ServerTime() > 0) return;
    // The end is told once, even when the close waits for a frame.
    if (autoCloseTimerId > 0) StopTimer(std::exchange(autoCloseTimerId, 0));
    UIManager::OpenWindow(WindowModel::CommonMsgPopView, {std::string("活动已结束")});
    for (const WindowModel window : setup_.closedAtEnd) UIManager::CloseWindow(window);
    CloseSelf();
}

}  // namespace wk
