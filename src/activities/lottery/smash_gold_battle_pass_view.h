#pragma once

#include "commerce/pass/track_pass_view.h"

namespace wk {

/// The pass's level row and its reward cell are the shared track pass's, with their Init, SetItemData, RefreshLevel
/// and OnDestroy. As they serve every track pass, their SetItemData takes the pass, its tracks and what follows a
/// claim with the level or reward; the row index is the cell's own, and neither keeps its level or reward (`data`):
/// the store holds them and the window fills the row again from it.
using SmashGoldBattlePassItem = ArenaBattlePassItem;
using SmashGoldBattleRewardItem = ArenaBattleRewardItem;

/// The golden eggs' pass: a level a login day, a free track and two bought ones, over the activity's pass group.
class SmashGoldBattlePassView : public TrackPassView {
    int PassType() const override { return 0; }
    int ActivityGroup() const override;
    /// Nothing is drawn until the activity is known: without it there is no group to draw.
    bool HasPassData() const override;
    /// A claim redraws the rows where the player scrolled them.
    bool KeepsListPlace() const override { return true; }
    /// The pass runs as long as its activity, so it shows no period of its own.
    bool ShowsResetTime() const override { return false; }
    void OnShow() override;
    /// Opened over the eggs' window, whose title bar shows the activity's currencies: closing the pass leaves them
    /// there, and the eggs' window gives the bar back to the battle tab when it closes.
    void OnDestroy() override {}
    void ShowCurrencies() override;
    void OnAllClaimed() override;
    /// The activity's pass dot is the manager's, so a claim answered after the window closed still puts it right.
    PassClaimed RowClaimed() override;
    PassProgress Progress(const SinglePassData* pass) const override;
    void BattlePassInfoChangeCallback() override;
    Task<> RefetchThenRedraw();
};

}  // namespace wk
