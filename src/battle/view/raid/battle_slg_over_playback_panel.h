#pragma once

#include "battle/battle_round.h"
#include "core/timer_mgr.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The end card of a raid's replay. The return to the lobby follows even if the card is closed first.
class BattleSLGOverPlaybackPanel : public UIPanel {
private:
    static constexpr float kShowSeconds = 2;

    void OnInit(const Args&) override {
        TimerMgr::AddUnscale(kShowSeconds, [] { BattleRound::QuitToLobby(); });
    }
};

}  // namespace wk
