#include "lobby/shell/mini_game_battle_model_select_view.h"

#include "battle/query/battle_helper.h"
#include "config/tables/rescue.h"
#include "lobby/shell/lobby_navigation.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// The `GoTo` row of the tile puzzle.
constexpr int kTileMergeJump = 6;

}  // namespace

// Nothing chooses another place (curSelectIndex stays 0) among the story's rescues, so no map of their places
// (roleIdDic, roleIndexDic) is kept.
void MiniGameBattleModelSelectView::GotoFirstGame() {
    const auto* rescue = Configs::Rescue().FindIf([](const auto& row) { return row.ShowInStory == 1; });
    if (rescue && rescue->LittleGameId > 0) GoToLittleGame(rescue->LittleGameId);
}

void MiniGameBattleModelSelectView::GoToSecondGame() { BattleHelper::EnterPvpTestScene(false); }

void MiniGameBattleModelSelectView::GoToLittleGame(int gameId) {
    OpenFeatureWindow(WindowModel::StoryLittleGameView, {gameId});
}

void MiniGameBattleModelSelectView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    const std::string list = "mScrollView/Viewport/Content/";
    BindClick(list + "ItemChallenge/btnChallengeFirstStart", &MiniGameBattleModelSelectView::GotoFirstGame);
    BindClick(list + "ItemPreview/btnChallengeSecondStart", &MiniGameBattleModelSelectView::GoToSecondGame);
    BindClick(list + "ItemLG2/btnStartLG2", [this] { GoToLittleGame(2); });
    BindClick(list + "ItemLG3/btnStartLG3", [this] { GoToLittleGame(3); });
    // The tile puzzle's only way in from the lobby: it opens through its jump row, which no other screen presses.
    BindClick(list + "ItemTTFE/btnStartTTFE", [] { ViewHelper::jumpTo(kTileMergeJump); });
    BindClick("Bot/btnClose", &MiniGameBattleModelSelectView::CloseSelf);
}

}  // namespace wk
