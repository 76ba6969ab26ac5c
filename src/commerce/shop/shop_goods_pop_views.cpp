#include "commerce/shop/shop_goods_pop_views.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/shop_idex.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/base/error.h"
#include "lobby/shell/lobby_ports.h"
#include "net/events.h"

namespace wk {
namespace {

LobbyShopManager& Shop() { return LobbyShopManager::Instance(); }

/// The stored goods of a page; null while the page has not come.
const ShopGoodsList* StoredPage(int pageId) {
    const auto& store = Shop().data;
    return store && store->contains(pageId) ? &store->at(pageId) : nullptr;
}

/// The page comes as a number, or as text holding one from the navigation table.
int ReadPage(const Args& args) {
    const auto* text = args.Find<std::string>(0);
    if (!text) return args.Get<int>(0);
    if (const auto page = ParseInt(*text)) return *page;
    throw Error(Format("the shop page \"{0}\" is not a number", *text));
}

}  // namespace

// The quick-buy window.

/// A wrong argument is the opener's fault: it is logged, and the pop-up keeps what it read before it.
void ShopQuickBuyPopView::OnInit(const Args& args) {
    try {
        if (args.size() > 0) pageId = ReadPage(args);
        // Each opening makes a window of its own, so a page alone finds no earlier list of goods to empty.
        if (args.size() > 1) onlyShowIds = args.GetNullable<std::vector<int>>(1);
        if (args.size() > 2) jumpToQuickShop = args.Get<bool>(2);
    } catch (const std::exception& error) {
        Log::LogError("ShopQuickBuyPopView: {0}", error.what());
    }
}

void ShopQuickBuyPopView::OnLoadComplete() { BindClick("btnMask", &ShopQuickBuyPopView::CloseSelf); }

void ShopQuickBuyPopView::OnShow() {
    Listen(kOnGetShopGoodsListRsp, &ShopQuickBuyPopView::RefreshAll);
    Listen(kOnUserShoppingRsp, &ShopQuickBuyPopView::OnBuyed);
    Listen(kOnPurchaseResult, &ShopQuickBuyPopView::OnPurchaseResult);
    Listen(kOnPurchaseSuccess, &ShopQuickBuyPopView::OnPurchaseSuccess);
    Listen(kOnShopPanelOpen, &ShopQuickBuyPopView::OnJumpToShop);
    Shop().GetShopPanelGoodsListReq();
}

/// The player went to the shop tab.
void ShopQuickBuyPopView::OnJumpToShop() { CloseSelf(); }

void ShopQuickBuyPopView::RefreshAll() {
    try {
        RefreshMoneyItems();
    } catch (const std::exception& error) {
        Log::LogException(error);
    }
}

void ShopQuickBuyPopView::OnBuyed(int /*shopId*/) { RefreshMoneyItems(); }

void ShopQuickBuyPopView::RefreshMoneyItems() {
    const ShopGoodsList* goods = StoredPage(pageId);
    SetActive("Win/Scroll", goods != nullptr);
    if (!goods) return;
    if (onlyShowIds.empty()) std::ranges::transform(*goods, std::back_inserter(onlyShowIds), &md::ShopGoods::goodsid);
    // An id that the page does not hold gets no row.
    std::vector<md::ShopGoods> shown;
    for (const int id : onlyShowIds) {
        const auto entry = std::ranges::find(*goods, id, &md::ShopGoods::goodsid);
        if (entry != goods->end()) shown.push_back(*entry);
    }
    // A row that hides itself for its goods (no table row, no recharge row) stays hidden rather than show stale goods.
    moneyItems.Show(shown, [this](ShopPanelMoneyItem& row, const md::ShopGoods& entry) {
        row.jumpToQuickShop = jumpToQuickShop;
        row.SetData(entry);
    });
}

void ShopQuickBuyPopView::OnPurchaseResult(bool paid) {
    if (paid && pageId == ShopIndex::kMoney) CloseSelf();
}

void ShopQuickBuyPopView::OnPurchaseSuccess(const md::NoticePurchaseSuccess& notice) {
    if (notice.goodsid() > 0) Shop().GetShopGoodsListReq({pageId});
}

// The quick-recharge window.

void ShopRechargePopView::OnLoadComplete() {
    BindClick("btnMask", &ShopRechargePopView::CloseSelf);
    // The dialog kit holds the title as "Win/textTitle" and the rows in the list "Win/Scroll", which stands for
    // "rect/Scroll View/Viewport/Content": the list lays out and reuses its rows itself.
    if (const auto* page = Configs::ShopIdex().Find(pageId)) SetText("Win/textTitle", page->BookMarkName);
}

void ShopRechargePopView::OnShow() {
    // Its AddEventListener: heard while shown, and hiding ends them (its RemoveEventListener).
    Listen(kOnGetShopGoodsListRsp, &ShopRechargePopView::RefreshAll);
    Listen(kOnPurchaseResult, &ShopRechargePopView::OnPurchaseResult);
    Shop().GetShopPanelGoodsListReq();
}

void ShopRechargePopView::RefreshAll() {
    try {
        RefreshMoneyItems();
    } catch (const std::exception& error) {
        Log::LogException(error);
    }
}

/// A failed payment has already shown its message: the window stays.
void ShopRechargePopView::OnPurchaseResult(bool success) {
    if (success) CloseSelf();
}

void ShopRechargePopView::RefreshMoneyItems() {
    const ShopGoodsList* goods = StoredPage(pageId);
    SetActive("Win/Scroll", goods != nullptr);
    if (!goods) return;
    // One row for each goods that the tables list for the page.
    const auto listed = Shop().pageGoodsDic.find(pageId);
    const size_t rows = listed != Shop().pageGoodsDic.end() ? listed->second.size() : 0;
    moneyItems.Show(std::vector(goods->begin(), goods->begin() + std::min(rows, goods->size())));
}

// The energy window.

void ShopBuyEnergyView::OnInit(const Args& args) { noPayHandle = args.GetOr<Action>(0); }

void ShopBuyEnergyView::OnLoadComplete() { BindClick("btnMask", &ShopBuyEnergyView::CloseSelf); }

void ShopBuyEnergyView::OnShow() {
    requestRefreshShopList();
    Listen(kOnUserShoppingRsp, &ShopBuyEnergyView::OnUserShoppingRsp);
}

void ShopBuyEnergyView::OnHide() {
    if (noPayHandle) noPayHandle();
}

void ShopBuyEnergyView::requestRefreshShopList() {
    Shop().GetShopGoodsListReq(
        {ShopIndex::kEnergy}, Own<const ReplyOf<md::CMD_GET_SHOP_GOODS_LIST>&>(&ShopBuyEnergyView::onGetShopGoodsList));
}

void ShopBuyEnergyView::onGetShopGoodsList(const Reply<md::GetShopGoodsListRsp>& reply) {
    if (reply && IsShow()) refreshGoosItems(*reply);
}

void ShopBuyEnergyView::onGoodTimerOver() { requestRefreshShopList(); }

void ShopBuyEnergyView::refreshGoosItems(const md::GetShopGoodsListRsp& reply) {
    shopItems.Show(reply.shopgoodslist(), [this](ShopPanelMoneyItem& row, const md::ShopGoods& goods) {
        row.inWin = "ShopBuyEnergyView";
        row.goodsTimeOverCB = [this] { onGoodTimerOver(); };
        row.SetData(goods);
    });
}

void ShopBuyEnergyView::OnUserShoppingRsp(int goodsId) {
    // The energy goods are those of page 802, whose ids begin with it.
    if (IsShow() && std::to_string(goodsId).starts_with(std::to_string(ShopIndex::kEnergy))) requestRefreshShopList();
}

}  // namespace wk
