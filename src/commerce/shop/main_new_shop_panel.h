#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "commerce/shop/black_market_section.h"
#include "commerce/shop/gun_box_sections.h"
#include "commerce/shop/shop_box_sections.h"
#include "commerce/shop/shop_enum.h"
#include "engine/base/ordered_map.h"
#include "engine/ui/scroll_rect.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A tab of the shop tab's page bar, or a sub-tab of its shop bar; its own node (gameObejct) is the button.
class MainShopMenueBtn : public ViewItem {
public:
    /// As a tab.
    void SetData(PageType page);
    /// As a sub-tab.
    void SetShopItemId(int shopId);
    void SetSelect(PageType nowSelect, bool isHasSubTab);
    void SetSelect(int nowSelectId);
    void SetClickFunc(Delegate<PageType> onClick) { onClick_ = std::move(onClick); }
    void SetClickFunc(Delegate<int, float> onClick) { onClick2 = std::move(onClick); }
    void OnClick(float extraMoveArgs);

    PageType Page() const { return pageType; }
    int PageId() const { return pageId_; }

    void OnInit() override;
    void RegistGuideNode();
    void BindRedObj();
    void BindSubRedObj();

private:
    PageType pageType = PageType::None;
    int pageId_ = 0;
    Delegate<PageType> onClick_;
    Delegate<int, float> onClick2;
};

/// Where the shop tab's list stands when each page and each section is at its top: normalised positions, 1 the top.
struct ShopScrollPositions {
    using Heights = OrderedMap<PageType, OrderedMap<int, double>>;

    /// From the heights of the sections by page, in recorded order, and the pages in list order.
    static ShopScrollPositions Caculate(const Heights& heights, const std::vector<PageType>& pageOrder,
                                        float viewportHeight);
    /// The page that a position falls in, by the page starts; none when no page qualifies.
    std::optional<PageType> PageAt(float y) const;
    /// The section of a page that a position falls in.
    std::optional<int> SectionAt(PageType page, float y) const;

    /// Each page's height: the sum of its sections'.
    OrderedMap<PageType, double> shopContentHeightDic;
    /// The position at each page's start.
    OrderedMap<PageType, float> tabTypePosArgsDic;
    /// The position at each section's start, by page and shop id.
    OrderedMap<PageType, OrderedMap<int, float>> tabIdsPosArgsDic;

private:
    // The panel's two height steps, kept here so that the positions can be worked out and tested without a panel.
    /// The pages' heights and starts; returns how far the list scrolls.
    double CaculateTabTypeHeight(const Heights& heights, const std::vector<PageType>& pageOrder, float viewportHeight);
    /// Each section's start within its page.
    void CaculateAllTabHeight(const Heights& heights, double range);
};

/// The lobby's shop tab: every shop of the main shop as sections of one long list, grouped into pages, with a tab bar
/// of pages and a sub-tab bar of the current page's shops that follow the scroll. Arguments: a page, or a shop id
/// (above 100), and optionally a shop id.
class MainNewShopPanel : public UIPanel {
public:
    void OnTabBtnClick(PageType page) { OnSwitchTab(page); }
    void OnSubTabBtnClick(int shopId, float extraMoveArgs) { OnSwitchSubTab(shopId, extraMoveArgs); }
    void OnSwitchTab(PageType page);
    void OnSwitchSubTab(int shopId, float extraMoveArgs);
    void OnNeedJump(int shopId);

    PageType CurrentPage() const { return curSelectPage_; }
    int SubSelectId() const { return subSelectId; }
    const ShopScrollPositions& Positions() const { return positions_; }

private:
    /// A section of the list: the page and id its height is kept under, and the step that refreshes it, which tells
    /// whether it shows.
    struct Section {
        PageType page;
        int heightId;
        std::string node;
        std::function<bool()> refresh;
    };

public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    // Its OnDestroy is the base step: the sections and tab buttons are nodes of the panel and its listeners end with
    // it.
    void OnHide() override;

    /// The page lists: every page in list order, the tabbed pages and the sub-tabs of each.
    void initDatas();
    void UpdateView();
    void UpdateTab();
    void UpdateSubTab();
    void SetSubTabPos();
    void RefreshTabBtnsSelect();
    void RefreshSubTabBtnsSelect();
    void UpdateTabSelct(float y);
    void UpdateSubTabSelect(float y);
    void UpdateBlackMarketType();
    void UpdateShopTypeItem();
    void OnUpdateGunBoxShop(int turntableId);
    void UpdateTurnTableItem(int turntableId);
    void UpdateLevelPassPackBox();
    void UpdateHeightInfo();
    void AddContentHeight(PageType page, int id, float height);
    void RefreshSections(std::initializer_list<PageType> pages);
    void RefreshSections(const std::function<bool(const Section&)>& wanted);
    void InitSubSelectId();
    bool CheckHasSubTab(PageType page) const;
    void RefreshScrollContentPos(PageType page);
    void RefreshScrollContentPos(int shopId, float extraMoveArgs);
    void SetScrollY(float y);
    void OnScrollValueChanged(Vec2 position);
    void OnOvernightCallback();

private:
    void OnGoodsListArrived();
    void BuildSections();

    Child<ScrollRect> itemScrollView_{this, "Win/shopPanel/itemScrollView"};
    Child<BlackMarket> blackMarket{this, "Win/shopPanel/itemScrollView/Viewport/Content/BlackMarket"};
    Child<ChipShopItem> chipShopItem{this, "Win/shopPanel/itemScrollView/Viewport/Content/ChipShopItem"};
    Child<GunBoxShopItem> gunBoxShopItem{this, "Win/shopPanel/itemScrollView/Viewport/Content/GunBoxShopItem"};
    Child<RoleBoxShopItem> roleBoxShopItem{this, "Win/shopPanel/itemScrollView/Viewport/Content/RoleBoxShopItem"};
    Child<RoleBoxShopItem> mercenaryBoxShopItem{this,
                                                "Win/shopPanel/itemScrollView/Viewport/Content/MercenaryBoxShopItem"};
    /// In list order, each over its node (levelPassPackBox, dailyShopItem, gunShopItem, weekShopItem, monthShopItem,
    /// zhiZunShopItem, activityGiftShopItem and the rest) with its cell (blackMarketView, levelPassPackBoxView,
    /// dailyShopItemView, chipShopItemView, roleBoxShopItemView, mercenaryBoxShopItemView, gunBoxShopItemView,
    /// weekShopItemView, monthShopItemView, zhiZunShopView, activityGiftShopView), each made once.
    std::vector<Section> sections_;
    std::vector<PageType> tabTypeAllList;
    std::vector<PageType> tabTypeList;
    std::map<PageType, std::vector<int>> subTabDic;
    ShopScrollPositions::Heights shopsContentHeightDic;
    ShopScrollPositions positions_;
    std::vector<Ref<MainShopMenueBtn>> tabBtns;
    std::map<int, Ref<MainShopMenueBtn>> subTabBtns;
    std::vector<int> subTabTypeList;
    PageType curSelectPage_ = PageType::None;
    int subSelectId = 0;
    int jumpPage = 0;
    int jumpShopId = 0;
    bool isFirstEnter_ = true;
    bool canClick_ = false;
    float lastY = 0;
};

}  // namespace wk
