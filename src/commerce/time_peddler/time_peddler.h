#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/framework/sys_activity_item_info.h"
#include "commerce/shop/goods_cell.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "lobby/timed_events/event_window.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// A goods of the time peddler; placeholders fill the last row of its grid.
class TimePeddlerGoodsData : public ShopGoodsBaseData {
public:
    /// "限购:1/3"; empty for goods without a limit.
    std::string GetLimiteStr() const;

    bool IsVirtualData = false;
};

using TimePeddlerGoodsPtr = std::shared_ptr<TimePeddlerGoodsData>;

/// Whether the time peddler is in the lobby, and until when; its goods are a typed shop of `ShopManager`.
class TimePeddlerManager : public Singleton<TimePeddlerManager> {
public:
    void Init();
    /// Asks the server, and shows or hides the lobby icon with its countdown. True while the peddler is present.
    Task<bool> OnSendGetTimePeddlerData();
    const SysActivityPtr& GetTimePeddlerData() const { return m_timePeddlerData; }
    /// Null without an activity; else the goods, filled up to a multiple of three with placeholders.
    std::optional<std::vector<TimePeddlerGoodsPtr>> GetPeddlerGoodsDatas() const;
    void OnIconTimeEnd(EFuncType function);

private:
    SysActivityPtr m_timePeddlerData;
};

/// One goods of the peddler, or a placeholder.
class TimePeddlerGoodsItem : public ListItem, protected GoodsCell {
public:
    TimePeddlerGoodsItem();
    void SetItemData(const TimePeddlerGoodsPtr& goods, int index);
    /// Takes the goods, whose price it reads, where a bare price would leave the icon's goods unknown.
    void RefreshCurrencyContentAsync(ShopGoodsBaseData& goods) { FillPrice(*this, goods); }
    void RefreshBtnState(TimePeddlerGoodsData& goods);
    void OnClickBuyBtn();
    void OnClickFreeBtn();

private:
    // Its Init. There is no OnDestroy: the item widget is a node of the cell and the goods a shared record.
    void OnInit() override;

    Child<PropItem> propItemView_{this, "Content/PropItem"};
    TimePeddlerGoodsPtr goodsData_;
};

/// The time peddler's stall: its goods in a grid under the countdown to its leaving.
class TimePeddlerMainView : public EventWindow {
public:
    // Its OnInit and OnHide are the base steps alone.
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    Task<> RefreshPanel();
    void RefreshGoodsList();
    /// A cell of the goods grid. The list makes the cell from its template and lays out the rows and columns, so this
    /// fills the cell it is handed with its goods.
    static void OnGetItemByIndex2(TimePeddlerGoodsItem& cell, const TimePeddlerGoodsPtr& goods);
    void RefreshTimeLabel(int64_t endTime);
    /// Starts the countdown, whose helper owns the tick each second, so this takes no tick count.
    void SetActTimeText();
    /// Subscribes the closing at the end of the icon's time, which the window base checks for the function itself.
    void OnIconTimeEnd();
    void OnOvernightCallback() { RefreshPanel(); }
    void OnShopPurchaseSuccCallback() { RefreshPanel(); }
    /// The shop opening over it closes the stall.
    void OnShopView() { CloseSelf(); }

private:
    CellList<TimePeddlerGoodsItem> goodsList_{this, "win/bottom/goodsList", "TimePeddlerGoodsItem"};
    std::vector<TimePeddlerGoodsPtr> goodsArr_;
    SysActivityPtr actInfo_;
    int actTimerId_ = 0;
    int64_t actEndTime_ = 0;
};

}  // namespace wk
