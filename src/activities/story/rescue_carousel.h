#pragma once

#include <vector>

#include "config/tables/rescue.h"
#include "ui/widgets/snap_carousel_view.h"

namespace wk {

/// A carousel of rescue cards.
class RescueCarouselView : public SnapCarouselView {
protected:
    RescueCarouselView(float scaleChangeMin, float scaleChangeMax)
        : SnapCarouselView(scaleChangeMin, scaleChangeMax, kAutoCenterSpeed) {}

    /// Numbers the rescues that the carousel shows, in table order.
    template <class Filter>
    void NumberRescues(Filter shows);

private:
    static constexpr float kAutoCenterSpeed = 0.8f;
};

template <class Filter>
void RescueCarouselView::NumberRescues(Filter shows) {
    std::vector<int> ids;
    for (const auto& row : Configs::Rescue()) {
        if (shows(row)) ids.push_back(row.Id);
    }
    NumberIds(ids);
}

}  // namespace wk
