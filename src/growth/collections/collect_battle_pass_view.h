#pragma once

#include "commerce/pass/track_pass_view.h"

namespace wk {

class CollectBattlePassData;

/// The collection trial's pass: a level a collection trial fought, a free track and two bought ones. Its level rows,
/// the `CollectBattlePassItem`, are the passes' shared `ArenaBattlePassItem`. The base's `RefreshGear(track)` and
/// `gearData[]` stand for RefreshGearLv1/RefreshGearLv2 and gearData1/gearData2, its cost widgets for costLv1/costLv2,
/// a row's three reward cells for ItemView1 to ItemView3 (its RefreshRewardList), and `FitBelowSafeArea` for
/// HandleAdapterSafeAreaTop.
class CollectBattlePassView : public TrackPassView {
    void OnPassFetched() override;
    void OnDestroy() override;
    int PassType() const override;
    bool HasPassData() const override { return collectBattlePassData != nullptr; }
    bool KeepsListPlace() const override { return true; }
    PassProgress Progress(const SinglePassData* pass) const override;
    void ShowCurrencies() override;
    void OnAllClaimed() override;

    const CollectBattlePassData* collectBattlePassData = nullptr;
};

}  // namespace wk
