#pragma once

#include <functional>
#include <span>

#include "activities/framework/sys_activity_item_info.h"
#include "lobby/player/func_type.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// An activity's game window: the coin bar and music of its function while it is open, the time left to the game
/// part's terminate-end time (its end without one), and at the end a pop-up that closes the listed windows and this
/// one. Its ways out wait while a game plays.
class ActivityHubView : public UIWindowBase {
public:
    struct Setup {
        EFuncType function;
        int music = 0;
        /// The text of the time left.
        const char* timeText = "";
        /// The windows that the end closes with this one.
        std::span<const WindowModel> closedAtEnd;
    };

    explicit ActivityHubView(Setup setup) : setup_(setup) {}

protected:
    void OnShow() final;
    void OnDestroy() override;

    /// Puts the window's state on screen and asks for its data, after the coin bar and before the music.
    virtual void ShowState() = 0;
    /// Redraws what the time left decides; run again when the countdown ends.
    virtual void RefreshPanel();

    /// The game part; null when the activity has none.
    virtual const SysActivityItemInfo* GamePart() const = 0;
    /// True while a game plays.
    virtual bool IsPlaying() const = 0;

    /// Runs the action unless a game plays, when it only says so.
    void WhenIdle(const std::function<void()>& action);
    void RefreshRemainTimeText();
    void RefreshAutoCloseTimer();

public:
    void TimeToDo();
    void AutoCloseToDo();

private:
    Setup setup_;
    int timerId = 0;
    int autoCloseTimerId = 0;
};

}  // namespace wk
