#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/comeback/comeback_activity_data.h"
#include "activities/framework/task_claim_row.h"
#include "commerce/shop/goods_cell.h"
#include "lobby/player/func_type.h"
#include "lobby/timed_events/event_window.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

class PropItem;

/// A tab of the returning-player window: the panel's name, selected or not, and its red dot.
class ComebackActivityTab : public ListItem {
public:
    using ClickHandler = std::function<void(ComebackActivityPanelType, bool)>;
    void SetItemData(const ComebackPanelPtr& data, int index);
    void SetClickCallBack(ClickHandler handler) { mClickHandler = std::move(handler); }
    void BindRedPoint(const std::string& redDotID);
    void OnButtonClicked();

protected:
    void OnInit() override;

private:
    ClickHandler mClickHandler;
    ComebackPanelPtr itemData;
};

/// A panel of the window: the activity's tip and time left above, its rows below.
class ComebackActivityBasePanel : public UIResBase {
public:
    /// Binds the panel to its data; it draws at once and on each refresh of its data.
    void Open(ComebackActivityPanelBaseData& data);
    void ShowPanel();
    void HidePanel();
    virtual void OnShow() {}
    virtual void OnHide() {}
    /// Hears the refreshes of the panel's data and starts the countdown of the activity.
    virtual void AddEvent();
    virtual void InitView();
    void InitList() { UpdateTabList(); }
    /// The rows follow the data, however many came since the panel was made; its fill is the panel's
    /// OnGetItemByIndex.
    virtual void UpdateTabList() = 0;
    void OnSecondTimer();
    /// Null when the panel was bound to another kind of data.
    template <class Kind>
    Kind* GetPanelData() const {
        return dynamic_cast<Kind*>(panelData);
    }

protected:
    ComebackActivityPanelBaseData* panelData = nullptr;
    int secondTimerId = -1;
};

/// A sign-in day with its rewards and its claim.
class ComebackActivityLoginItem : public ListItem {
public:
    void SetItemData(const std::shared_ptr<ComebackActivityLoginData>& data, int index);
    void UpdateRewards();
    void OnReceiveBtn();

protected:
    void OnInit() override;

private:
    std::shared_ptr<ComebackActivityLoginData> itemData;
};

/// A returning task with its progress, rewards and claim.
class ComebackActivityTaskItem : public TaskClaimRow {
public:
    void SetItemData(const std::shared_ptr<ComebackActivityTaskData>& data, int index);
    void OnReceiveBtn() override;

private:
    std::shared_ptr<ComebackActivityTaskData> itemData;
};

/// What the shop and offer rows share: the name, the limit and one action by the price kind.
class ComebackActivityGoodsItem : public ListItem, protected GoodsCell {
public:
    void SetItemData(const std::shared_ptr<ComebackActivityGoodsData>& data, int index);
    virtual void OnBtnBuy();
    void OnBtnAdFree() { Buy(md::SHOP_BUY_TYPE_AD); }
    void OnBtnFree() { Buy(md::SHOP_BUY_TYPE_FREE); }
    void ResetBtnView();
    void SetBtnView(ShopGoodsBaseData& goods);

protected:
    /// The row's name and item; the limit, price and sold-out mark sit alike in both kinds.
    ComebackActivityGoodsItem(std::string name, std::string item);
    void OnInit() override;
    virtual void SetGoodsView(ShopGoodsBaseData& goods) = 0;
    void Buy(md::SHOP_BUY_TYPE buyType) const;

    std::shared_ptr<ComebackActivityGoodsData> itemData;
};

class ComebackActivityShopItem : public ComebackActivityGoodsItem {
public:
    /// The goods cell makes the row's item widget (`propItemView`) on "PropItem".
    ComebackActivityShopItem() : ComebackActivityGoodsItem("title", "PropItem") {}
    /// The returning coin is counted here: a shortage is told, not sent.
    void OnBtnBuy() override;

protected:
    void SetGoodsView(ShopGoodsBaseData& goods) override;
};

class ComebackActivityPreferentialItem : public ComebackActivityGoodsItem {
public:
    /// Its rewards are a list of their own instead of one item.
    ComebackActivityPreferentialItem() : ComebackActivityGoodsItem("descText", "") {}
    void SetRewardView(ShopGoodsBaseData& goods);
    void ClearPropItemList();
    Ref<PropItem> CreatePropItem(const PropData& reward, const std::string& row);

protected:
    void SetGoodsView(ShopGoodsBaseData& goods) override;

private:
    std::vector<Ref<Node>> propItemList;
};

class ComebackActivityLoginPanel : public ComebackActivityBasePanel {
public:
    void AddEvent() override;
    void UpdateTabList() override;

private:
    CellList<ComebackActivityLoginItem> listScroll{this, "listContent/listScroll"};
};

class ComebackActivityTaskPanel : public ComebackActivityBasePanel {
public:
    void AddEvent() override;
    void UpdateTabList() override;

private:
    CellList<ComebackActivityTaskItem> listScroll{this, "listContent/listScroll"};
};

class ComebackActivityShopPanel : public ComebackActivityBasePanel {
public:
    void AddEvent() override;
    void InitView() override;
    void UpdateTabList() override;
    /// Follows the player's count of the returning coin; `num` is not read, the count is.
    void UpdateCoinItemView(int id, int num);
    void OnItemBtn();

private:
    CellList<ComebackActivityShopItem> listScroll{this, "listContent/listScroll"};
    bool isInitIconItem = false;
};

class ComebackActivityPreferentialPanel : public ComebackActivityBasePanel {
public:
    void AddEvent() override;
    void InitView() override;
    void InitPropItemBar();
    void UpdateTabList() override;

private:
    CellList<ComebackActivityPreferentialItem> listScroll{this, "listContent/listScroll"};
};

/// The returning-player window (176): one tab per panel, panels made on their first selection.
class ComebackActivityView : public EventWindow {
public:
    void OnLoadComplete() override;
    void OnShow() override;
    /// The listener of the icon's end goes with the window (its RemoveEvent).
    void OnDestroy() override { ClearPanelView(); }
    void AddEvent();
    void OnIconTimeEnd();
    void InitList();
    void OnGetItemByIndex(ComebackActivityTab& tab, const ComebackPanelPtr& panel);
    void ClearPanelView();
    void OnTabClick(ComebackActivityPanelType panelType, bool isForceUpdate);
    void UpdateTabList() { tabScroll.Refresh(); }
    void UpdatePanel();
    ComebackActivityBasePanel& GetPanelView(ComebackActivityPanelType type);

private:
    CellList<ComebackActivityTab> tabScroll{this, "Win/tabScroll"};
    std::map<ComebackActivityPanelType, Ref<ComebackActivityBasePanel>> panelViewDic;
    /// The window always opens on the sign-in days.
    static constexpr ComebackActivityPanelType initShowType = ComebackActivityPanelType::Login;
    ComebackActivityPanelType curShowType = ComebackActivityPanelType::None;
};

}  // namespace wk
