#include "activities/summer/summer_exchange_view.h"

#include "activities/summer/summer_manager.h"

namespace wk {

std::string SummerExchangeView::RestTimeText() const {
    const SysActivityItemInfo* part = SummerManager::Instance().GetSummerActivityInfoById(curActId);
    return part ? part->GetActivityEndTime() : "";
}

/// A page with only special goods starts on them.
auto SummerExchangeView::StartTab() const -> ExchangeShopType {
    return !HasTab(ExchangeShopType::Normal) && HasTab(ExchangeShopType::Special) ? ExchangeShopType::Special
                                                                                  : ExchangeShopType::Normal;
}

}  // namespace wk
