#pragma once

#include <string>

#include "standin/feature.h"

namespace wk::standin {

/// The text that the client keeps here, and whether it is to show its novice guide.
struct UserSetting {
    std::string data;
    bool isGuideOpen = true;
    WK_STATE(UserSetting, data, isGuideOpen)
};

}  // namespace wk::standin
