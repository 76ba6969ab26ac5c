#include "lobby/timed_events/event_period.h"

#include "core/ports.h"
#include "core/util/time_utils.h"
#include "lobby/icons/lobby_icon_list_manager.h"

namespace wk {

int64_t EventPeriod::getLeftTime() const { return endTime - ports::ServerTime(); }

// A page whose end has passed but not yet been refetched shows zero, not a count below it.
std::string EventPeriod::getLeftTimeStr() const {
    return caption_ + TimeUtils::FormatSecondToDDHHMMSS(std::max<int64_t>(getLeftTime(), 0));
}

void EventPeriod::UpdateIconEffective() const {
    LobbyIconListManager::Instance().setEndTime(function_, endTime);
    LobbyIconListManager::Instance().setIsEffective(function_, IsEffective());
}

}  // namespace wk
