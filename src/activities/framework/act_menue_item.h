#pragma once

#include <string>

#include "ui/framework/ui_base.h"

namespace wk {

/// A tab of an activity list: the activity's page name, selected or not, and its red dot.
class ActMenueItem : public ListItem {
public:
    void SetData(int activityId, int selectedId);
    void RefreshUI(int selectedId);
    int ItemId() const { return itemId; }

    /// Gets the activity id of a tap.
    Delegate<int> onClick;
    /// Taps are reported only while this holds.
    bool showDesc = true;

    void bindRedDot(int activityId);
    void OnClick();

protected:
    void OnInit() override;

private:
    int itemId = 0;
    /// The dot the marker shows, which changes with the tab's activity: a reused tab rebinds, where a hasBindRedDot
    /// flag would keep the dot of the first activity it showed.
    std::string boundRedDotId_;
};

}  // namespace wk
