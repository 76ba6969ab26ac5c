#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// Tells the player that the energy is full. Its turn among the pop-ups ends when it closes.
class LobbyFullEnergyView : public UIWindowBase {
private:
    void OnLoadComplete() override {
        BindClick("BtnMask", &LobbyFullEnergyView::CloseSelf);
        BindClick("Win/BtnSure", &LobbyFullEnergyView::CloseSelf);
    }
};

}  // namespace wk
