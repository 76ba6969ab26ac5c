#pragma once

#include <deque>
#include <vector>

#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// What the server has just granted, one cell for each item, best first. Arguments: a `RewardList`, then optionally an
/// action for when it has closed, and one for the advert button, which brings that button. A list that comes while
/// another is shown waits for it to be dismissed, so that every reward is seen; each list's end follows its own.
class CommonRewardView : public UIWindowBase {
public:
    /// The large highlight on a cell whose quality reaches its kind's display threshold.
    void CheckItemShowEffect(PropItem& cell);
    void OnClickAdBtn();

private:
    struct List {
        std::vector<PropData> rewards;
        Action handleEndCallback;
        Action showVideoAction;
    };

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnDestroy() override;
    void Decorate(PropItem& cell, const PropData& reward);
    /// Ends the list on screen and shows the next, or closes.
    void Dismiss();

    /// The strip makes a cell for each reward under its content, the `itemRoot`, and keeps them (the view's `items`).
    Child<PropStrip> cells_{this, "Win/Scroll View"};
    /// The first is on screen.
    std::deque<List> lists_;
    /// Whether the first of `lists_` has been drawn.
    bool drawn_ = false;
};

/// Rewards inside another view. Arguments: a `RewardList`, the position and the size (`Vec2`); then optionally 2 to pop
/// the cells in, false to keep entries of one item apart, and the least height of the content.
class CommonRewardPanel : public UIPanel {
    void OnInit(const Args& args) override;
    void OnRefresh() override;

    /// Each cell is made by the strip, in place of `CommonRewardPanel::CreatPropItemIns`.
    Child<PropStrip> cells_{this, "Scroll View"};
    std::vector<PropData> rewards_;
    Vec2 _pos{0};
    Vec2 _size{0};
    /// A `showEffect` of 2.
    bool popsIn_ = false;
    int minHeight = 0;
};

}  // namespace wk
