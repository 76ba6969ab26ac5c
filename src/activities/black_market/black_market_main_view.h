#pragma once

#include "activities/black_market/black_market_stall_view.h"
#include "engine/task/task.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// The black market's own stall, with the premium currency. It fetches the stall when it is missing or due, and
/// decides on the reply whether it can open.
class BlackMarketMainView : public BlackMarketStallView {
    int Market() const override { return kBlackMarketWindow; }

public:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;

    /// A reply that comes after the window has closed leaves it alone.
    Task<> FetchThenShow();
    /// Shows an open stall, or says that it is closed and closes.
    void ShowOrClose();
    void RefreshCurrency() override { RefreshDiamondCount(); }
    void RefreshDiamondCount();
    void OnClickAdd();

private:
    Child<CostItem> diamondCostItem{this, "win/top/diamondBox/diamondCostBuy"};
};

}  // namespace wk
