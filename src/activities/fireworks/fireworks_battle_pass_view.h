#pragma once

#include "commerce/pass/track_pass_view.h"

namespace wk {

class FireworksBattlePassData;

/// The fireworks pass: a level a login day, a free track and two bought ones, over the activity's pass group, with
/// the days logged in so far beside its description.
class FireworksBattlePassView : public TrackPassView {
    int PassType() const override { return 0; }
    int ActivityGroup() const override;
    void OnShow() override;
    void OnDestroy() override;
    bool HasPassData() const override { return passData != nullptr; }
    PassProgress Progress(const SinglePassData* pass) const override;
    void ShowCurrencies() override;
    void OnAllClaimed() override;
    void RefreshOwn() override;
    void BattlePassInfoChangeCallback() override;

    FireworksBattlePassData* passData = nullptr;
};

}  // namespace wk
