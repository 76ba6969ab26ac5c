#include "activities/black_market/black_market_main_view.h"

#include "core/format.h"
#include "core/text/language_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kFireCoin = 10101003;
constexpr int kRefreshesLeftText = 1092;

BlackMarketManager& Market() { return BlackMarketManager::Instance(); }

/// Buys once the player holds the price; when short and the player goes to get more, the window gives way.
void PayThen(const md::Reward& price, Action onEnough) {
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(price.itemid(), static_cast<int>(price.quantity()),
                                                             onEnough,
                                                             [] { UIManager::CloseWindow(WindowModel::BlackMarket); });
}

}  // namespace

void BlackMarketItem::OnInit() { BindClick("buyBtn", &BlackMarketItem::OnClick); }

void BlackMarketItem::SetItemData(const BlackMarketItemData& data) {
    itemData = data;
    SetText("nameLabel", data.GetGoodsName());
    const auto prop = data.GetPropData();
    GetWidget<PropItem>("PropItem")->SetData(prop ? prop->propID : 0, prop ? prop->count : 0);
    SetText("limitLabel", Format("限购{0}次", data.GetLimitAmount()));
    const md::Reward& cost = data.GetCostItem();
    GetWidget<CostItem>("buyBtn/costBuy")->SetItemAndText(cost.itemid(), std::to_string(cost.quantity()));
    SetText("discount/discountLabel", Format("超值{0}%", data.GetSuperValue()));
    SetActive("buyedLabel", data.isAllSellBuy());
    SetActive("buyBtn", !data.isAllSellBuy());
}

void BlackMarketItem::OnClick() {
    const BlackMarketItemData goods = itemData;
    PayThen(goods.GetCostItem(),
            [goods] { Market().OnSendBlackMartketBuyProduct(goods.GetBlackMarketBaseId(), goods.GetId(), 1); });
}

BlackMarketViewData* BlackMarketMainView::viewData() { return Market().GetNowMarketViewData(kBlackMarketWindow); }

void BlackMarketMainView::OnLoadComplete() {
    InitBtnAndUI();
    AddEvent();
}

void BlackMarketMainView::InitBtnAndUI() {
    BindClick("btnMask", &BlackMarketMainView::CloseSelf);
    BindClick("win/bottom/btn_return", &BlackMarketMainView::CloseSelf);
    BindClick("win/top/refreshBtn", &BlackMarketMainView::OnClickRefresh);
    BindClick("win/top/diamondBox/btn_addDiamand", &BlackMarketMainView::OnClickAdd);
    SetActive("win/top/diamondBox/btn_addDiamand", PlatformManager::IsSupportPay());
}

void BlackMarketMainView::AddEvent() {
    Listen(kBlackMarketUpdateDataSuccess, &BlackMarketMainView::RefreshAll);
    Listen(kBlackMarketRewardSuccess, &BlackMarketMainView::RefreshAll);
}

void BlackMarketMainView::OnShow() {
    // Nothing else fetches this stall: a missing or spent one is asked for before the window decides.
    if (!viewData() || viewData()->IsOverTime()) {
        FetchThenShow();
    } else {
        ShowOrClose();
    }
}

Task<> BlackMarketMainView::FetchThenShow() {
    co_await Market().FetchStall(kBlackMarketWindow);
    if (!IsDestroy()) ShowOrClose();
}

void BlackMarketMainView::ShowOrClose() {
    if (viewData() && viewData()->GetIsOpen()) return RefreshAll();
    ViewHelper::showTipView("暂未开放");
    CloseSelf();
}

void BlackMarketMainView::OnHide() {
    if (viewData() && viewData()->GetIsRed()) viewData()->SetIsRedInInit();
}

void BlackMarketMainView::RefreshAll() {
    if (!viewData()) return;
    RefreshTimer();
    RefreshCostLabel();
    RefreshGoodsList();
    RefreshDiamondCount();
    UpdateRefreshCount();
}

void BlackMarketMainView::RefreshTimer() {
    if (timer > 0) StopTimer(std::exchange(timer, 0));
    if (viewData()->IsOverTime()) return;
    timer = StartTimer(0, &BlackMarketMainView::TimeToDo, true, 1);
}

/// One window fetches one renewal; its reply starts the countdown again.
void BlackMarketMainView::TimeToDo() {
    SetText("win/top/timeLabel", viewData()->GetNowRemainTime() + "后刷新");
    if (!viewData()->IsOverTime() || requestNum >= 1) return;
    OverNightToRefreshData();
    StopTimer(std::exchange(timer, 0));
    ++requestNum;
}

void BlackMarketMainView::OverNightToRefreshData() { Market().OnSendGetBlackMarketData(kBlackMarketWindow); }

/// Without a price for the next refresh there is none to pay for.
void BlackMarketMainView::RefreshCostLabel() {
    const auto price = viewData()->GetNowPrice();
    costItem->SetActive(price.has_value());
    if (price) costItem->SetItemAndText(price->itemid(), std::to_string(price->quantity()));
}

void BlackMarketMainView::UpdateRefreshCount() {
    const BlackMarketViewData& stall = *viewData();
    const int max = stall.GetMaxRefreshCount();
    SetText("win/top/refreshTips",
            LanguageManager::Instance().GetText(kRefreshesLeftText, max - stall.GetNowRefreshCount(), max));
    SetInteractable("win/top/refreshBtn", stall.GetNowRefreshCount() != max && stall.GetNowPrice().has_value());
}

void BlackMarketMainView::RefreshGoodsList() { goodsList.Show(viewData()->GetNowGoodsList(), &OnGetItemByIndex2); }

void BlackMarketMainView::OnGetItemByIndex2(BlackMarketItem& cell, const BlackMarketItemData& goods) {
    cell.SetItemData(goods);
}

void BlackMarketMainView::RefreshDiamondCount() {
    diamondCostItem->SetItemAndText(kFireCoin,
                                    std::to_string(LobbyPlayerDataManager::Instance().GetItemOwnNums(kFireCoin)));
}

void BlackMarketMainView::OnClickRefresh() {
    const auto price = viewData() ? viewData()->GetNowPrice() : std::nullopt;
    if (price) PayThen(*price, [] { Market().OnSendRefreshMarket(kBlackMarketWindow); });
}

void BlackMarketMainView::OnClickAdd() {
    CloseSelf();
    LobbyPlayerDataManager::FireBuyNotEngougJumpEvent(kFireCoin, false);
}

}  // namespace wk
