#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "tools/drive/driver.h"
#include "tools/drive/sight.h"

namespace wk {

/// Taps the check box of the option row whose text is `label`: the text itself takes no tap.
inline void TickOption(drive::Driver& driver, std::string_view label) {
    const auto rows = drive::FindTargets(label);
    ASSERT_EQ(rows.size(), 1u) << label;
    const auto point = drive::ReachablePoint(rows[0]->Parent()->Get("Toggle"));
    ASSERT_TRUE(point) << label;
    driver.TapAt(*point);
    driver.Advance(0.1f);
}

}  // namespace wk
