#pragma once

#include "commerce/pass/track_pass_view.h"

namespace wk {

/// The pass's level row and its reward cell are the shared track pass's, with their Init, SetItemData, RefreshLevel
/// and OnDestroy.
using SmashGoldBattlePassItem = ArenaBattlePassItem;
using SmashGoldBattleRewardItem = ArenaBattleRewardItem;

/// The golden eggs' pass: a level a login day, a free track and two bought ones, over the activity's pass group.
class SmashGoldBattlePassView : public TrackPassView {
    int PassType() const override { return 0; }
    int ActivityGroup() const override;
    void OnShow() override;
    void ShowCurrencies() override;
    void OnAllClaimed() override;
    PassProgress Progress(const SinglePassData* pass) const override;
    void BattlePassInfoChangeCallback() override;
    Task<> RefreshThenCount();
};

}  // namespace wk
