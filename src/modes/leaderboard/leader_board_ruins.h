#pragma once

#include "modes/leaderboard/leader_board_base_panel.h"

namespace wk {

/// The ruins trial's board (15): its own title and rules, and a countdown to the board's next settlement.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class RuinsRankPanel : public LeaderBoardBasePanel {
public:
    void Init(LeaderBoardPanelBaseData& data) override;
    void RefreshEndTime(int64_t time);
    void onBtnInfo();

private:
    void onShow() override { RefreshEndTime(endTime); }
    void updateRankView(md::LB_TYPE type) override;

    int64_t endTime = 0;
    int m_timerId = 0;
};

}  // namespace wk
