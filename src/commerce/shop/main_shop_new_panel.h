#pragma once

#include <map>
#include <optional>
#include <vector>

#include "commerce/shop/shop_enum.h"
#include "commerce/shop/shop_goods_advert.h"
#include "commerce/shop/shop_panel_money_item.h"
#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"

namespace wk {

namespace Configs {
struct ShopPageItem;
}

/// A draw box of the classic shop tab: its preview items, pity line and keys, and one, ten or advert draws.
class ShopPanelBoxItem : public ListItem {
public:
    void SetData(const md::ShopGoods& goods);
    void NoticeToUpdateKeyNum(int shopId);
    void UpdateKeyNum();
    /// Whether the draw is paid with keys; then the price becomes the keys.
    bool KeyClickToDo(bool ten);
    void OnbtnBuyClick();
    void OnbtnBuyTenClick();
    void OnbtnAdFreeClick();
    void OnbtnPreviewClick();
    void OnBtnTipClick();
    /// Lets the box report its advert button's next showing again.
    void ClearTrackAdShow() { advert_.ClearTrackAdShow(); }

    // Its Init. There is no OnDestroy: its cost widgets and preview cells are nodes of the box.
    void OnInit() override;
    Task<> RefreshAdFreeCount(md::ShopPrice price);
    void ShowPity(const Configs::ShopConfigItem& row);
    void InitShowBox(const Configs::ShopConfigItem& row);
    void SendDraw(int count, md::SHOP_BUY_TYPE buyType) const;
    PlayVideoParam getVideoParam() { return advert_.getVideoParam(data_ ? &*data_ : nullptr); }

private:
    Child<CostItem> costItem_{this, "btnsNode/hor/btnBuy/costBuy"};
    Child<CostItem> costItemTen_{this, "btnsNode/hor/btnBuyTen/costBuy"};
    CellList<PropItem> showBox_{this, "imgIcon/showBox"};
    std::optional<md::ShopGoods> data_;
    int shopIndex_ = 0;
    /// The preview items were made.
    bool isInitShowBox = false;
    int priceId_ = 0;
    int priceCount_ = 0;
    ShopGoodsAdvert advert_;  // its alreadyTrackAdShow and curVideoParam
};

/// A page button of the classic shop tab.
class MainShopPanelMenueBtn : public ViewItem {
public:
    void SetData(PageType page);
    void SetSelect(PageType page) { SetActive("imgSelect", page == pageType); }
    void SetClickFunc(Delegate<PageType> onClick) { onClick_ = std::move(onClick); }
    void OnClick();

private:
    void OnInit() override;

    PageType pageType = PageType::None;
    Delegate<PageType> onClick_;
};

/// The classic shop tab: a menu of shop pages, one shown at a time: draw boxes, goods rows, the gift groups, the
/// recruit and the gun draws. Arguments: a jump target (a page, a shop index or a goods id), and the page of the
/// recruit or gun draw that it opens.
class MainShopNewPanel : public UIPanel {
public:
    enum class JumpType { None, Menue, Page, Goods };

    /// Classifies a jump id by its range alone; the callers keep the result in `nowJumpType`.
    static JumpType CheckJumpId(int jumpId);
    /// The page that lists a shop index, or -1.
    static int PageIdToMenueId(int shopIndex);

    Task<> OnSwitchMenue(PageType page);
    void OnMenueBtnClick(PageType page);
    void OnNeedJump(int jumpId);
    PageType CurrentPage() const { return curSelectPage; }
    /// The view that a page of its own runs, once built.
    Ref<UIWindowBase> PageView(PageType page) const;

    // Its OnUpdate is the base step alone, and its OnDestroy too: pages, views and cells end with the tab.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void AddEventListener();
    /// Each box and row reports its advert button once per showing of the tab.
    void ClearItemTrackAdShowStatus();
    void OnHide() override;
    /// The gift groups' button shows while the store holds goods of one of them.
    void RefreshGiftBagUI();
    void RefreshPageBtnsStatus();
    /// Whether the store holds goods of a shop index of the page.
    static bool PageHasGoods(PageType page);
    void RefreshAll();
    void RefreshChipBoxItems();
    void RefreshWeaponBoxItems();
    void RefreshArmamentBoxItems();
    /// Takes the shop index alone: the section's boxes are the cells of its grid, which it fills itself.
    void RefreshBoxItems(int shopIndex);
    /// `cells` are the grid's children, its template first; only the chip boxes lead the guide, so no index is needed.
    void SetGuideNode(const std::vector<Ref<Node>>& cells, std::ptrdiff_t goodsCount);
    void RefreshShopLimitPackBox();
    void RefreshMoneyItems();
    void RefreshMenueBtnsSelecte();
    /// The timer's id is not read; a jump while shown runs it at once with 0.
    void CheckJumpToTarget(int timerId);
    Task<> JumpToTargetPage(int shopIndex);
    void JumpToGoods(int goodsId);
    /// The page a jump id opens: the chest page for an id below 2.
    static int CheckJumpIdToPage(int jumpId);
    void OnBuyed(int goodsId);

private:
    /// False, with the error logged, for a text that is no number.
    static bool ReadJumpNumber(const Args& args, size_t index, int& number);
    Task<> BuildPages();
    Task<> BuildPage(const Configs::ShopPageItem& row);
    void BuildSections(PageType page, const Configs::ShopPageItem& row);
    void AddMenueBtn(PageType page);
    std::string SectionPath(PageType page, int shopIndex) const;

    std::map<PageType, Ref<Node>> pages_;
    /// The views of the gift groups, the recruit and the gun draws (giftBagView, recruitView, gunDrawView), each run
    /// on its page.
    std::map<PageType, std::shared_ptr<UIWindowBase>> views_;
    std::map<PageType, Ref<MainShopPanelMenueBtn>> menueBtns;
    /// The sections by shop index, each found under the page that holds it.
    std::map<int, PageType> rectsDic;
    std::map<int, std::vector<Ref<ShopPanelBoxItem>>> boxItemsDic;
    std::map<int, std::vector<Ref<ShopPanelMoneyItem>>> moneyItemsDic;
    PageType curSelectPage = PageType::None;
    bool canClick = false;
    bool firstEnter = true;
    int jumpId_ = 0;
    int jumpParam = 0;
    int jumpTimerID = 0;
    JumpType nowJumpType = JumpType::None;
};

}  // namespace wk
