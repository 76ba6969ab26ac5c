#include "ui/controls/ui_button.h"

#include "core/sound/sound_manager.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/task/waits.h"
#include "engine/ui/canvas.h"

namespace wk {
namespace {

constexpr int kDefaultClickSound = 13;

}  // namespace

void UIButton::Press() {
    if (!IsUsable()) return;
    if (ClickInterval > 0) {
        if (Time::UnscaledNow() - _lstPressTime <= ClickInterval) return onInterval.Fire();
        _lstPressTime = Time::UnscaledNow();
    }
    SoundManager::Instance().PlaySound(ClickSoundId < 1 ? kDefaultClickSound : ClickSoundId);
    onClick.Fire();
}

void UIButton::OnPointerClick(const PointerEvent& event) {
    onPointerClick.Fire(event);
    if (event.button == PointerEvent::kLeftButton) Press();
}

void UIButton::OnPointerDown(const PointerEvent& event) {
    Button::OnPointerDown(event);
    OnDown();
}

void UIButton::OnDown() {
    if (!IsUsable()) return;
    // A control that shows no state, such as a mask, does not move either.
    if (m_ClickAnimType == EClickAnimType::Scale && transition != Transition::None) DoScaleAnim();
    onDown.Fire();
}

// Only the press animates, so the step takes no target, duration or clock of its own: it shrinks to `m_ScaleValue`
// over `m_ScaleTime` on the clock that `m_UnscaledTime` picks. A release would hold the resting scale for its whole
// step, so `RestoreScale` puts it back at once.
void UIButton::DoScaleAnim() {
    RestoreScale();
    _initScale = GetNode()->LocalScale();
    shrinking_ = FadeScale();
}

void UIButton::OnPointerUp(const PointerEvent& event) {
    Button::OnPointerUp(event);
    OnUp();
}

void UIButton::OnUp() {
    RestoreScale();
    if (IsUsable()) onUp.Fire();
}

void UIButton::OnSubmit() {
    Press();
    if (IsUsable()) OnFinishSubmit();
}

void UIButton::OnDisable() {
    Button::OnDisable();
    RestoreScale();
}

// A duration of zero or less goes straight to the pressed scale: a negative one would never bring the step to its end.
Task<> UIButton::FadeScale() {
    for (float t = 0; t < 1 && m_ScaleTime > 0;) {
        ApplyScale(Lerp(1.0f, m_ScaleValue, t * t * (3 - 2 * t)));
        t += (m_UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) / m_ScaleTime;
        co_await NextFrame(this);
    }
    ApplyScale(m_ScaleValue);
}

Task<> UIButton::OnFinishSubmit() {
    DoStateTransition(SelectionState::Pressed, true);
    co_await DelayRealtime(fadeDuration, this);
    DoStateTransition(CurrentState(), false);
}

void UIButton::ApplyScale(float factor) {
    GetNode()->SetLocalScale(_initScale.value() * factor);
    // The area that takes the pointer keeps its size, or a press near the edge would slip off the shrinking button.
    const Ref<Graphic> graphic = TargetGraphic();
    if (!graphic) return;
    const Vec2 pivot = GetRectTransform().Pivot();
    const Vec2 initial(_initScale->x, _initScale->y);
    const Vec2 lost = GetRectTransform().Size() * initial * std::min(factor - 1, 0.0f) * 2.0f;
    graphic->raycastPadding = {.top = lost.y * (1 - pivot.y),
                               .right = lost.x * (1 - pivot.x),
                               .bottom = lost.y * pivot.y,
                               .left = lost.x * pivot.x};
}

void UIButton::RestoreScale() {
    std::exchange(shrinking_, {}).Stop();
    // A button torn down with its node has no scale left to put back.
    if (_initScale && GetNode()) ApplyScale(1);
    _initScale.reset();
}

}  // namespace wk
