#pragma once

#include <array>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct StoryItem;
struct StorySonItem;
}  // namespace wk::Configs

namespace wk {

/// One of the two speech boxes: a portrait with a name, the text, and the arrow that invites a tap.
class StoryPlayViewItem : public UIResBase {
public:
    /// Shows the box with its speaker, or none for a narration, and no text yet; the arrow is left as it is.
    void Open(const Configs::StorySonItem& line);
    Tween SlideIn(float fromX);
    Tween Type(const std::string& text);
    void ShowText(const std::string& text) { SetText("bot/textContent", text); }
    void ShowArrow(bool isShown) { SetActive("bot/next", isShown); }

private:
    void MoveHeadTo(float x);

    Child<Image> headIcon{this, "head"};
};

/// Plays a story line by line. Arguments: the Story id, and optionally an action that runs when it is over.
class StoryPlayView : public UIWindowBase {
    /// How far the present line has come. The fade, its pause and the slide answer a tap alike, so they are one state.
    enum class Process { Idle, Entering, Typing, Waiting };

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override { ClearAllAnim(); }

    void ShowNowStep();
    void FadeInBackground();
    void OnBgAnimComplete();
    void OnShowRoleComplete();
    void OnShowTextComplete();
    void GoNextStep();
    void OnClickNext();
    void ShowComplete();
    void ClearAllAnim();
    void OnStoryOver(bool isSkipped);
    StoryPlayViewItem& Box() const;

    Child<Image> bgImage{this, "BG"};
    /// The left and the right speech box.
    std::array<Child<StoryPlayViewItem>, 2> items{{{this, "Bottom/rectL"}, {this, "Bottom/rectR"}}};

    int storyId = 0;
    Action onClose;
    const Configs::StoryItem* mCfg = nullptr;
    int nowStepIndex = 0;
    int nowStepId = 0;
    const Configs::StorySonItem* nowStepCfg = nullptr;
    Process nowAnimProcess = Process::Idle;
    std::string lastShowFrame;
    /// A line has one animation or pause at a time, so the fade, the slide, the typing and the pauses share one handle:
    /// the pause after the text is a delayed call here, not a timer of its own (`timerId`).
    Tween tweens;
    int64_t startTime = 0;
};

}  // namespace wk
