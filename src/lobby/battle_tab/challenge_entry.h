#pragma once

#include "lobby/battle_tab/main_battle_model_select_view.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {

/// The challenge tower's card in the mode selector: the floor reached, the runs left, and starting or buying one.
class ChallengeEntry : public MainModelSelectItem {
public:
    void OnHostShow() override;
    void Refresh() override { RefreshChallengeUI(); }
    void RefreshChallengeUI();

private:
    void OnInit() override;
    /// Counts down to the refresh of the runs.
    void RefreshChallengeRecoverTime(int64_t refreshTime);
    /// The countdown's text at each tick.
    static std::string SetChallengeRecoverTimeText(int64_t secondsLeft);
    void OnBtnChallengeStartClick();
    Task<> BuyAndStart(Cost price);
};

}  // namespace wk
