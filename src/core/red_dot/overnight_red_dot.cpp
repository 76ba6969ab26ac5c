#include "core/red_dot/overnight_red_dot.h"

#include "core/format.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/storage_key.h"
#include "core/util/time_utils.h"

namespace wk {
namespace {

auto DayOf(int64_t timeStamp) { return std::chrono::floor<std::chrono::days>(TimeUtils::ToDateTime(timeStamp)); }

}  // namespace

void MyUtils::refreshOvernightRedDot(const std::string& id) {
    if (id.empty()) return;
    // A stored value that is no number counts as never cleared, rather than failing every refresh of the dot.
    const auto cleared = ParseLong(ports::GetLocalStorage(StorageKey::OVERNIGHT_RED_DOT + id, "", true));
    const int64_t now = ports::ServerTime();
    if (!cleared || DayOf(*cleared) < DayOf(now)) RedDotManager::setRedDotCount(id, 1);
}

void MyUtils::clearOvernightRedDot(const std::string& id) {
    if (id.empty()) return;
    RedDotManager::setRedDotCount(id, 0);
    ports::SetLocalStorage(StorageKey::OVERNIGHT_RED_DOT + id, ToText(ports::ServerTime()), true);
}

}  // namespace wk
