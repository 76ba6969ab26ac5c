#pragma once

#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Tells the player that the energy is full. Its turn among the pop-ups ends when it closes.
class LobbyFullEnergyView : public UIWindowBase {
private:
    void OnLoadComplete() override {
        // The mask around the dialog (_btnMask) closes it as its button (_btnSure) does.
        BindClick("BtnMask", &LobbyFullEnergyView::CloseSelf);
        BindClick("Win/BtnSure", &LobbyFullEnergyView::CloseSelf);
    }
    // However it was closed, the series may go on to its next pop-up.
    void OnDestroy() override {
        PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_EARLYENERGYREPLY, false);
    }
};

}  // namespace wk
