#pragma once

#include <vector>

#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct RescueLittleGameItem;
}  // namespace wk::Configs

namespace wk {

/// Plays one story mini-game, by its id, and says so when it is won.
class StoryLittleGameView : public UIWindowBase {
public:
    void OnGameFinish(bool success);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> OpenGame();

    int gameId = 0;
    /// The game's row, looked up on show.
    const Configs::RescueLittleGameItem* cfg = nullptr;
};

/// Plays three story mini-games in a row, each started with "next", and then flies the helicopter demo.
class StoryLittleGameView2 : public UIWindowBase {
public:
    void OnGameFinish(bool success);

private:
    void OnLoadComplete() override;
    void OnShow() override { OnNextBtn(); }
    void OnNextBtn();
    void EnterLittleGame(int id);
    void OnCloseView();

    const std::vector<int> gameIDList{2, 3, 1};
    int nextIndex = 0;
    PanelModel panelModel = PanelModel::None;
};

/// The panel of a game type: 1 the click-to-help game, 2 a drag game; none for another.
PanelModel StoryGamePanelOf(int gameType);

}  // namespace wk
