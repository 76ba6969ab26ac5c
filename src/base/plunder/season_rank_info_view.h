#pragma once

#include "base/plunder/rank_icon.h"
#include "core/item/prop_data.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

class SeasonPlayerData;
class SeasonRankInfoItemData;

/// One rank of the season ladder: badge, name, score range and rewards. Also the row of the player's own rank.
class SeasonRankInfoItem : public ListItem {
public:
    void SetItemData(SeasonRankInfoItemData* rank);
    /// The own rank, with the own score in place of the range; nothing without an own record.
    void SetItemForMine(const SeasonPlayerData* mine);
    void UpdateRewards();

private:
    // Its Init: the members below bind to the row's children when it loads, the badge (`RankIcon::Init`) on
    // "rankIcon" and the reward list with "PropItem" cells.
    Child<RankIcon> rankIconView{this, "rankIcon"};
    CellList<PropItem> rewardList{this, "rewardContent/rewardList"};
    SeasonRankInfoItemData* itemData = nullptr;
};

/// The whole season ladder, top rank first, over the row of the player's own rank.
class SeasonRankInfoView : public UIWindowBase {
    void OnLoadComplete() override;

    CellList<SeasonRankInfoItem> list{this, "content/list"};
    Child<SeasonRankInfoItem> mineItem{this, "content/mineRankInfoItem"};
};

}  // namespace wk
