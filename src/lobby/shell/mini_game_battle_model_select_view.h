#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// Offers the extra games: those of the story, and the helicopter demo.
class MiniGameBattleModelSelectView : public UIWindowBase {
private:
    void OnLoadComplete() override;
};

}  // namespace wk
