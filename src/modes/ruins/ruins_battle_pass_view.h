#pragma once

#include <string>
#include <vector>

#include "commerce/pass/track_pass_view.h"
#include "modes/ruins/ruins_data.h"

namespace wk {

/// A level of a ruins pass is the shared pass row, drawn from the template's "RuinsBattlePassItem": its pass
/// (pass_type), reward cells (ItemView1, ItemView2, ItemView3) and label (RefreshLevel) are the shared row's.
using RuinsBattlePassItem = ArenaBattlePassItem;

/// One ruins pass as a tab. The window binds its tap with the tab's pass each time it fills it (mClickHandler,
/// SetClickCallBack, OnButtonClicked), and its mark with it (SetSelect).
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class RuinsBattlePassTab : public ListItem {
public:
    void SetItemData(const RuinsBattlePassTabData& tab, bool selected);
    /// The dot shows while the tab's pass holds a reward to claim.
    void UpdateRedDotInfo();

private:
    RuinsBattlePassTabData itemData;
};

/// The ruins' passes, one tab for each that the server has sent. The base draws the paid tracks (gearData1, gearData2)
/// with their prices (costLv1, costLv2), the progress (GetPassProgressPercent) and the reset countdown (m_RefreshTime).
class RuinsBattlePassView : public TrackPassView {
    int PassType() const override { return curSelectType; }
    /// The first pass with data, until the player picks another.
    void SelectFirstTab();
    void OnShow() override;
    void OnDestroy() override;
    bool HasPassData() const override { return ruinsBattlePassData; }
    void ShowCurrencies() override;
    void OnAllClaimed() override;
    void RefreshOwn() override;
    /// A level is named by the unlock number of its first reward.
    std::string LevelLabel(const PassLevelData& level) const override { return std::to_string(level.GetShowLevel()); }
    void WaitForReset();

    /// The ruins manager's view of its passes, taken on show and let go on destroy.
    const RuinsBattlePassData* ruinsBattlePassData = nullptr;
    std::vector<RuinsBattlePassTabData> tabListData;
    int curSelectType = 0;
    int timerId = 0;
    /// Given its tabs with each redraw (`RefreshOwn`), not one blank cell at load: until the first reply it shows none.
    CellList<RuinsBattlePassTab> tabList{this, "Win/tabList"};
};

}  // namespace wk
