#pragma once

#include "lobby/battle_tab/main_battle_model_select_view.h"

namespace wk {

/// The backpack mode's card in the selector: the level, the place on its board and the run's time left.
class BackpackEntry : public MainModelSelectItem {
public:
    void OnHostShow() override;

private:
    void OnInit() override;
    void RefreshBackpackSynUI();
    /// Counts down to the end of the mode's run.
    void RefreshBackpackEndTime(int64_t endTime);
};

}  // namespace wk
