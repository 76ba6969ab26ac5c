#include "commerce/shop/shop_panel_money_item.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/item_config.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/text/text_codecs.h"
#include "core/util/time_utils.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"

namespace wk {
namespace {

constexpr int kGoldCoinForDiamonds = 401001;
constexpr int kRedDotPages[] = {20101, 20102, 20103, 401};
constexpr float kTenths = 10;
constexpr float kPercent = 100;
/// The hosts that a row closes when the player leaves to get more of a currency, in the order they are asked.
constexpr std::pair<const char*, WindowModel> kClosingHosts[] = {
    {"ShopGiftBagView", WindowModel::ShopGiftBagView},
    {"ShopBuyEnergyView", WindowModel::ShopBuyEnergyView},
    {"ShopBuySelectNumView", WindowModel::ShopBuySelectNumView},
    {"ShopBuyPackView", WindowModel::ShopBuyPackView},
};

std::string ItemName(int itemId) {
    const auto* item = itemId > 0 ? Configs::ItemConfig().Find(itemId) : nullptr;
    return item ? item->Name : std::string();
}

int RefreshKind(const md::ShopGoods& goods) { return goods.refreshtype().empty() ? -1 : goods.refreshtype(0); }

std::string RestText(int refreshKind, int left) {
    switch (static_cast<ShopEnum::ShopRefreshType>(refreshKind)) {
        case ShopEnum::ShopRefreshType::Daily: return Format("今日剩余{0}次", left);
        case ShopEnum::ShopRefreshType::Week: return Format("本周剩余{0}次", left);
        case ShopEnum::ShopRefreshType::Month: return Format("本月剩余{0}次", left);
        default: return {};
    }
}

}  // namespace

// Its Init: the host makes the row on its node, which brings the node and the view's resources (resComp).
void ShopPanelMoneyItem::OnInit() {
    // A row whose template makes its root a button (btnPreview) buys from a tap anywhere on it.
    if (GetNode()->TryGet<Button>()) BindClick("", [this] { OnbtnPreviewClick(); });
    BindClick("hor/btnAdFree", &ShopPanelMoneyItem::OnbtnAdFreeClick);
    BindClick("hor/btnFree", &ShopPanelMoneyItem::OnbtnFreeClick);
    BindClick("hor/btnBuy", [this] { OnBtnBuyClick(); });
    // A touch on the price is a touch on the buy button, not a look at the price item.
    costItem->SetCanClick(false);
}

void ShopPanelMoneyItem::OnbtnPreviewClick() {
    if (data && price.buytype() == md::SHOP_BUY_TYPE_RECHARGE) OnBtnBuyClick();
}

// The cost widget and the item cells are widgets on the row's node and end with it.
void ShopPanelMoneyItem::OnDestroy() {
    if (timerId) StopTimer(std::exchange(timerId, 0));
    propItemDataList.clear();
}

void ShopPanelMoneyItem::SetData(const md::ShopGoods& goods) {
    data = goods;
    cfg = Configs::ShopConfig().Find(goods.goodsid());
    if (!cfg) return SetActive(false);
    // A reused row hidden for an earlier goods would otherwise stay hidden for this one.
    SetActive(true);
    SetText("textName", cfg->ItemName);
    for (const char* control :
         {"hor/btnAdFree", "hor/btnFree", "hor/btnBuy", "hor/btnBuy/textPrice", "hor/imgSoldOut", "hor/textRestTime"}) {
        SetActive(control, false);
    }
    bindRedDot(goods.goodsid());
    // Goods listed without a price get an empty one, which shows no buy control, rather than stop the row's drawing.
    price = goods.pricelist().empty() ? md::ShopPrice() : goods.pricelist(0);
    const bool onSale = goods.canbuyitemcount() != 0;
    if ((onSale || KeepsPriceWhenSoldOut()) && !ShowPriceControl()) return SetActive(false);
    if (!onSale) ShowSoldOut();
    if (!ShowBadges()) return SetActive(false);
    ShowLimit();
    ShowItems();
    advert.TrackAdShow(Get("hor/btnAdFree")->ActiveSelf(), &*data);
}

bool ShopPanelMoneyItem::ShowPriceControl() {
    switch (price.buytype()) {
        case md::SHOP_BUY_TYPE_ITEM:
            priceCount = PriceToPay(price);
            if (priceCount < 1) {
                SetActive("hor/btnFree", true);
                break;
            }
            SetActive("hor/btnBuy", true);
            SetActive("hor/btnBuy/costBuy", true);
            costItem->SetItemAndText(price.itemid(), priceCount, "", false);
            break;
        case md::SHOP_BUY_TYPE_AD:
            SetActive("hor/btnAdFree", true);
            SetActive("hor/btnAdFree/Image", PlatformManager::IsOpenVideoAD());
            ShopGoodsAdvert::ShowSpent(*this, "hor/btnAdFree", price.adid());
            break;
        case md::SHOP_BUY_TYPE_RECHARGE: {
            if (!Configs::RechargeActivity().Contains(price.itemid())) return false;
            SetActive("hor/btnBuy", true);
            SetActive("hor/btnBuy/costBuy", false);
            SetActive("hor/btnBuy/textPrice", true);
            // No price recolours the button (btnBuyBgImg) or its cost, so btnBuyOldColor and btnBuyTextOldColor
            // need not be kept to take back.
            const float fontSize = Get<Text>("hor/btnBuy/textPrice")->FontSize();
            SetText("hor/btnBuy/textPrice", LobbyShopManager::Instance().GetRechargePriceStr(price.itemid(), fontSize));
            break;
        }
        case md::SHOP_BUY_TYPE_FREE: SetActive("hor/btnFree", true); break;
        default: break;
    }
    return true;
}

void ShopPanelMoneyItem::ShowSoldOut() {
    const bool countsDown =
        RefreshKind(*data) == ToInt(ShopEnum::ShopRefreshType::Minute) && data->nextcanbuyendtime() >= 1;
    SetActive("hor/textRestTime", countsDown);
    SetActive("hor/imgSoldOut", !countsDown);
    if (countsDown) AddTimer();
}

bool ShopPanelMoneyItem::ShowBadges() {
    const bool onSale = data->canbuyitemcount() != 0;
    std::string discount;
    if (onSale && price.buytype() == md::SHOP_BUY_TYPE_RECHARGE) {
        const auto* recharge = Configs::RechargeActivity().Find(price.itemid());
        if (!recharge) return false;
        if (recharge->Discount > 0) discount = MoneyDiscountText(recharge->Discount);
    } else if (onSale && price.num() >= 1 && price.discountnum() >= 1 && price.discountnum() < price.num()) {
        // A zero discount price means none and a higher one is no discount: neither gets a "0.0折" badge.
        // "8折" is eight tenths of the list price.
        discount =
            Format("{0:0.0}折", static_cast<float>(price.discountnum()) / static_cast<float>(price.num()) * kTenths);
    }
    SetActive("imgDiscount", !discount.empty());
    SetText("imgDiscount/textDiscount", discount);

    const bool isDouble = onSale && data->isfirstdoublereward() && data->boughtnumber() < 1;
    SetActive("imgDouble", isDouble);
    int bonus = 0;
    for (const md::Reward& extra : data->extraitemreward()) {
        if (static_cast<int>(extra.itemid()) == cfg->ItemID) bonus += extra.quantity();
    }
    // A goods of no items of its own has no share to give the bonus as.
    const bool showsBonus = onSale && !isDouble && bonus >= 1 && data->itemcount() >= 1;
    SetActive("imgMuch", showsBonus);
    if (showsBonus) {
        SetText("imgMuch/textMuchAdd",
                Format("+{0:0}%", static_cast<float>(bonus) / static_cast<float>(data->itemcount()) * kPercent));
    }
    return true;
}

void ShopPanelMoneyItem::ShowLimit() {
    const int kind = RefreshKind(*data);
    const bool shows = kind >= 0 && kind != ToInt(ShopEnum::ShopRefreshType::Minute) && showLimit;
    SetActive("textRest", shows);
    if (shows) SetText("textRest", RestText(kind, data->canbuyitemcount()));
}

void ShopPanelMoneyItem::ShowItems() {
    propItemDataList.assign({{data->itemid(), data->itemcount()}});
    for (const md::Reward& extra : data->extraitemreward()) {
        propItemDataList.emplace_back(static_cast<int>(extra.itemid()), extra.quantity());
    }
    nowPropCount = (data->itemid() > 0 ? 1 : 0) + (data->extraitemreward().empty() ? 0 : cfg->ExtraItemCount.Count());
    // The row's RefreshNeedPropItemList: one cell a pair from the strip's template, spare cells hidden. A pair whose
    // item has no row gets no cell, as a cell for it would have nothing to show.
    std::vector<PropData> props;
    for (const PropDataBase& entry : propItemDataList) {
        if (auto prop = PropHelper::getPropDataByID(entry.propID, entry.count)) props.push_back(std::move(*prop));
    }
    // The list lays the entries out, in place of four fixed layouts of slots (propItemPosTrsDic). Choose-your-own
    // goods show their slots in its place: the strip is filled all the same and hidden, so that a reused row keeps no
    // earlier goods' items under the slots.
    rectScroll->SetActive(data->selectitemmap().empty());
    const std::string showImage = cfg->ShowImage;
    rectScroll->Show(props, [showImage](PropItem& cell, const PropData&) {
        if (!showImage.empty() && cell.Index() == 0) cell.SetIconImg(showImage);
    });
    rectScroll->FitCellsToWidth();
}

void ShopPanelMoneyItem::bindRedDot(int goodsId) {
    const Ref<Node> marker = GetNode()->Find("RedDotItem");
    if (!marker) return;
    const bool dotted = cfg && std::ranges::find(kRedDotPages, cfg->ShopIndex) != std::end(kRedDotPages);
    // An empty id hides the marker and lets go of the last goods' dot, which would light a reused row again.
    redId = dotted ? "mainView_shop_" + std::to_string(goodsId) : "";
    BindRedDot(marker, redId);
}

void ShopPanelMoneyItem::AddTimer() {
    if (timerId) StopTimer(std::exchange(timerId, 0));
    RefreshTime();
}

void ShopPanelMoneyItem::RefreshTime() {
    if (!data) return;
    if (data->nextcanbuyendtime() < 1) return SetText("hor/textRestTime", "");
    const auto reload = [this] {
        timerId = 0;
        // Given goods with no end time while it counted down, the row has nothing to wait for and nothing to refresh.
        if (!data || data->nextcanbuyendtime() < 1) return SetText("hor/textRestTime", "");
        if (goodsTimeOverCB) return goodsTimeOverCB();
        LobbyShopManager::Instance().GetShopPanelGoodsListReq();
    };
    timerId = ShowCountdown(*this, "hor/textRestTime", [this] { return data->nextcanbuyendtime(); }, "{0}",
                            TimeUtils::FormatSecondToHHMMSS,
                            {.run = reload, .text = TimeUtils::FormatSecondToHHMMSS(0), .atZero = true});
}

void ShopPanelMoneyItem::OnBtnBuyClick() {
    if (!data) return;
    // A card bought by a tap anywhere on it reaches here for free and advert goods too: they take their own way.
    if (price.buytype() == md::SHOP_BUY_TYPE_FREE) return OnbtnFreeClick();
    if (price.buytype() == md::SHOP_BUY_TYPE_AD) return OnbtnAdFreeClick();
    if (cfg && cfg->BatchPurchase == 1 && inWin != "ShopBuySelectNumView") {
        UIManager::OpenWindow(WindowModel::ShopBuySelectNumView, {*data});
        return;
    }
    BuyWithNum(1);
}

// Advert and free goods are bought by their own buttons, which a tap on the card reaches too (OnBtnBuyClick); no
// count applies to them, so they buy nothing here.
void ShopPanelMoneyItem::BuyWithNum(int num) {
    if (!data) return;
    if (price.buytype() == md::SHOP_BUY_TYPE_RECHARGE) {
        PurchaseManager::PayHandleFlow({.goodsId = price.itemid()});
        return;
    }
    if (price.buytype() != md::SHOP_BUY_TYPE_ITEM) return;
    const int goodsId = data->goodsid();
    const Action buy = [goodsId, num] {
        LobbyShopManager::Instance().GetUserShoppingReq(goodsId, md::SHOP_BUY_TYPE_ITEM, num);
    };
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(price.itemid(), priceCount * num,
                                                             Own([this, buy] { CheckOpenComfirmTips(buy); }),
                                                             Own([this] { CloseHostWindow(); }), jumpToQuickShop);
}

void ShopPanelMoneyItem::CloseHostWindow() const {
    for (const auto& [name, window] : kClosingHosts) {
        if (inWin == name) return UIManager::CloseWindow(window);
    }
}

std::string ShopPanelMoneyItem::MoneyDiscountText(float discount) const { return Format("{0:0.0}折", discount); }

bool ShopPanelMoneyItem::AsksBeforeSpendingDiamonds() const { return data->goodsid() == kGoldCoinForDiamonds; }

void ShopPanelMoneyItem::CheckOpenComfirmTips(Action onBuy) {
    if (!AsksBeforeSpendingDiamonds() || price.itemid() != ToInt(EItemType::Diamond) ||
        LobbyShopManager::Instance().isToggleBuyGoldCoin) {
        return onBuy();
    }
    const std::string text = Format("确认使用{0}{1}购买{2}{3}吗？", PriceToPay(price),
                                    ItemName(ToInt(EItemType::Diamond)), data->itemcount(), ItemName(data->itemid()));
    const Delegate<bool> onToggle = [](bool isOn) {
        if (isOn) LobbyShopManager::Instance().isToggleBuyGoldCoin = true;
    };
    UIManager::OpenWindow(WindowModel::CommonMsgPopView,
                          {text, onBuy, Action([] {}), CommonMsgPopViewToggleData{"本次登录不再弹出", onToggle}});
}

void ShopPanelMoneyItem::OnbtnFreeClick() {
    if (data) LobbyShopManager::Instance().GetUserShoppingReq(data->goodsid(), FreeBuyType(), 1);
}

void ShopPanelMoneyItem::OnbtnAdFreeClick() {
    if (data) LobbyShopManager::Instance().BuyWithAdvert(data->goodsid(), getVideoParam());
}

void ShopPanelMoneyItem::SetItemPosAndSize(const std::vector<ShopPackAdjustTool::Vector>& posList,
                                           const std::vector<ShopPackAdjustTool::Vector>& sizeList) {
    if (posList.empty() && sizeList.empty()) return;
    const auto cells = rectScroll->Cells();
    for (size_t i = 0; i < cells.size() && i < propItemDataList.size(); ++i) {
        auto& rect = *cells[i]->GetNode()->Get<RectTransform>();
        if (i < posList.size()) rect.SetAnchoredPosition({posList[i][0], posList[i][1]});
        if (i < sizeList.size()) cells[i]->GetNode()->SetLocalScale({sizeList[i][0], sizeList[i][1], sizeList[i][2]});
    }
}

}  // namespace wk
