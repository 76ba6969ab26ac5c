#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commerce/limit_packs/limit_pack_manager.h"
#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {

/// What the limited-pack windows share: which pack they show, the price and discount buttons, the purchase, the
/// overnight dot and the report to the pop-up queue when they close. Arguments: the function, the pack to show
/// first, and an action for the end.
class LimitPackWindowBase : public UIWindowBase {
public:
    int CurrentPackId() const { return curSelectPackID; }

protected:
    /// `buttons` holds the two buy buttons; `badge` is the discount badge and `badgeText` its text.
    LimitPackWindowBase(std::string buttons, std::string badge, std::string badgeText);

public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnDestroy() override;
    /// Binds both buy buttons, which stay hidden until a pack is shown.
    void BindBuyButtons();
    void SetEnterViewSelectPackID();
    /// The packs on sale, smallest id first; empty when none.
    std::vector<LimitPackDataCell> PacksOnSale() const;
    /// The shown pack's record (`packData`), fresh from the manager; null when it has left.
    const LimitPackDataCell* ShownPack() const;
    void RefreshBuyBtn();
    void RefreshDiscountInfo();
    void onBuyBtn();
    void TryClearOvernightRedDot() const;
    /// A pack that runs out while its purchase waits for confirmation cannot be confirmed.
    void CloseConfirmWhenExpired() const;
    void ShowRewards(CellList<PropItem>& list) const;

protected:
    int curFunctionID = -1;
    int curSelectPackID = -1;
    int enterViewSelectPackID = -1;
    int lastPackID = -1;
    int priceId = 0;
    int priceNum = 0;
    /// The group of the pack shown before a refresh, which the next choice keeps.
    int shownGroup = -1;

private:
    std::string buttons_;
    std::string badge_;
    std::string badgeText_;
    Action handleEndCallback;
    Ref<CostItem> priceCostItem;
};

/// One tab of the main window: a pack's icon, name and time left.
class LimitPackTabView : public ListItem {
public:
    void SetItemData(const LimitPackDataCell& pack);

private:
    // Its Init. It needs no OnDestroy: its every-second timer ends with the cell.
    void OnInit() override;
    std::string LeftTime() const;

    int functionId = 0;
    int packId = 0;
};

/// The limited packs of a function, a tab each, with the chosen pack in full.
class LimitPackMainView : public LimitPackWindowBase {
public:
    LimitPackMainView();

    // Its OnDestroy is the base's: the tabs and reward cells are nodes of its lists and its timers end with it.
    void OnLoadComplete() override;
    void OnShow() override;
    void initTabListView();
    void onTabClick(int packID);
    void updateView();
    void onGetListInfo();
    void onSecondTimer();
    void PlayShowAnim();
    void SetEffectLayer();

private:
    CellList<LimitPackTabView> tabItemViewList{this, "win/bottom/tabListScroll/Viewport/tabListContent", "tabItem"};
    CellList<PropItem> itemViewList{
        this, "win/middle/itemRewardContent/itemContent/ListScroll/Viewport/itemListContent", "PropItem"};
    Child<PropItemBar> goldBrickItem{this, "win/PropItemBar"};
    Vec2 descIconPrePos;
};

/// One pack at a time, with arrows to the others of its function and its time left.
class LimitPackPopView : public LimitPackWindowBase {
public:
    LimitPackPopView();

    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshPanel();
    void ShowFirstPack();
    virtual void onGetListInfo();
    void OnClickArrBtn(int offset);
    int PositionOnSale() const;

protected:
    CellList<PropItem> rewardItemViewList{this, "content/win/rewardContent/rewardList/Viewport/propContent",
                                          "PropItem"};
    /// The level-shop window has neither arrows nor a countdown.
    bool hasArrows = true;
};

/// A level pack that never runs out: no arrows, no countdown, and any list reply closes it.
class LimitPackLevelShopPopView : public LimitPackPopView {
public:
    LimitPackLevelShopPopView();

    void onGetListInfo() override;
};

}  // namespace wk
