#pragma once

#include "activities/story/rescue_carousel.h"

namespace wk {

class StoryView;

/// The tracked rescue while the character is captive: its progress, the rescue time left, and the way to its tasks.
class StoryViewUnrescueLookBox : public UIResBase {
public:
    void Setup(StoryView& parentView, int rescueId);

private:
    static constexpr float barMaxWidth = 930;

    void OnDestroy() override;
    void InitView();
    void UpdateLeftTimeView();
    void SetLeftTime();
    void SetProgressBarView();
    void OnGetAssistPlayerData();
    /// Two digit pictures in one of the three time places.
    void ShowDigits(const std::string& icon, int64_t value);
    int64_t Remaining() const;

    Ref<StoryView> parentView;
    int roleId = 0;
    int secondTimerId = -1;
};

/// The rescue window: a carousel of the characters to rescue, the bonus options of a rescued one, and how to free the
/// others. Argument: whether the look box of the tracked rescue shows from the start.
class StoryView : public RescueCarouselView {
public:
    StoryView() : RescueCarouselView(0.9f, 1.1f) {}

private:
    friend class StoryViewUnrescueLookBox;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    void SetCard(const Ref<Node>& cell, int rescueId) override;
    void RefreshSelectUI() override;
    void OnGetData();
    void OnSetHelpCallBack();
    void OnAttributeToggle(int index, bool isOn);
    /// The mini-game's button, for an entry that has one while the build offers mini-games.
    void RefreshBtnLittleGameStatus(const Configs::RescueItem* row);
    void ShowToggles(const Configs::RescueItem* row);
    void InitStoryViewUnrescueLookBox(bool show);

    int curSelectAttriIndex = 0;
    bool showActivity = false;
    Ref<StoryViewUnrescueLookBox> storyViewUnrescueLookBox;
};

}  // namespace wk
