#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// Offers the extra games: those of the story, and the helicopter demo.
class MiniGameBattleModelSelectView : public UIWindowBase {
public:
    /// The game of the first rescue that the story shows.
    void GotoFirstGame();
    /// The helicopter demo scene.
    void GoToSecondGame();
    /// A story mini-game, by its `RescueLittleGame` row.
    void GoToLittleGame(int gameId);

private:
    void OnLoadComplete() override;
};

}  // namespace wk
