#pragma once

#include "ui/widgets/stars_item.h"

namespace wk {

/// A gun's quality level as one to five stars, of a new colour every five levels (`<StarsItem>`).
class GunStarsItem : public StarsItem {
public:
    /// Level 0 hides the row.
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
