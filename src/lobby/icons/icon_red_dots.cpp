/*
 * Holds the dots that features register by function, and answers a lobby icon's cell from them. An
 * icon asks for its dot as it is bound, so the registration has to come first.
 */
#include "lobby/icons/icon_red_dots.h"

#include <map>

#include "config/tables/function.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/base/immortal.h"
#include "engine/base/ordered_map.h"
#include "lobby/icons/lobby_icon_list_manager.h"

namespace wk {
namespace {

struct IconDot {
    std::string dot, overnight;
};

auto& Registered() { return Immortal<std::map<EFuncType, IconDot>>(); }

}  // namespace

void IconRedDots::Register(EFuncType function, std::string dot, std::string overnight) {
    // Linked before the moves below, which give both names away.
    if (overnight != dot) RedDotManager::registerWithChild(dot, overnight);
    Registered()[function] = {std::move(dot), std::move(overnight)};
}

std::string LobbyIconDataCell::getRedID() const {
    const EFuncType function = getFuncType();
    const IconDot* icon = FindValue(Registered(), function);
    if (!icon) return {};
    // More than a lookup: for a folded icon not on the not-show list, asking also links its dot
    // under the container's.
    if (IsContainsIcon() && !LobbyIconListManager::IsCheckInNotShowList(function)) {
        RedDotManager::registerWithChild(RedDotID::main_LobbyIconContainRedPoint, icon->dot);
    }
    return icon->dot;
}

std::string LobbyIconDataCell::getOvernightRedID() const {
    const IconDot* icon = FindValue(Registered(), getFuncType());
    return icon ? icon->overnight : std::string{};
}

}  // namespace wk
