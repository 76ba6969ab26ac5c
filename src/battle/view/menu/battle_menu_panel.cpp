#include "battle/view/menu/battle_menu_panel.h"

#include "battle/round/bag_round.h"
#include "battle/round/boss_round.h"
#include "battle/view/current_battle.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {
namespace {

const Vec2 kRewardsPos{0, -330};
const Vec2 kRewardsSize{800, 350};

}  // namespace

void BattleMenuPanel::OnLoadComplete() {
    BindClick(_btnContinue, [this] { HideSelf(); });
    BindClick(_btnQuit, &BattleMenuPanel::Quit);
    SetActive(_titleObj, !CurrentBattle::IsMode(BattleMode::TeamElite));
}

void BattleMenuPanel::OnShow() {
    using enum BattleMode;
    const RewardList& rewards = LobbyBattleLevelManager::curBattleLvRewards;
    if (!rewards.empty()) OpenPanel(PanelModel::CommonRewardPanel, {rewards, kRewardsPos, kRewardsSize, 0, false});
    // The mode's set-up stands here rather than at load: it is the same at every show, as the mode is the battle's.
    const bool earnsOnTheWay = CurrentBattle::IsMode(None, Normal, Challenge, Elite, TeamElite, ArenaNew);
    SetActive(_textDescTitle, earnsOnTheWay);

    // A boss battle's description title, "对BOSS造成伤害", heads the boss's damage in a group of its own (BossDamage)
    // where the rewards' heading would stand.
    const auto* bossRound = BattleRound::Round<BossRound>();
    SetActive("ContentGroup/BossDamage", bossRound != nullptr);
    if (bossRound) SetText(_textDesc, bossRound->bossTakesDamage);
    damage_->Refresh();
    // Paused once drawn: a show that fails leaves the menu to its button, whose hide resumes nothing.
    if (CurrentBattle::CanPause()) BattleRound::PauseGame();
}

void BattleMenuPanel::OnHide() {
    // An arena duel plays on under its menu and may end there: the pause that its end set holds its results, so a
    // battle that is over is never resumed. Between the backpack's waves the pause is the grid's.
    if (BattleRound::isOver) return;
    const auto* bag = BattleRound::bagRound();
    if (!bag || bag->inPlay) BattleRound::ResumeIfPaused();
}

void BattleMenuPanel::Quit() {
    CloseSelf();
    // Where the menu does not pause, the battle may have ended behind it.
    if (!BattleRound::isOver) BattleRound::OverGame(false, true);
}

}  // namespace wk
