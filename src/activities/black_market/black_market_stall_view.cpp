#include "activities/black_market/black_market_stall_view.h"

#include "core/format.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/countdown.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kRefreshesLeftText = 1092;
constexpr Color kShort{1, 0, 0, 1};
constexpr Color kEnough{0, 0, 0, 1};

BlackMarketManager& Manager() { return BlackMarketManager::Instance(); }

}  // namespace

void PayAtStall(const md::Reward& price, Action onEnough, Action giveWay) {
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(static_cast<int>(price.itemid()),
                                                             static_cast<int>(price.quantity()), onEnough, giveWay);
}

// The buy button's one handler (`InitBtn`). The item and price widgets are nodes of the cell and go with it, so the
// cell has no OnDestroy of its own.
void BlackMarketItem::OnInit() { BindClick("buyBtn", &BlackMarketItem::OnClick); }

// A cell shows its goods alone, so the list's index is not passed.
void BlackMarketItem::SetItemData(const BlackMarketItemData& goods, Action giveWay, bool marksShort) {
    goods_ = goods;
    giveWay_ = std::move(giveWay);
    RefreshNameLabel();
    RefreshPropItem();
    RefreshLimitLabel();
    RefreshCostBuy(marksShort);
    RefreshDiscountLabel();
    RefreshActiveBtn();
}

BlackMarketItem::BlackMarketItem()
    : GoodsCell({.item = "PropItem",  // its propItemObj
                 .name = "nameLabel",
                 .limit = "limitLabel",
                 .price = "buyBtn/costBuy",  // its costItem
                 .buy = "buyBtn",
                 .soldOut = "buyedLabel"}) {}

void BlackMarketItem::RefreshNameLabel() { FillName(*this, goods_.GetGoodsName()); }
void BlackMarketItem::RefreshPropItem() { FillItemOrClear(*this, goods_.GetPropData()); }
void BlackMarketItem::RefreshLimitLabel() { FillLimit(*this, goods_.GetLimitStr()); }

void BlackMarketItem::RefreshCostBuy(bool marksShort) {
    const md::Reward& price = goods_.GetCostItem();
    const int priceItem = static_cast<int>(price.itemid());
    const int priceCount = static_cast<int>(price.quantity());
    FillPrice(*this, priceItem, priceCount);
    if (marksShort) {
        const bool shortOf = LobbyPlayerDataManager::Instance().GetItemOwnNums(priceItem) < priceCount;
        SetColor("buyBtn/costBuy/textCost", shortOf ? kShort : kEnough);
    }
}

void BlackMarketItem::RefreshDiscountLabel() {
    SetText("discount/discountLabel", Format("超值{0}%", goods_.GetSuperValue()));
}

void BlackMarketItem::RefreshActiveBtn() { FillSoldOut(*this, goods_.isAllSellBuy()); }

void BlackMarketItem::OnClick() {
    const BlackMarketItemData goods = goods_;
    PayAtStall(
        goods.GetCostItem(),
        [goods] { Manager().OnSendBlackMartketBuyProduct(goods.GetBlackMarketBaseId(), goods.GetId(), 1); }, giveWay_);
}

BlackMarketViewData* BlackMarketStallView::Stall() const { return Manager().GetNowMarketViewData(Market()); }

// The countdown is not started here: RefreshTimer runs in the RefreshAll of every show, before anything is drawn.
void BlackMarketStallView::OnLoadComplete() {
    InitBtnAndUI();
    AddEvent();
}

void BlackMarketStallView::InitBtnAndUI() {
    BindClick("btnMask", &BlackMarketStallView::CloseSelf);
    BindClick("win/bottom/btn_return", &BlackMarketStallView::CloseSelf);
    BindClick("win/top/refreshBtn", &BlackMarketStallView::OnClickRefresh);
}

// The listeners, the countdown and the cost and currency widgets end with the window, and the stall (viewData) is read
// afresh each time, so it needs no RemoveEvent and no OnDestroy.
void BlackMarketStallView::AddEvent() {
    Listen(kBlackMarketUpdateDataSuccess, &BlackMarketStallView::RefreshAll);
    Listen(kBlackMarketRewardSuccess, &BlackMarketStallView::OnBuySucess);
}

void BlackMarketStallView::RefreshAll() {
    const BlackMarketViewData* stall = Stall();
    // Nothing to draw before the stall comes; a reply heard while the window is torn down (its listeners go last)
    // leaves it alone.
    if (!stall || IsDestroy()) return;
    RefreshTimer();
    RefreshCostLabel(*stall);
    RefreshGoodsList(*stall);
    RefreshCurrency();
    UpdateRefreshCount(*stall);
}

void BlackMarketStallView::RefreshTimer() {
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    if (Stall()->IsOverTime()) return;
    TimeToDo();
}

/// One window fetches one renewal; its reply starts the countdown again. The label ticks the stall's time left as
/// `BlackMarketViewData::GetNowRemainTime` writes it. The countdown runs its own ticks, so this starts it and takes no
/// timer id; the fetch at the end is the tick's last step.
void BlackMarketStallView::TimeToDo() {
    const auto renew = [this] {
        timerId = 0;
        if (requestNum >= 1) return;
        OverNightToRefreshData();
        ++requestNum;
    };
    timerId = ShowCountdown(*this, "win/top/timeLabel",
                            [this] {
                                const BlackMarketViewData* stall = Stall();
                                return stall ? stall->GetRefreshTime() : 0;
                            },
                            "{0}后刷新", TimeUtils::FormatSecondToDDHHMMSS,
                            // Past the end it reads "0时0分0秒" and "后刷新" until a restock reply redraws it.
                            {.run = renew, .text = TimeUtils::FormatSecondToDDHHMMSS(0) + "后刷新", .atZero = true});
}

void BlackMarketStallView::OverNightToRefreshData() { Manager().OnSendGetBlackMarketData(Market()); }

/// Without a price for the next refresh there is none to pay for.
void BlackMarketStallView::RefreshCostLabel(const BlackMarketViewData& stall) {
    const auto price = stall.GetNowPrice();
    costItem->SetActive(price.has_value());
    if (price) costItem->SetItemAndText(static_cast<int>(price->itemid()), std::to_string(price->quantity()));
}

// The grid is a cell list made with the window, so no isInit flag says whether it has been set up.
void BlackMarketStallView::RefreshGoodsList(const BlackMarketViewData& stall) {
    const auto& goodsDataList = stall.GetNowGoodsList();
    if (HidesEmptyGoodsList()) SetActive("win/bottom/goodsList", !goodsDataList.empty());
    goodsList.Show(goodsDataList,
                   [this](BlackMarketItem& cell, const BlackMarketItemData& row) { OnGetItemByIndex2(cell, row); });
}

// The cell list finds the cell of an index and the goods it shows, and skips an index outside the goods.
void BlackMarketStallView::OnGetItemByIndex2(BlackMarketItem& cell, const BlackMarketItemData& goods) {
    cell.SetItemData(goods, Own([this] { CloseSelf(); }), MarksShortPrice());
}

void BlackMarketStallView::UpdateRefreshCount(const BlackMarketViewData& stall) {
    const int max = stall.GetMaxRefreshCount();
    const int left = max - stall.GetNowRefreshCount();
    SetText("win/top/refreshTips", LanguageManager::Instance().GetText(kRefreshesLeftText, left, max));
    // A stall without a refresh price has nothing to charge, so it offers no refresh.
    SetInteractable("win/top/refreshBtn", stall.GetNowRefreshCount() != max && stall.GetNowPrice().has_value());
}

void BlackMarketStallView::OnClickRefresh() {
    const auto price = Stall() ? Stall()->GetNowPrice() : std::nullopt;
    if (price)
        PayAtStall(
            *price, [market = Market()] { Manager().OnSendRefreshMarket(market); }, Own([this] { CloseSelf(); }));
}

}  // namespace wk
