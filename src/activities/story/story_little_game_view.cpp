/*
 * Hosts the story mini-games in two windows, one for a single game and one for a run of several.
 * Both turn the row's game type into a panel with StoryGamePanelOf and hand that panel their
 * OnGameFinish as a delegate, through which the result comes back. The windows hold no game rules
 * and react only to a win.
 */
#include "activities/story/story_little_game_view.h"

#include "battle/query/battle_helper.h"
#include "config/tables/rescue_little_game.h"
#include "core/log/log.h"
#include "ui/view_helper.h"

namespace wk {

PanelModel StoryGamePanelOf(int gameType) {
    if (gameType == 1) return PanelModel::StoryClickHelpGamePanel;
    if (gameType == 2) return PanelModel::OuterDragLittleGamePanel;
    return PanelModel::None;
}

void StoryLittleGameView::OnInit(const Args& args) {
    if (const int* id = args.Find<int>(0)) {
        gameId = *id;
    } else {
        Log::LogError("The story mini-game window was opened without a game id");
    }
}

void StoryLittleGameView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("btnReturn", [this] { CloseSelf(); });
    BindClick("rectPopTip/btnSure", [this] { CloseSelf(); });
}

void StoryLittleGameView::OnShow() {
    SetActive("rectPopTip", false);
    OpenGame();
}

Task<> StoryLittleGameView::OpenGame() {
    cfg = &Configs::RescueLittleGame().At(gameId);
    if (const PanelModel panel = StoryGamePanelOf(cfg->GameType); panel != PanelModel::None) {
        // The panel must be there before the two nodes below are moved last among their siblings;
        // a panel added after them would be drawn over them.
        co_await OpenPanel(panel, {gameId, Delegate<bool>{this, &StoryLittleGameView::OnGameFinish}});
    }
    // Drawn above the game.
    Get("rectPopTip")->SetAsLastSibling();
    Get("btnReturn")->SetAsLastSibling();
}

void StoryLittleGameView::OnGameFinish(bool success) {
    // A drag game of the run of three reports here too, even when this window found no row and opened no game.
    if (!success || !cfg) return;
    SetActive("rectPopTip", true);
    // Its textTitle ("rectPopTip/title/textTitle") keeps the template's text.
    SetText("rectPopTip/textMsg", cfg->Name + "成功!");
}

void StoryLittleGameView2::OnLoadComplete() {
    BindClick("nextBtn", [this] { OnNextBtn(); });
}

void StoryLittleGameView2::OnNextBtn() {
    // nextIndex is the game to start now and moves on only with a win. OnShow makes the first
    // call, so with the list 2, 3, 1 index 0 opens game 2 without a tap, index 2 opens game 1, and
    // at index 3 the window closes.
    if (nextIndex >= std::ssize(gameIDList)) return OnCloseView();
    if (panelModel != PanelModel::None) ClosePanel(panelModel);
    EnterLittleGame(gameIDList[nextIndex]);
}

void StoryLittleGameView2::EnterLittleGame(int id) {
    const auto* row = Configs::RescueLittleGame().Find(id);
    if (!row) return;
    SetActive("nextBtn", false);
    const PanelModel panel = StoryGamePanelOf(row->GameType);
    if (panel == PanelModel::None) return;
    panelModel = panel;
    // The last argument makes the panel's title show the game's description instead of its name.
    OpenPanel(panel, {id, Delegate<bool>{this, &StoryLittleGameView2::OnGameFinish}, true}, Get("playGameContent"));
}

void StoryLittleGameView2::OnGameFinish(bool success) {
    if (!success) return;
    SetActive("nextBtn", true);
    ViewHelper::showTipView("成功通关", 1);
    ++nextIndex;
}

void StoryLittleGameView2::OnCloseView() {
    BattleHelper::EnterPvpTestScene(false);
    CloseSelf();
}

}  // namespace wk
