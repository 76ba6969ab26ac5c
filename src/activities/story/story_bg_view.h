#pragma once

#include "activities/story/rescue_carousel.h"

namespace wk {

/// The rescues' backgrounds in a carousel: the selected one can be chosen once its rescue is free, and its story
/// replayed.
class StoryBgView : public RescueCarouselView {
public:
    StoryBgView() : RescueCarouselView(0.8f, 1.0f) {}

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    void SetCard(const Ref<Node>& cell, int rescueId) override;
    void RefreshSelectUI() override;
    void OnGetData();
    void OnSetBGClick() const;
    void OnSetBGGrayClick() const;
    void OnStoryClick() const;
};

}  // namespace wk
