#pragma once

#include "engine/tween/tween.h"
#include "ui/framework/ui_base.h"

namespace wk {

struct BroadCastData;

/// The marquee: it plays what `LobbyBroadcastManager` has queued, one text after another, and then closes.
class LobbyBroadcastView : public UIWindowBase {
private:
    void OnShow() override;
    void OnHide() override { stopAllTween(); }
    void OnDestroy() override { stopAllTween(); }
    void stopAllTween() { movement_.Kill(); }

    void refreshBroadCast();
    Tween ScrollAnnouncement(const BroadCastData& entry);
    Tween SlidePrize(const BroadCastData& entry);
    void OnMoveCompleted();

    /// Seconds for one announcement; one that names none keeps the pace of the one before.
    int showTime_ = 20;
    Tween movement_;
};

}  // namespace wk
