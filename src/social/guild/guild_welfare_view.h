#pragma once

#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Today's welfare pack of the guild: its goods, the price the members have bargained it down to, and the bargains.
class GuildWelfareView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> RefreshPanel();
    void RefreshPrice();
    Task<> OnClickBargain();
    Task<> OnClickBuy();

    CellList<> recordList{this, "content/records/recordList"};
    CellList<> rewardList{this, "content/pack/rewardContent"};
};

}  // namespace wk
