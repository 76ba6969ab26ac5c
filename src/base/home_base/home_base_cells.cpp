/*
 * Fills two list cells from values the caller passes in; a comparison row with fewer than two
 * texts hides its arrow and second column, and leaves any older second text untouched behind them.
 */
#include "base/home_base/home_base_cells.h"

namespace wk {

void HomeBaseCardItem::ShowCard(int itemId, const std::string& name, int owned, bool selected,
                                Delegate<int, bool> onClick) {
    item_->SetData(itemId, 0, "");
    SetText("count", owned);
    SetText("name", name);
    SetActive("select", selected);
    BindClick("", [onClick, itemId] { onClick(itemId, false); });
}

void HomeBaseCompareRow::SetItemData(const std::vector<std::string>& texts) {
    SetText("desc1", texts.empty() ? "" : texts[0]);
    const bool both = texts.size() > 1;
    SetActive("arrowIcon", both);
    SetActive("desc2", both);
    if (both) SetText("desc2", texts[1]);
}

}  // namespace wk
