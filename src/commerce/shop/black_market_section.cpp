#include "commerce/shop/black_market_section.h"

#include "commerce/shop/shop_enum.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kFullPrice = 10;
constexpr const char* kSoldOut = "已售罄";

void ShowSoldOut() { UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string(kSoldOut)}); }

}  // namespace

// Its buyedLabel keeps the template's text.
void BlackShopItem::OnInit() {
    SetActive("buyBtn/discount", false);  // its imgDiscount
    BindClick("buyBtn", &BlackShopItem::OnClick);
}

BlackShopItem::BlackShopItem()
    : GoodsCell({.item = "buyBtn/PropItem",  // its propItemObj
                 .name = "buyBtn/nameLabel",
                 .limit = "buyBtn/limitLabel",
                 .price = "buyBtn/costBuy",  // its costItem
                 .soldOut = "buyBtn/buyed"}) {}

void BlackShopItem::SetItemData(const BlackMarketItemData& data, int /*index*/) {
    itemData_ = data;
    FillName(*this, data.GetGoodsName());
    if (const auto prop = data.GetPropData()) FillItem(*this, *prop);
    const bool soldOut = data.isAllSellBuy();
    FillLimit(*this, soldOut ? "" : data.GetLimitStr());
    const md::Reward& price = data.GetCostItem();
    FillPrice(*this, static_cast<int>(price.itemid()), static_cast<int>(price.quantity()));
    // Tenths of the price: a value of ten or more is no discount to show.
    const int tenths = data.GetSuperValue();
    const bool discounted = tenths >= 1 && tenths < kFullPrice;
    SetActive("buyBtn/discount", discounted);
    if (discounted) {
        SetText("buyBtn/discount/discountLabel", Format("{0}折", tenths));
        // Its imgDiscount, covering its frame from the atlas at the frame's size (`setNativeSize` off, `isCover` and
        // `useAtlas` on), shown once loaded. A picture that fails to load leaves the mark hidden, label and all, as the
        // label is a child of the picture's node.
        SetSprite("buyBtn/discount", ShopEnum::DicountBg(tenths), {.hideUntilLoaded = true});
    }
    FillSoldOut(*this, soldOut);
}

void BlackShopItem::OnClick() {
    if (!itemData_) return;  // a row tapped before its first fill has nothing to sell
    if (itemData_->isAllSellBuy()) {
        ShowSoldOut();
        return;
    }
    UIManager::OpenWindow(WindowModel::BuySureView, {*itemData_});
}

void BlackMarket::OnInit() {
    Listen(kBlackMarketUpdateDataSuccess, &BlackMarket::RefreshAll);
    Listen(kBlackMarketRewardSuccess, &BlackMarket::RefreshAll);
}

void BlackMarket::RefreshAll() {
    viewData_ = BlackMarketManager::Instance().GetNowMarketViewData(kBlackMarketShopPage);
    if (!viewData_) return;
    RefreshTimer();
    itemList_.Show(viewData_->GetNowGoodsList());  // RefreshListView: the rows, reused by position
    RectTransform::Of(*GetNode()).RebuildLayout();
}

void BlackMarket::RefreshTimer() {
    if (timer_ > 0) StopTimer(std::exchange(timer_, 0));
    if (viewData_->IsOverTime()) return;
    TimeToDo();
}

/// One section fetches one renewal at the end; its reply starts the countdown again.
void BlackMarket::TimeToDo() {
    const auto renew = [this] {
        timer_ = 0;
        if (requestNum_ >= 1) return;
        UIManager::CloseWindow(WindowModel::BuySureView);
        BlackMarketManager::Instance().GetBlackMarketDataReq();
        ++requestNum_;
    };
    timer_ = ShowCountdown(*this, "timeLabel", [this] { return viewData_->GetRefreshTime(); }, "{0}后刷新",
                           TimeUtils::FormatSecondToDDHHMMSS,
                           {.run = renew, .text = TimeUtils::FormatSecondToDDHHMMSS(0) + "后刷新", .atZero = true});
}

void BuySureView::OnInit(const Args& args) {
    const auto* data = args.Find<BlackMarketItemData>(0);
    itemData_ = data ? std::optional(*data) : std::nullopt;
}

void BuySureView::OnLoadComplete() {
    BindClick("btnMask", &BuySureView::CloseSelf);
    BindClick("Win/btnSure", &BuySureView::OnClick);
}

void BuySureView::OnShow() {
    if (!itemData_) return;
    if (const auto prop = itemData_->GetPropData()) propItem1->SetData(prop->propID, prop->count);
    const md::Reward& price = itemData_->GetCostItem();
    const int need = static_cast<int>(price.quantity());
    const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(static_cast<int>(price.itemid()));
    costItem_->SetItemAndText(static_cast<int>(price.itemid()), need,
                              owned < need ? "<color=red>{0}</color>" : "<color=white>{0}</color>", false);
}

void BuySureView::OnClick() {
    if (!itemData_) return;
    // Opened from a row while a buy of the same goods was on its way, the window holds the goods as they were before
    // that buy: it confirms them as the stall holds them now, so a buy that took the last one is not passed.
    const BlackMarketViewData* stall =
        BlackMarketManager::Instance().GetNowMarketViewData(itemData_->GetBlackMarketBaseId());
    if (const BlackMarketItemData* now = stall ? stall->FindGoods(itemData_->GetId()) : nullptr) itemData_ = *now;
    if (itemData_->isAllSellBuy()) {
        ShowSoldOut();
        CloseSelf();
        return;
    }
    const md::Reward& price = itemData_->GetCostItem();
    const BlackMarketItemData goods = *itemData_;
    const Action close = Own([this] { CloseSelf(); });
    const Action buy = Own([this, goods] {
        BlackMarketManager::Instance().OnSendBlackMartketBuyProduct(goods.GetBlackMarketBaseId(), goods.GetId(), 1);
        CloseSelf();
    });
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(static_cast<int>(price.itemid()),
                                                             static_cast<int>(price.quantity()), buy, close);
}

}  // namespace wk
