#pragma once

#include "battle/view/widgets/shown.h"
#include "battle/view/widgets/star_row.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The stars that a trial would earn if it ended now, and the measure that decides them.
class BattleStarProgressPanel : public UIPanel {
public:
    /// The current mode's group, refreshed.
    void RefreshAll();
    void RefreshHpRate();
    void RefreshKillCount();

private:
    void OnShow() override { RefreshAll(); }
    void OnUpdate() override;
    void RefreshStars(int star);

    Child<StarRow> _starGroupTrans{this, "Win/StarGroup"};
    Shown<double> lastShowHpRate;
    Shown<int> lastShowKillCount, lastShowStar;
};

}  // namespace wk
