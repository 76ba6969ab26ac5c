#pragma once

#include "base/plunder/rank_icon.h"
#include "lobby/guide/guide_ids.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The entry screen of plunder: the season standing, what the own command centre lets a raid take, the search for an
/// enemy, and the ways to the records, the line-up, the loadout and the season's ranks.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class PlunderMainView : public UIWindowBase {
public:
    void UpdateView();
    void RegistGuideNode();
    void UpdateSeasonInfo();
    void UpdateDeployInfo();
    void UpdateSearchBtn();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> ShowAsync();
    void StartTimerID();
    void ClearTimerID();
    void OnSecondTimer();
    Task<> OnClickSearchBtn();
    void OnClickReviseDefendBtn();
    void OnGuideStateChange(EGuideID step);

    /// Bound with the template; the badge draws nothing until the first season refresh.
    Child<RankIcon> rankIconView{this, "content/bottom/rankInfoContent/RankIcon"};
    int secondTimerId = -1;
};

}  // namespace wk
