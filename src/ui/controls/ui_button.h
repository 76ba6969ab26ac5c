#pragma once

#include "engine/base/enum.h"
#include "engine/ui/selectable.h"

namespace wk {

WK_ENUM(EClickAnimType, None, Scale);

/// The game's button: it sounds, shrinks while it is pressed, and takes a click only so often.
class UIButton : public Button {
public:
    /// Runs `onClick`, or `onInterval` when the last click was too recent.
    void Press();

    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnSubmit() override;
    void OnDisable() override;
    void OnDown();
    /// The scale comes back even when the button can no longer be used.
    void OnUp();
    /// Shrinks the button from its resting scale.
    void DoScaleAnim();
    Task<> FadeScale();
    Task<> OnFinishSubmit();

    /// With `onClick`, the button's four `ButtonClickedEvent` lists (`m_OnClick`, `m_OnDown`, `m_OnUp`,
    /// `m_OnInterval`).
    Signal<> onDown;
    Signal<> onUp;
    Signal<> onInterval;
    /// Every click of any mouse button, before any test.
    Signal<const PointerEvent&> onPointerClick;

    EClickAnimType m_ClickAnimType = EClickAnimType::None;
    /// Below 1 is the common click.
    int ClickSoundId = 0;
    /// In unscaled seconds; zero takes every click.
    float ClickInterval = 0.2f;
    float m_ScaleValue = 0.85f;
    float m_ScaleTime = 0.1f;
    bool m_UnscaledTime = true;

private:
    /// Scales the button's own rectangle (its `_rectTrans`, read where it is needed).
    void ApplyScale(float factor);
    void RestoreScale();

    double _lstPressTime = 0;
    /// Set from a press until its release, rather than when the button is enabled: a button that an animation has
    /// scaled since then shrinks from the size it shows.
    std::optional<Vec3> _initScale;
    Task<> shrinking_;
};

}  // namespace wk
