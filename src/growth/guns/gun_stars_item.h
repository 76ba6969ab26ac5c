#pragma once

#include "ui/widgets/stars_item.h"

namespace wk {

/// A gun's quality level as one to five stars, of a new colour every five levels (`<StarsItem>`).
class GunStarsItem : public StarsItem {
public:
    /// Level 0 hides the row. Levels 1 to 5 take the first icon and each five after the next; from level 16 on the
    /// base holds the tier at its last icon, so the tier needs no cap here.
    void SetData(int qualityLevel) {
        const int step = qualityLevel - 1;
        StarsItem::SetData(step / kStarsPerTier, step % kStarsPerTier + 1, -1);
    }

private:
    static constexpr int kStarsPerTier = 5;

    /// The base list always holds its five icons, so the three of the gun's tiers always replace it.
    void OnInit() override {
        ChangeIconPathList(
            {"Common/wuqi_xingjie02_img.png", "Common/wuqi_xingjie04_img.png", "Common/wuqi_xingjie05_img.png"});
    }
};

}  // namespace wk
