#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "lobby/guide/guide_single_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A backdrop with a round hole: every step's mask (its GuideMaskType, m_GuideMaskType) is of the Circle kind of
/// EGuideMaskType, as no column sets another.
/// It draws the hole itself, in place of a circleMaterial given "_Center" and "_Slider" and the highLightBg's
/// rectMaterial that was never written; so neither can be missing ("GuideView:circleMaterial is null",
/// "GuideView:rectMaterial is null").
class GuideMask : public Graphic {
public:
    void Draw(DrawList& list, const Tint& tint) override;

    /// In the node's own space.
    Vec2 center{0};
    float radius = 0;
};

/// A window that shows one step, its only argument, and closes when that is finished.
class GuideStepView : public UIWindowBase {
protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() final;
    void OnDestroy() override;
    /// Once, when the template is there and the step is known (the windows' RefreshPanel).
    virtual void ShowStep() = 0;

    /// Accepts the player's tap, once: covers the screen, runs the step's action, then finishes the step and closes the
    /// window (FinishGuide).
    Task<> Accept();
    bool IsAccepted() const { return isClickGuideNode; }

    /// The dialogue window's guideSingleData too.
    GuideStep guideData;

private:
    static Task<> RunAccepted(GuideStep step, Ref<GuideStepView> view);

    bool isClickGuideNode = false;
};

/// Dims the screen around the step's node and points at it. It takes every tap, except in a `WeakNoFinger` step.
class GuideView : public GuideStepView {
public:
    /// Every tap on the window comes here.
    void OnClickGuideMask(const PointerEvent& event);
    void OnClickSkipBtn();

private:
    void ShowStep() override;
    void OnUpdate() override;

    void ShowFinger();
    static Task<> RunCameraAction(GuideStep step);
    Task<> OnClickGuideNode() { return Accept(); }
    /// A weak step lets a tap beside its node through, and ends.
    void OnClickNotGuideNode(const PointerEvent& event);

    Child<GuideMask> mask_{this, "maskBg"};
    Child<> finger_{this, "maskBg/fingerEffect"};
    /// The hole's radius over the node's.
    float holeScale_ = 0;
};

/// Someone's portrait, name and words.
class GuideDialogueView : public GuideStepView {
public:
    void OnClickNextBtn();
    void OnClickSkipBtn();

private:
    void ShowStep() override;
};

/// Keeps the player's hands off the screen between two steps.
class GuideMaskView : public UIWindowBase {
public:
    void OnClickSkipBtn();

private:
    void OnLoadComplete() override;
};

}  // namespace wk
