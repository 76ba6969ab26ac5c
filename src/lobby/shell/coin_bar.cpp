#include "lobby/shell/coin_bar.h"

#include <map>

#include "config/tables/function.h"
#include "config/tables/item_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/ports.h"
#include "core/text/number_text.h"
#include "engine/base/immortal.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

CurrencyRules& RulesOf(int itemId) { return Immortal<std::map<int, CurrencyRules>>()[itemId]; }

}  // namespace

// `CoinBarItem::Init`, run by the widget as it is made. The slot's listeners end with it (RemoveListner), and its icon
// is loaded for the panel that holds the bar and goes with that panel, so the bar keeps no resource holder of its own
// (mResComp).
void CoinBarItem::OnInit() {
    BindClick("Button", &CoinBarItem::OnClick);
    Listen(kOnItemCountChange, &CoinBarItem::OnItemChange);
    Listen(kNeedAllItemCountRefresh, &CoinBarItem::RefreshNums);
}

void CoinBarItem::OnItemChange(int itemId, int) {
    if (itemId == itemId_) RefreshNums();
}

void CoinBarItem::Show(int itemId, ECoinBarItemClickType clickType) {
    SetItemID(itemId);
    SetClickType(clickType);
}

void CoinBarItem::SetClickType(ECoinBarItemClickType clickType) {
    clickType_ = clickType;
    SetActive("Button/ImageAdd", clickType == ECoinBarItemClickType::Jump);
}

void CoinBarItem::SetItemID(int itemId) {
    itemId_ = itemId;
    const auto* item = Configs::ItemConfig().Find(itemId);
    if (!item) return;
    SetSprite("icon", item->Icon);
    // The count does not wait for the icon's load: it is known already, and a slow atlas would leave it blank.
    RefreshNums();
}

void CoinBarItem::RefreshNums() {
    if (itemId_ < 1) return;
    const CurrencyRules& rules = RulesOf(itemId_);
    const int64_t nowVal = ports::ItemCount(itemId_);
    // The cap is read at each count, not kept from SetItemID, so that a month card bought meanwhile raises it at once.
    const int maxVal = rules.cap ? rules.cap() : 0;
    if (rules.shortNumbers) {
        SetText("textNum", MathUtil::NumberFormatter(nowVal) + "/" + MathUtil::NumberFormatter(maxVal));
    } else {
        SetText("textNum", maxVal < 1 ? ToText(nowVal) : Format("{0}/{1}", nowVal, maxVal));
    }
}

// The bar's `OnClick` (slot): each slot answers its own tap, so no slot is handed to the bar.
void CoinBarItem::OnClick() {
    const auto* item = Configs::ItemConfig().Find(itemId_);
    if (!item) return;
    if (clickType_ == ECoinBarItemClickType::Tip) {
        const PropDescData tip{Get("tipPos")->Position(), PropDescEnum::item, item->Description, itemId_};
        UIManager::OpenWindow(WindowModel::PropDescTipView, {tip});
    } else if (const auto& buy = RulesOf(itemId_).buy; buy && clickType_ == ECoinBarItemClickType::Jump) {
        buy();
    }
}

// Energy (Power) and the three currencies come from the lobby, SlgEnergy, Ore and Oil from the home base.
void CoinBar::RegisterCurrency(EItemType item, CurrencyRules rules) { RulesOf(ToInt(item)) = std::move(rules); }

void CoinBar::Refresh(EFuncType function) {
    nowFunc = function;
    const auto* row = Configs::Function().Find(ToInt(function));
    Show(row ? row->Currency : CurrencyList());
}

void CoinBar::Refresh(const CurrencyList& currencies) { Show(currencies); }

// The slots are read from the template at each show, so no Init builds a list of them first.
void CoinBar::Show(const CurrencyList& currencies) {
    int index = 0;
    for (const Ref<Node>& slot : Get("rectItemsGrid")->Children()) {
        const auto currency = currencies.ValueOr(index++, {});
        slot->SetActive(!currency.empty());
        if (currency.empty()) continue;
        GetWidget<CoinBarItem>(slot)->Show(currency[0], ECoinBarItemClickType(currency.ValueOr(1, 0)));
    }
}

}  // namespace wk
