#pragma once

#include "social/guild/guild_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One good of the welfare pack, with its name and count. Its item widget is made through the cell and ends with it.
class GuildWelfareRewardItem : public ListItem {
public:
    void SetItemData(const PropData& reward);
};

/// One member's bargain: who, and how much it took off, beside the price item's icon.
class GuildRecordListItem : public ListItem {
public:
    /// Given the price item's icon at each fill (its `currencyProp`), and no index: the record says all the row shows.
    void SetItemData(const GuildBargainPtr& record, const std::string& currencyPropIcon);
};

/// Today's welfare pack of the guild: its goods, the price the members have bargained it down to, and the bargains.
/// Its OnDestroy is the base's: the listeners and the reward cells end with the window, which holds no record.
class GuildWelfareView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;

    /// Greys the bargain and the purchase until the next redraw.
    void OfferNothing();
    Task<> RefreshPanel();
    void RefreshPrice();
    Task<> OnClickBargain();
    Task<> OnClickBuy();

    CellList<GuildRecordListItem> recordList{this, "content/records/recordList"};
    CellList<GuildWelfareRewardItem> rewardListView{this, "content/pack/rewardContent"};
};

}  // namespace wk
