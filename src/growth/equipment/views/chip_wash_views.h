#pragma once

#include <string>
#include <vector>

#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "growth/equipment/views/chip_detail_view.h"
#include "net/session/socket_manager.h"
#include "proto/stash/ctl_stash.pb.h"

namespace wk {

/// Recasts a chip of a high quality into another of its type's list, for wash stones by quality, and shows each
/// result in place so that it can be washed again. Argument: the chip.
class ChipWashAttributeView : public ChipCard {
public:
    void RefreshUI();
    void StashItemLockStatusChange();
    /// False for a chip without a row, which ends the refresh there and leaves the card as it was.
    bool RefreshData();
    void RefreshSelectUI();
    void RefreshCost();
    void RefreshLock();
    void OnBtnWashClick();
    void OnBtnInfoClick();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void OnWashed(const ReplyOf<md::CMD_PURIFY_ITEM>& reply);
    // No OnDestroy: the cost widget and the item cell are widgets of the card and end with it.

    /// The shown chip's row.
    const Configs::ChipConfigItem* selectCfg = nullptr;
    /// The row of the chip's type, whose quality prices the wash.
    const Configs::ChipTypeItem* selectTypeCfg = nullptr;
};

/// What a chip type may turn into when washed. Argument: the chip type.
class ChipWashTipView : public UIWindowBase {
public:
    void RefreshListView();
    void ListViewUpdateFunc(int index, ListItem& row) const;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    // No OnDestroy: the list's rows are nodes of the window and are cleared with it.

    CellList<> list_{this, "win/list"};
    int chipType = 1;
    std::vector<std::string> attrisList;
};

}  // namespace wk
