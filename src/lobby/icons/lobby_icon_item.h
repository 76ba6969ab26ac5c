#pragma once

#include "lobby/icons/lobby_icon_list_manager.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// One icon of the lobby: a picture with a caption, a countdown and a red dot. It follows its cell by itself.
class LobbyIconItem : public UIResBase {
public:
    /// Copies the hidden icon `original` into `parent` for each function of a place.
    static OrderedMap<int, Ref<LobbyIconItem>> CreateAll(UIElement& owner, IconPlace place, const NodeArg& original,
                                                         const Ref<Node>& parent);

    void updateView();
    void onClickHandle();
    void bindRedDot();
    void AddEvent();
    void SetIconEffect();
    void refreshItem(EFuncType function);
    /// The caption and the countdown, as the icon's style shows them.
    void RefreshElementVisible();
    /// Ticks every second, unless it already does.
    void startTimer();
    /// Takes no timer id: the countdown calls it once, at its end, and has stopped by then.
    void onSecondTimer();
    void refreshLeftTime();
    /// When the icon hides (onHide).
    void ClearTimer();
    void tryRefreshOvernightRed();

private:
    /// Its Init: the red dot (bindRedDot), the click and the events (AddEvent), then the effects. Its parts are
    /// reached by path, so there is no initViewVar, and what it binds ends with it (OnDestroy).
    void Bind(int functionId);
    /// The icon's cell (iconData), found by its id each time it is read.
    const LobbyIconDataCell& Cell() const;

    int functionId_ = 0;
    int secondTimerId = 0;
};

}  // namespace wk
