/*
 * Takes the exchange's time text from the end time of the activity part under curActId.
 */
#include "activities/summer/summer_exchange_view.h"

#include "activities/summer/summer_manager.h"

namespace wk {

std::string SummerExchangeView::RestTimeText() const {
    const SysActivityItemInfo* part = SummerManager::Instance().GetSummerActivityInfoById(curActId);
    // The lookup can yield null, so the pointer is tested before use.
    return part ? part->GetActivityEndTime() : "";
}

}  // namespace wk
