#include "activities/lottery/smash_gold_battle_pass_view.h"

#include "activities/lottery/smash_gold_eggs_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"

namespace wk {
namespace {

SmashGoldEggsManager& Eggs() { return SmashGoldEggsManager::Instance(); }

}  // namespace

// The tip above the tracks shows the activity pass type's description: an activity pass has no normal pass row, whose
// description would leave the tip empty.
// Before the activity is known this is 0, so a window loaded then hears the normal passes' refresh, not the activity's:
// it has no pass to draw until it is opened again.
int SmashGoldBattlePassView::ActivityGroup() const {
    const auto& info = Eggs().ActivityInfo();
    return info ? info->BattlePassGroupId() : 0;
}

bool SmashGoldBattlePassView::HasPassData() const { return Eggs().ActivityInfo() != nullptr; }

void SmashGoldBattlePassView::OnShow() {
    // Until the activity is known there is no pass to ask for, and the list stays empty. The activity's record
    // (`actInfo`) is the manager's, looked up at each use.
    if (HasPassData()) TrackPassView::OnShow();
}

void SmashGoldBattlePassView::ShowCurrencies() {
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::SmashingGoldenEggs);
}

void SmashGoldBattlePassView::OnAllClaimed() { Eggs().UpdateBattlePassRedPoint(); }

PassClaimed SmashGoldBattlePassView::RowClaimed() {
    return [] { Eggs().UpdateBattlePassRedPoint(); };
}

/// A claim or unlock elsewhere: the group is fetched again, then the activity's pass dot, then the rows.
void SmashGoldBattlePassView::BattlePassInfoChangeCallback() {
    if (!IsDestroy()) RefetchThenRedraw();
}

Task<> SmashGoldBattlePassView::RefetchThenRedraw() {
    // The manager fetches and sets the dot, so that the dot is put right also when the window closes meanwhile.
    co_await Eggs().UpdateSmashGoleEggsBattlePassRedPoint();
    RefreshPanel(false);
}

// The manager's pass data (`passData`) is read here at each redraw rather than kept: it outlives the window.
PassProgress SmashGoldBattlePassView::Progress(const SinglePassData* /*pass*/) const {
    return Eggs().PassData().Progress();
}

}  // namespace wk
