#pragma once

#include <functional>

#include "config/enums/item_type.h"
#include "lobby/shell/lobby_events.h"
#include "ui/framework/ui_element.h"

namespace wk {

enum class ECoinBarItemClickType { None, Tip, Jump };

/// What sets a currency apart on the coin bar.
struct CurrencyRules {
    /// Shown after the count when it is above zero.
    std::function<int()> cap = {};
    /// Count and cap are written as "1.2K", and a cap of zero is shown too.
    bool shortNumbers = false;
    /// What a `Jump` slot does.
    std::function<void()> buy = {};
};

/// One slot of the coin bar: a currency's icon and the player's count of it.
class CoinBarItem : public UIResBase {
public:
    void Show(int itemId, ECoinBarItemClickType clickType);
    void SetItemID(int itemId);
    /// The plus sign shows for the currencies that a tap lets the player buy.
    void SetClickType(ECoinBarItemClickType clickType);
    /// Recounts when the item is this slot's.
    void OnItemChange(int itemId, int count);

private:
    void OnInit() override;
    void RefreshNums();
    void OnClick();

    int itemId_ = 0;
    ECoinBarItemClickType clickType_ = ECoinBarItemClickType::None;
    // Its listeners end with the widget, so no RemoveListner is called on the bar's destruction.
};

/// The currencies of the screen in front. Those beyond the template's slots are left out. Its slots
/// (coinBarItems) are the children of "rectItemsGrid", in order, and its icons go with its widgets (mResComp, the
/// slots' resComp).
class CoinBar : public UIResBase {
public:
    static void RegisterCurrency(EItemType item, CurrencyRules rules);

    /// Shows the `Currency` column of a function's row, and follows that function from now on.
    void Refresh(EFuncType function);
    /// Shows a list of its own for now; the function followed stays as it was.
    void Refresh(const CurrencyList& currencies);
    /// Shows the currencies of the function followed.
    void Refresh() { Refresh(nowFunc); }

private:
    void Show(const CurrencyList& currencies);

    EFuncType nowFunc = EFuncType::Battle;
};

}  // namespace wk
