#pragma once

#include <string>
#include <vector>

#include "commerce/pass/track_pass_view.h"
#include "modes/ruins/ruins_data.h"

namespace wk {

/// A level of a ruins pass is the shared pass row, drawn from the template's "RuinsBattlePassItem".
using RuinsBattlePassItem = ArenaBattlePassItem;

/// One ruins pass as a tab.
class RuinsBattlePassTab : public ListItem {
public:
    void SetItemData(const RuinsBattlePassTabData& tab, bool selected);

private:
    /// The dot shows while the tab's pass holds a reward to claim.
    void UpdateRedDotInfo();

    RuinsBattlePassTabData itemData;
};

/// The ruins' passes, one tab for each that the server has sent.
class RuinsBattlePassView : public TrackPassView {
    int PassType() const override { return selectedType_; }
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
    std::vector<RuinsBattlePassTabData> tabs_;
    int selectedType_ = 0;
    int timerId = 0;
    CellList<RuinsBattlePassTab> tabList{this, "Win/tabList"};
};

}  // namespace wk
