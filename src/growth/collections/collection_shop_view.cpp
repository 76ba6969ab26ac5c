#include "growth/collections/collection_shop_view.h"

#include "core/format.h"
#include "core/text/language_manager.h"
#include "growth/collections/collect_sys_mgr.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kRefreshCountText = 1092;
constexpr char kRefreshSuffix[] = "后刷新";
constexpr Color kShort{1, 0, 0, 1};
constexpr Color kEnough{0, 0, 0, 1};

BlackMarketManager& Market() { return BlackMarketManager::Instance(); }
int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }
void CloseShop() { UIManager::CloseWindow(WindowModel::CollectionShopView); }

}  // namespace

void CollectionShopItem::SetItemData(const BlackMarketItemData& item) {
    RefreshNameLabel(item);
    RefreshPropItem(item);
    RefreshLimitLabel(item);
    RefreshCostBuy(item);
    RefreshDiscountLabel(item);
    RefreshActiveBtn(item);
}

void CollectionShopItem::RefreshNameLabel(const BlackMarketItemData& item) {
    SetText("nameLabel", item.GetGoodsName());
}

void CollectionShopItem::RefreshPropItem(const BlackMarketItemData& item) {
    if (const auto prop = item.GetPropData()) propItemObj->SetItemData(*prop);
}

void CollectionShopItem::RefreshLimitLabel(const BlackMarketItemData& item) {
    SetText("limitLabel", Format("限购{0}次", item.GetLimitAmount()));
}

void CollectionShopItem::RefreshCostBuy(const BlackMarketItemData& item) {
    const md::Reward& price = item.GetCostItem();
    const int priceItem = static_cast<int>(price.itemid());
    const int priceCount = price.quantity();
    costItem->SetItemAndText(priceItem, priceCount, "", false);
    SetColor("buyBtn/costBuy/textCost", Owned(priceItem) < priceCount ? kShort : kEnough);
    BindClick("buyBtn", [baseId = item.GetBlackMarketBaseId(), id = item.GetId(), priceItem, priceCount] {
        LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
            priceItem, priceCount, [baseId, id] { Market().OnSendBlackMartketBuyProduct(baseId, id, 1); }, CloseShop);
    });
}

void CollectionShopItem::RefreshDiscountLabel(const BlackMarketItemData& item) {
    SetText("discount/discountLabel", Format("超值{0}%", item.GetSuperValue()));
}

void CollectionShopItem::RefreshActiveBtn(const BlackMarketItemData& item) {
    SetActive("buyedLabel", item.isAllSellBuy());
    SetActive("buyBtn", !item.isAllSellBuy());
}

void CollectionShopView::OnLoadComplete() {
    InitBtnAndUI();
    Listen(kBlackMarketUpdateDataSuccess, &CollectionShopView::RefreshAll);
    Listen(kBlackMarketRewardSuccess, &CollectionShopView::OnBuySucess);
    Listen(kOnShopPanelOpen, &CollectionShopView::CloseSelf);
}

void CollectionShopView::InitBtnAndUI() {
    BindClick("btnMask", &CollectionShopView::CloseSelf);
    BindClick("win/bottom/btn_return", &CollectionShopView::CloseSelf);
    BindClick("win/top/refreshBtn", &CollectionShopView::OnClickRefresh);
    propItem_->SetImgFrameVisible(false);
}

void CollectionShopView::OnShow() {
    Market().OnSendGetBlackMarketData(kMarket);
    RefreshAll();
}

void CollectionShopView::OnBuySucess() {
    CollectSysMgr::Instance().GetUserCollectDataReq();
    RefreshAll();
}

void CollectionShopView::RefreshAll() {
    const BlackMarketViewData* market = Market().GetNowMarketViewData(kMarket);
    if (!market || IsDestroy()) return;
    RefreshTimer();
    RefreshCostLabel(*market);
    RefreshGoodsList(*market);
    RefresConsumeContent();
    UpdateRefreshCount(*market);
}

void CollectionShopView::RefreshCostLabel(const BlackMarketViewData& market) {
    const auto price = market.GetNowPrice();
    // A market without a restock price offers no paid restock.
    SetActive("win/top/refreshBtn/costBuy", price.has_value());
    if (price) costItem_->SetItemAndText(static_cast<int>(price->itemid()), price->quantity(), "", false);
}

void CollectionShopView::RefreshGoodsList(const BlackMarketViewData& market) {
    goodsDataList = market.GetNowGoodsList();
    SetActive("win/bottom/goodsList", !goodsDataList.empty());
    goodsList_.Show(goodsDataList,
                    [](CollectionShopItem& cell, const BlackMarketItemData& item) { cell.SetItemData(item); });
}

void CollectionShopView::RefresConsumeContent() {
    propItem_->SetData(kCurrency, 0);
    SetText("win/top/diamondBox/consumeItemNum", std::to_string(Owned(kCurrency)));
}

void CollectionShopView::UpdateRefreshCount(const BlackMarketViewData& market) {
    const int left = market.GetMaxRefreshCount() - market.GetNowRefreshCount();
    SetText("win/top/refreshTips",
            LanguageManager::Instance().GetText(kRefreshCountText, left, market.GetMaxRefreshCount()));
    SetInteractable("win/top/refreshBtn", market.GetNowPrice().has_value() && left > 0);
}

void CollectionShopView::RefreshTimer() {
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    const BlackMarketViewData* market = Market().GetNowMarketViewData(kMarket);
    if (!market || market->IsOverTime()) return;
    const auto tick = [this] {
        const BlackMarketViewData* now = Market().GetNowMarketViewData(kMarket);
        if (!now) return;
        SetText("win/top/timeLabel", now->GetNowRemainTime() + kRefreshSuffix);
        if (now->IsOverTime() && requestNum < 1) {
            OverNightToRefreshData();
            StopTimer(std::exchange(timerId, 0));
            ++requestNum;
        }
    };
    tick();
    timerId = Every(1, tick);
}

void CollectionShopView::OverNightToRefreshData() { Market().OnSendGetBlackMarketData(kMarket); }

void CollectionShopView::OnClickRefresh() {
    const BlackMarketViewData* market = Market().GetNowMarketViewData(kMarket);
    const auto price = market ? market->GetNowPrice() : std::nullopt;
    if (!price) return;
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        static_cast<int>(price->itemid()), price->quantity(), [] { Market().OnSendRefreshMarket(kMarket); },
        [this] { CloseSelf(); });
}

}  // namespace wk
