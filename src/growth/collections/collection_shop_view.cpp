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
    SetText("nameLabel", item.GetGoodsName());
    if (const auto prop = item.GetPropData()) propItemObj_->SetItemData(*prop);
    SetText("limitLabel", Format("限购{0}次", item.GetLimitAmount()));
    const md::Reward& price = item.GetCostItem();
    costItem_->SetItemAndText(static_cast<int>(price.itemid()), price.quantity(), "", false);
    SetColor("buyBtn/costBuy/textCost", Owned(static_cast<int>(price.itemid())) < price.quantity() ? kShort : kEnough);
    SetText("discount/discountLabel", Format("超值{0}%", item.GetSuperValue()));
    SetActive("buyedLabel", item.isAllSellBuy());
    SetActive("buyBtn", !item.isAllSellBuy());
    const int baseId = item.GetBlackMarketBaseId();
    const int id = item.GetId();
    const int priceItem = static_cast<int>(price.itemid());
    const int priceCount = price.quantity();
    BindClick("buyBtn", [baseId, id, priceItem, priceCount] {
        LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
            priceItem, priceCount, [baseId, id] { Market().OnSendBlackMartketBuyProduct(baseId, id, 1); }, CloseShop);
    });
}

void CollectionShopView::OnLoadComplete() {
    BindClick("btnMask", &CollectionShopView::CloseSelf);
    BindClick("win/bottom/btn_return", &CollectionShopView::CloseSelf);
    BindClick("win/top/refreshBtn", &CollectionShopView::OnClickRefresh);
    Listen(kBlackMarketUpdateDataSuccess, &CollectionShopView::RefreshAll);
    Listen(kBlackMarketRewardSuccess, [this] {
        CollectSysMgr::Instance().GetUserCollectDataReq();
        RefreshAll();
    });
    Listen(kOnShopPanelOpen, &CollectionShopView::CloseSelf);
    propItem_->SetImgFrameVisible(false);
}

void CollectionShopView::OnShow() {
    Market().OnSendGetBlackMarketData(kMarket);
    RefreshAll();
}

void CollectionShopView::RefreshAll() {
    const BlackMarketViewData* market = Market().GetNowMarketViewData(kMarket);
    if (!market || IsDestroy()) return;
    RefreshTimer();
    const auto price = market->GetNowPrice();
    // A market without a restock price offers no paid restock.
    SetActive("win/top/refreshBtn/costBuy", price.has_value());
    if (price) costItem_->SetItemAndText(static_cast<int>(price->itemid()), price->quantity(), "", false);
    const auto& goods = market->GetNowGoodsList();
    SetActive("win/bottom/goodsList", !goods.empty());
    goodsList_.Show(goods, [](CollectionShopItem& cell, const BlackMarketItemData& item) { cell.SetItemData(item); });
    propItem_->SetData(kCurrency, 0);
    SetText("win/top/diamondBox/consumeItemNum", std::to_string(Owned(kCurrency)));
    const int left = market->GetMaxRefreshCount() - market->GetNowRefreshCount();
    SetText("win/top/refreshTips",
            LanguageManager::Instance().GetText(kRefreshCountText, left, market->GetMaxRefreshCount()));
    SetInteractable("win/top/refreshBtn", price.has_value() && left > 0);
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
            Market().OnSendGetBlackMarketData(kMarket);
            StopTimer(std::exchange(timerId, 0));
            ++requestNum;
        }
    };
    tick();
    timerId = Every(1, tick);
}

void CollectionShopView::OnClickRefresh() {
    const BlackMarketViewData* market = Market().GetNowMarketViewData(kMarket);
    const auto price = market ? market->GetNowPrice() : std::nullopt;
    if (!price) return;
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        static_cast<int>(price->itemid()), price->quantity(), [] { Market().OnSendRefreshMarket(kMarket); },
        [this] { CloseSelf(); });
}

}  // namespace wk
