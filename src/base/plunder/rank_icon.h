#pragma once

#include "ui/framework/ui_element.h"

namespace wk {

class SeasonRankInfoItemData;

/// A season rank's badge: its picture with its short text over it.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class RankIcon : public UIResBase {
public:
    /// A rank without a row hides the badge.
    void UpdateView(const SeasonRankInfoItemData* rank);
};

}  // namespace wk
