#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commerce/limit_packs/loop_pack_manager.h"
#include "net/platform/platform_types.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {

/// One tier: its rewards and the button that claims it for items, an advert or nothing.
class LoopPackListItem : public ListItem {
public:
    void SetItemData(const LoopPackDataCell* tier, int position);
    int curIndex = 1;

    // Its Init. There is no OnDestroy: its price widget and reward cells are nodes of the row and go with it.
    void OnInit() override;
    void OnBtnClick(md::ENDLESS_GIFT_BUY_TYPE type);
    void Claim() const;

private:
    std::optional<LoopPackDataCell> itemData;
    CellList<PropItem> rewards{this, "itemContent/ListScroll/Viewport/itemListContent", "PropItem"};
    Ref<CostItem> priceCostItem;
    int priceId = 0;
    int priceNum = 0;
    std::optional<PlayVideoParam> curVideoParam;
};

/// A gift's tab: its name, icon and dot. The window binds its click with the gift's id, so the tab keeps no
/// itemData, SetClickCallBack or mClickHandler of its own.
class LoopPackTab : public ListItem {
public:
    // No OnDestroy of its own: its click is bound by the window and its dot binding ends with the cell.
    void SetItemData(const LoopPackPanelData& panel, int index);
    void BindRedPoint(const std::string& id);

private:
    std::string lastRetDotId;
};

/// The endless gifts of one function: a tab per gift, its tiers on six places, and the step forward after a claim.
/// Arguments: the function, and the gift to show first.
class LoopPackMainView : public UIWindowBase {
public:
    static constexpr int kPositions = 6;
    static constexpr int kRows = 7;

    // The nodes are reached by path where they are used, so there is no OnLoadComplete (initViewVar) step, and its
    // OnHide is the base step alone.
    void OnInit(const Args& args) override;
    void OnShow() override;
    void OnDestroy() override;
    void InitView();
    void OnTabClick(int giftID, bool force);
    bool TryRefreshView();
    void OnGetRewardHandle();
    void StaticUpdateItems();
    Task<> ShowItemsAniFlow();
    void TryShowEndNewItemAni(int laidOut);
    void OnGetInfo(bool isForBuy);
    void OnGetRewardEnd();
    /// A row grows or shrinks in one step of the animation, then runs `done` when given.
    void ItemScaleAni(const Ref<Node>& row, float from, float to, std::function<void()> done);
    void ItemMoveAni(const Ref<Node>& row, Vec3 target);
    void UpdateTabList();
    void UpdateItemWithPosID(int position, const LoopPackDataCell& tier);
    void HideAllArrowIcon();
    void ShowArrowIcon(int position);
    void HideAllItems();
    void ClearItems();
    void SetMaskShow(bool shown);
    void onSecondTimer();

private:
    LoopPackPanelData* CurPanel() const;
    Vec3 PositionOf(int position);

    CellList<LoopPackTab> tabs{this, "content/tabScroll", "LoopPackTab"};
    Child<PropItemBar> goldBrickItem{this, "content/PropItemBar"};
    int curFunctionID = -1;
    int initShowGiftID = -1;
    int curShowGiftID = 0;
    std::map<int, Ref<LoopPackListItem>> itemsDic;
    std::vector<Ref<LoopPackListItem>> curShowItemList;
    bool isOnGetInfo = false;
    bool isAniIng = false;
};

}  // namespace wk
