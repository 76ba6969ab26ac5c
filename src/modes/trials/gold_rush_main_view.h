#pragma once

#include <vector>

#include "modes/trials/trail_play_mgr.h"
#include "ui/framework/ui_base.h"

namespace wk {

class PropItem;

/// Every level of one trial as a list: title, recommended power, stars, start, sweep and the rewards to earn.
class GoldRushMainView : public UIWindowBase {
public:
    class LevelItem;
    class PreviewPropItem;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    void RefreshCoin();
    void OnStart(int level) const;
    void OnSweep(int level) const;
    void RefreshRewardPreview(int level);

    TrailPlayMgrCore& Manager() const;
    int TicketItem() const;

    std::vector<Ref<LevelItem>> levelItems;
    std::vector<Ref<PreviewPropItem>> rewardPropItems;
    md::InstanceType gameType = md::InstanceTypeCoin;
};

}  // namespace wk
