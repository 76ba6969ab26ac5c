#pragma once

#include <vector>

#include "modes/trials/trail_play_mgr.h"
#include "ui/framework/ui_base.h"

namespace wk {

class PropItem;
enum class VideoAdResult;

/// The trial manager of an instance type: gold rush, hero or weapon trial; null for any other.
TrailPlayMgrIF* TrialManagerOf(md::InstanceType type);

/// One level of a trial at a time: challenge it, sweep it, or watch an advert when short of tickets. The player
/// steps between the next level to challenge and the highest one passed.
class GoldRushLevelPreView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void RefreshPanel();
    void RefreshRewards(bool isFirst);
    void RefreshButtons(bool isFirst);
    /// The level that the sweep button sweeps: the one before when the level shown is the next to challenge.
    int SweptLevel(bool isFirst) const;
    void Step(int step);
    void OnChallenge();
    void OnSweep();
    void OnAdvert();
    void OnVideoEnd(VideoAdResult result);

    md::InstanceType gameType = md::InstanceTypeCoin;
    int curSelectLevel = 1;
    std::vector<Ref<PropItem>> itemViewList;
    TrailPlayMgrIF* mMgr = nullptr;
};

}  // namespace wk
