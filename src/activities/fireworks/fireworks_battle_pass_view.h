#pragma once

#include "commerce/pass/track_pass_view.h"
#include "lobby/player/func_type.h"

namespace wk {

class FireworksBattlePassData;

/// The fireworks pass: a level a login day, a free track and two bought ones, over the activity's pass group, with
/// the days logged in so far beside its description.
class FireworksBattlePassView : public TrackPassView {
    static constexpr EFuncType funcType = EFuncType::Fireworks;

    int PassType() const override { return 0; }
    int ActivityGroup() const override { return battlePassGroupId; }
    /// An activity pass even while the activity names no group yet.
    bool ListensToActivityStore() const override { return true; }
    /// The activity's pass group, as it stands when the window opens and then each time it is shown.
    static int ReadGroupId();
    void OnInit(const Args& args) override;
    void OnShow() override;
    /// The pass data is taken once the opening fetch has answered.
    void OnPassFetched() override;
    /// A redraw leaves the levels where the player scrolled them.
    bool KeepsListPlace() const override { return true; }
    void OnDestroy() override;
    bool HasPassData() const override { return passData != nullptr; }
    PassProgress Progress(const SinglePassData* pass) const override;
    void ShowCurrencies() override;
    void OnAllClaimed() override;
    void RefreshOwn() override;
    void BattlePassInfoChangeCallback() override;

    FireworksBattlePassData* passData = nullptr;
    int battlePassGroupId = 0;
};

}  // namespace wk
