#pragma once

#include "commerce/pass/track_pass_view.h"

namespace wk {

/// The collection trial's pass: a level a collection trial fought, a free track and two bought ones.
class CollectBattlePassView : public TrackPassView {
    int PassType() const override;
    void ShowCurrencies() override;
    void OnAllClaimed() override;
};

}  // namespace wk
