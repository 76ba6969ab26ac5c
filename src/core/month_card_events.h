#pragma once

#include "core/event.h"

namespace wk {

/// The player's month cards have arrived or changed; `ports::HasMonthCard` has the new answers.
inline const Event<> kOnPrivilegeCardRsp{"OnPrivilegeCardRsp"};

}  // namespace wk
