#pragma once

#include <string>
#include <string_view>

#include "engine/base/error.h"
#include "tools/drive/driver.h"
#include "tools/drive/sight.h"

namespace wk::drive {

/// Taps the check box of the option row whose text is `label`: the text itself takes no tap.
inline void TickOption(Driver& driver, std::string_view label) {
    const auto rows = FindTargets(label);
    if (rows.size() != 1) throw Error("no single option row is called \"" + std::string(label) + "\"");
    const auto point = ReachablePoint(rows[0]->Parent()->Get("Toggle"));
    if (!point) throw Error("the check box of \"" + std::string(label) + "\" is out of reach");
    driver.TapAt(*point);
    driver.Advance(0.1f);
}

}  // namespace wk::drive
