#include "battle/view/menu/battle_hand_book_panel.h"

#include "battle/view/current_battle.h"
#include "battle/view/level_monsters.h"
#include "config/tables/monster.h"

namespace wk {

void BattleHandBookPanel::OnLoadComplete() {
    BindClick("btnMask", [this] { HideSelf(); });
}

void BattleHandBookPanel::OnShow() {
    // RefreshAll. The monsterIds are read again on every show: a list kept from a challenge's first floor would
    // describe monsters of another floor.
    std::vector<int> monsterIds = LevelMonsterIds();
    // An id without a monster row would show a row of the template's placeholder.
    std::erase_if(monsterIds, [](int id) { return !Configs::Monster().Contains(id); });
    nowItems.Show(monsterIds, [](BattleHandBookPanelItem& row, int id) { row.SetData(id); });
    // Paused once the rows are drawn: a show that fails leaves the panel to its mask, whose hide resumes nothing.
    if (_isCanPauseGame && CurrentBattle::CanPause() && !BattleMain::IsMultiMapMode()) BattleRound::PauseGame();
}

void BattleHandBookPanel::BattleHandBookPanelItem::SetData(int monsterId) {
    const Configs::MonsterItem& monster = Configs::Monster().At(monsterId);
    item->showDesc = false;
    item->SetData(monsterId, true);
    // The row's desc.
    SetText("textDesc", MonsterItem::GetMonsterName(monster) + ":" + monster.Desc);
}

void BattleHandBookPanel::OnHide() {
    if (_isCanPauseGame) BattleRound::ResumeIfPaused();
}

}  // namespace wk
