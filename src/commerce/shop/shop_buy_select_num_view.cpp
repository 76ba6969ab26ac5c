/*
 * Runs a dialog that picks how many of one shop goods to buy. OnInit takes the goods and the kind
 * of limit, OnShow resets the count to 1, and the buttons and the typed field all change nowNum
 * and then pass through FixNowNum. That step brings the count into range, writes it back to the
 * field and redraws the cost, so nowNum is valid by the time the buy button reads it.
 */
#include "commerce/shop/shop_buy_select_num_view.h"

#include <algorithm>

#include "base/home_base/main_home_base_panel_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/item_type.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/ui/input_field.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {
namespace {

constexpr int kNoLimit = 9999;
constexpr int kTen = 10;
/// The count field (`inputField`).
constexpr const char* kInputField = "Win/rectInput/InputField";

int Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

int MineralStoreCapacity() { return static_cast<int>(MainHomeBasePanelManager::Instance().data.GetMineralMaxNum()); }

}  // namespace

// The dialog hears no event, so it has no AddEventListener or RemoveEventListener.
void ShopBuySelectNumView::OnInit(const Args& args) {
    if (const auto* id = args.Find<std::string>(0)) {
        // Text that is not a number becomes id 0 and takes the same path as an id that is not
        // stored: an error is logged and data is emptied.
        const md::ShopGoods* goods = LobbyShopManager::Instance().GetGoodsData(ParseInt(*id).value_or(0));
        if (!goods) Log::LogError("ShopBuySelectNumView: goods {0} is not stored", *id);
        data = goods ? std::optional(*goods) : std::nullopt;
        if (goods && goods->itemid() == ToInt(EItemType::Ore)) selectNumType = SelectNumType::Ore;
    } else if (const auto* goods = args.Find<md::ShopGoods>(0)) {
        data = *goods;
    }
    // Read last, so an explicit type overrides the Ore type derived from the goods above.
    if (const auto* type = args.Find<SelectNumType>(1)) selectNumType = *type;
}

void ShopBuySelectNumView::OnLoadComplete() {
    BindClick("btnMask", &ShopBuySelectNumView::OnBtnMaskClick);
    // textTitle keeps the template's text.
    item->inWin = "ShopBuySelectNumView";
    item->BindClick("hor/btnBuy", [this] {
        item->BuyWithNum(nowNum);
        CloseSelf();
    });
    Get<InputField>(kInputField)->onEndEdit.Add(Own<std::string>([this](const std::string& text) {
        // Unreadable text counts as 0, which FixNowNum raises to 1.
        nowNum = ParseInt(text).value_or(0);
        FixNowNum();
    }));
    BindClick("Win/rectInput/btnDel", &ShopBuySelectNumView::OnBtnDelClick);
    BindClick("Win/rectInput/btnDelTen", &ShopBuySelectNumView::OnBtnDelTenClick);
    BindClick("Win/rectInput/btnAdd", &ShopBuySelectNumView::OnBtnAddClick);
    BindClick("Win/rectInput/btnAddTen", &ShopBuySelectNumView::OnBtnAddTenClick);
    BindClick("Win/rectInput/btnMax", &ShopBuySelectNumView::OnBtnMaxClick);
}

void ShopBuySelectNumView::OnBtnMaskClick() { CloseSelf(); }
void ShopBuySelectNumView::OnBtnDelClick() { Change(-1); }
void ShopBuySelectNumView::OnBtnDelTenClick() { Change(-kTen); }
void ShopBuySelectNumView::OnBtnAddClick() { Change(1); }
void ShopBuySelectNumView::OnBtnAddTenClick() { Change(kTen); }

void ShopBuySelectNumView::OnBtnMaxClick() {
    // The only caller that also limits by what the player can pay; typing and the step buttons may
    // go beyond it.
    nowNum = GetMaxNum(true);
    FixNowNum();
}

void ShopBuySelectNumView::OnShow() {
    if (data)
        item->SetData(*data);
    else
        Log::LogError("ShopBuySelectNumView: no goods to show");
    nowNum = 1;
    FixNowNum();
}

void ShopBuySelectNumView::Change(int delta) {
    nowNum += delta;
    FixNowNum();
}

int ShopBuySelectNumView::UnitPrice() const {
    return data && !data->pricelist().empty() ? PriceToPay(data->pricelist(0)) : 0;
}

int ShopBuySelectNumView::GetMaxNum(bool checkCanBuy) const {
    // A negative count means no purchase limit, while 0 stays a real limit of nothing.
    int limit = !data || data->canbuyitemcount() < 0 ? kNoLimit : data->canbuyitemcount();
    // Goods without a price have nothing to pay with, so only their purchase limit bounds them.
    if (limit > 0 && checkCanBuy && data && !data->pricelist().empty()) {
        const int unit = UnitPrice();
        // Whole units only: with 100 owned, a price of 30 and a limit of 20, the result is 3. A
        // unit price of 0 gives 0 and avoids dividing by zero.
        limit = std::min(limit, unit > 0 ? Owned(data->pricelist(0).itemid()) / unit : 0);
    }
    // Ore is also bounded by free storage: capacity 500 with 480 owned leaves 20. The result can
    // be zero or negative when the store is full.
    if (selectNumType == SelectNumType::Ore)
        limit = std::min(MineralStoreCapacity() - Owned(ToInt(EItemType::Ore)), limit);
    return limit;
}

void ShopBuySelectNumView::FixNowNum() {
    // Raised to at least 1 because std::clamp needs its upper bound not below its lower one; the
    // count therefore stays 1 even when nothing can be bought.
    const int max = std::max(GetMaxNum(false), 1);
    nowNum = std::clamp(nowNum, 1, max);
    // Set without notifying, so correcting the field does not raise its change events.
    Get<InputField>(kInputField)->SetTextWithoutNotify(std::to_string(nowNum));
    // Goods that did not come, or come without a price, have no cost to show (OnShow has logged the first).
    if (!data || data->pricelist().empty()) return;
    const int priceItem = data->pricelist(0).itemid();
    const int cost = UnitPrice() * nowNum;
    auto costItem = item->GetWidget<CostItem>("hor/btnBuy/costBuy");
    costItem->SetItemAndText(priceItem, cost, "", true);
    // Black replaces the widget's own cost text only when the player holds enough for the whole
    // count.
    if (Owned(priceItem) >= cost) costItem->SetCostText(Format("<color=black>{0}</color>", cost));
}

}  // namespace wk
