#pragma once

#include "core/port.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The player's world-boss standing: the rank held, the rank that the day's end gives, and the season's end.
struct WorldBossStanding {
    int rankId = 0;
    int preRankLv = 0;
    int64_t endTime = 0;
};

namespace ports {
/// The world boss binds this.
inline Port<WorldBossStanding()> WorldBoss;
}  // namespace ports

/// The world boss's board, with the player's hunter rank, the day's forecast and the season's countdown.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class LeaderBoardWorldBossPanel : public LeaderBoardBasePanel {
public:
    void Init(LeaderBoardPanelBaseData& data) override;

private:
    void onShow() override;
    /// The badge shows once its load has ended, found or not.
    Task<> ShowRankIcon(std::string path);
    void StartCountdown(int64_t endTime);

    int m_timerId = 0;
};

/// The world boss's board on its own. Its page (the `panel`) is the `leaderBoardWorldBossPanel` below; the board's
/// data (`panelData`) is the leaderboard manager's, asked for where it is used rather than held twice.
class LeaderBoardWorldBossView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    Child<LeaderBoardWorldBossPanel> leaderBoardWorldBossPanel{this, "panelContent/LeaderBoardWorldBossPanel"};
};

}  // namespace wk
