#include "battle/battle_events.h"
#include "battle/battle_screen.h"
#include "battle/view/current_battle.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

using Launcher = LobbyBattleLevelManager;

void WaitForBattle(Driver& driver) {
    driver.WaitUntil("the battle", [] { return BattleMain::isInit && BattleMain::battleResLoadComplete; });
}

/// Plays on, taking the first card of every choice.
void Play(Driver& driver, float seconds) {
    const float end = BattleRound::curRoundTime() + seconds;
    while (BattleRound::curRoundTime() < end && !BattleRound::isOver) {
        if (BattleRound::IsPause()) driver.Tap(BattleScreen::IsShowingSkillOptions() ? "OptionalItem" : "BtnClose");
        driver.Step();
    }
}

void Fight(Driver& driver) {
    Launcher::StartBattleLevel(3);
    WaitForBattle(driver);
    Play(driver, 45);
}

void Choose(Driver& driver) {
    Fight(driver);
    driver.WaitFor(PanelModel::BattleSkillOptionsPanel, 60);
}

auto End(bool isWin) {
    return [isWin](Driver& driver) {
        Fight(driver);
        BattleRound::OverGame(isWin, false);
    };
}

auto Tapping(const char* button) {
    return [button](Driver& driver) {
        Fight(driver);
        driver.Tap(button);
    };
}

const GalleryEntries kEntries{
    {.view = WindowModel::UIBattleMainView, .show = Fight, .settle = 0},
    {.view = PanelModel::BattleMsgPanel, .show = Fight, .settle = 0},
    {.view = PanelModel::BattleTitlePanel, .show = Tapping("BtnStat"), .settle = 0},
    {.view = PanelModel::BattleCastSkillPanel, .show = Fight, .settle = 0},
    {.view = PanelModel::BattleMenuPanel, .show = Tapping("BtnInfo")},
    {.view = PanelModel::BattleSkillOptionsPanel, .show = Choose},
    {.view = PanelModel::BattleSummaryPanel, .show = End(true), .settle = 1.2f},
    {.view = PanelModel::BattleSummaryPanel, .show = End(false), .variant = "Lost"},
};

}  // namespace
}  // namespace wk::drive
