#include "activities/fireworks/fireworks_change_shop_view.h"

#include "activities/framework/activity_enum.h"
#include "activities/framework/activity_shop_manager.h"
#include "commerce/shop/shop_enum.h"
#include "config/enums/item_type.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

/// A tab's button (its `tabGoDic` entry), name (its `nameDic` entry) and red dot.
struct ExchangeTab {
    const char* node;
    const char* name;
    const char* redDot;
};
constexpr ExchangeTab nameDic[] = {{"content/tabContent/tab1", "福字兑换", "FireworksChangeShopFuZiRed"},
                                   {"content/tabContent/tab2", "鞭炮兑换", "FireworksChangeShopBianPaoRed"}};

std::string InTab(int index, std::string_view child) {
    return std::string(nameDic[index].node) + "/" + std::string(child);
}

}  // namespace

void FireworksChangeShopView::OnLoadComplete() {
    TurTleMatchShopView::OnLoadComplete();
    rewardChangeShopList.Clear();
    rewardChangeShopList2.Clear();
    for (int i = 0; i < std::ssize(nameDic); ++i) {
        BindClick(nameDic[i].node, [this, i] { OnTabClick(i, false); });
        BindRedDot(InTab(i, "RedDotItem"), nameDic[i].redDot);
    }
}

void FireworksChangeShopView::InitPropItemBar() {
    SetActive("content/PropItemBar", true);
    const Ref<PropItemBar> bar = GetWidget<PropItemBar>("content/PropItemBar");  // its goldBrickItem
    // The shop tab's recharge page (14), where every recharge jump of the lobby leads, not the classic tab's (4).
    bar->SetJumpHandle(Action{this, [] { ViewHelper::OpenShopPanel(ToInt(PageType::RechargeShop)); }});
    bar->SetItem(ToInt(EItemType::FireCoin), -1);
}

/// Every show starts on the first tab, with the goods asked for again.
void FireworksChangeShopView::OnShow() {
    TurTleMatchShopView::OnShow();
    curIndexID = initIndexID;
    UpdateTabsView();
    RefreshPanel();
}

void FireworksChangeShopView::OnTabClick(int index, bool isForce) {
    if (index == curIndexID && !isForce) return;
    curIndexID = index;
    UpdateTabsView();
    RefreshPanel();
}

void FireworksChangeShopView::UpdateTabsView() {
    for (int i = 0; i < std::ssize(nameDic); ++i) {
        SetActive(InTab(i, "rectSelect"), i == curIndexID);
        SetText(InTab(i, "text"), nameDic[i].name);
    }
}

/// The newest sub-activity of the kind is the first tab. A tab without one, or without goods, keeps its rows.
void FireworksChangeShopView::RefreshPanel() {
    const auto ids = ActivityShopManager::Instance().GetActivityIdListByType(EFuncType::Fireworks, ShopKind());
    if (curIndexID >= std::ssize(ids) || ids[curIndexID] < 1) return;
    activityId = ids[curIndexID];
    shopGoodsList = ActivityShopManager::Instance().GetShopGoodsListByActId(activityId);
    if (shopGoodsList.empty()) return;
    const bool first = curIndexID == 0;
    SetActive("content/taskScrollView", first);
    SetActive("content/shopScrollView", !first);
    first ? RefreshListView() : RefreshShopListView();
}

void FireworksChangeShopView::RefreshListView() {
    rewardChangeShopList.Show(shopGoodsList,
                              [](ActChangeShopItem& row, const md::ShopGoods& goods) { CreateItemView(row, goods); });
}

void FireworksChangeShopView::RefreshShopListView() {
    rewardChangeShopList2.Show(
        shopGoodsList, [](ActChangeShopItem& row, const md::ShopGoods& goods) { CreateShopItemView(row, goods); });
}

void FireworksChangeShopView::CreateItemView(ActChangeShopItem& row, const md::ShopGoods& goods) { row.SetData(goods); }

void FireworksChangeShopView::CreateShopItemView(ActChangeShopItem& row, const md::ShopGoods& goods) {
    CreateItemView(row, goods);
}

}  // namespace wk
