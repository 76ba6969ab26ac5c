#pragma once

#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Today's guild boss: its picture and name, the challenge countdown, the guild's buff, today's damage and rewards,
/// and the challenge, sweep and enhancement.
class GuildBossView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    Task<> RefreshPanel(bool isNeedReq);
    /// A countdown to `endTime` that writes `format` with the time left into the label once a second.
    void RefreshCountdown(int& timerId, int64_t endTime, std::string label, std::string format);
    Task<> OnClickIntensifyBtnAsync();
    void OnClickChallengeBtn();
    void OnClickSweepBtn();
    Task<> Sweep();

    int buffEndTimerId = 0;
    int challengeTimerId = 0;
    CellList<> rewardList{this, "content/bottom/rewardContent/rewardList"};
};

}  // namespace wk
