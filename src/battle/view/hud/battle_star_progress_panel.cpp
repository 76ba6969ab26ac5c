/*
 * Shows a trial's measure, boss HP rate or kill count, and lights the stars it earns. Showing the
 * panel picks the groups by battle mode; from then on each frame polls the round, and a text or
 * the star row is written only when its value differs from the last shown.
 */
#include "battle/view/hud/battle_star_progress_panel.h"

#include "battle/round/trial_round.h"
#include "battle/view/current_battle.h"
#include "core/format.h"

namespace wk {

void BattleStarProgressPanel::RefreshAll() {
    SetActive("Win/rectHeroTrial", CurrentBattle::IsMode(BattleMode::HeroTrial));
    SetActive("Win/rectWeaponTrial", CurrentBattle::IsMode(BattleMode::WeaponTrial));
    SetActive(_starGroupTrans, !CurrentBattle::IsMode(BattleMode::Ruins));
    RefreshKillCount();
    RefreshHpRate();
}

void BattleStarProgressPanel::OnUpdate() {
    // Until the battle is set up, and once it is torn down, its trial round says nothing worth showing.
    if (!BattleMain::isInit) return;
    RefreshHpRate();
    RefreshKillCount();
}

void BattleStarProgressPanel::RefreshStars(int star) {
    if (lastShowStar.Update(star)) _starGroupTrans->Light(star);
}

void BattleStarProgressPanel::RefreshHpRate() {
    if (const auto* trial = BattleRound::heroTrialRound(); trial && lastShowHpRate.Update(trial->BossHpRate())) {
        // The rate is already in percent and isn't scaled here: 37.5 reads 37.5%.
        SetText("Win/rectHeroTrial/textNowHpRate", ToText(trial->BossHpRate(), "0.#") + "%");
    }
    // Kept outside the rate's check, so stars can change while the rate stands still.
    if (const auto* trial = BattleRound::heroTrialRound()) RefreshStars(trial->GetNowStar());
}

void BattleStarProgressPanel::RefreshKillCount() {
    // A null round leaves text and stars as they were.
    if (const auto* trial = BattleRound::weaponTrialRound();
        trial && lastShowKillCount.Update(trial->GetNowKillCount())) {
        SetText("Win/rectWeaponTrial/textNowKillCount", trial->GetNowKillCount());
    }
    if (const auto* trial = BattleRound::weaponTrialRound()) RefreshStars(trial->GetNowStar());
}

}  // namespace wk
