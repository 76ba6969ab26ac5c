#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/task/task.h"
#include "engine/tween/ease.h"

namespace wk {

class Node;
struct TweenState;

WK_ENUM(LoopType, Restart, Yoyo)

enum class RotateMode {
    Shortest,   ///< The short way round.
    Beyond360,  ///< To the angles as given, over as many turns as that takes.
    Add,        ///< By the angles as given.
};

/// A handle to a running animation; on an empty or finished one every operation does nothing.
/// A tween plays from the tween phase that follows, reads its start value when it begins, and ends with its target.
class Tween {
public:
    static constexpr int kEndless = -1;

    Tween() = default;

    /// Calls `apply` with the eased progress. `begin` runs once before, when the delay is over.
    static Tween Progress(float duration, std::function<void(float)> apply, std::function<void()> begin = {});

    /// `Tween::To(0.0f, 1.0f, 0.3f, [this](float v) { ... }).SetTarget(this)`, for floats, vectors and colours.
    template <class T, class Setter>
    static Tween To(T from, std::type_identity_t<T> to, float duration, Setter set) {
        return Progress(duration, [=](float t) mutable { set(t == 1 ? to : LerpUnclamped(from, to, t)); });
    }

    /// From a property's value to `to`: `Tween::Property(bar, &Image::FillAmount, &Image::SetFillAmount, 1, 0.2f)`.
    template <class Target, class Getter, class Setter,
              class T = std::remove_cvref_t<std::invoke_result_t<Getter, Target&>>>
    static Tween Property(Ref<Target> target, Getter get, Setter set, std::type_identity_t<T> to, float duration) {
        const auto from = std::make_shared<T>();
        return Progress(
                   duration, [=](float t) { std::invoke(set, *target, t == 1 ? to : LerpUnclamped(*from, to, t)); },
                   [=] { *from = std::invoke(get, *target); })
            .SetTarget(&*target);
    }

    static Tween Move(const Ref<Node>& node, Vec3 to, float duration);
    static Tween LocalMove(const Ref<Node>& node, Vec3 to, float duration);
    /// Along one axis (0 to 2), leaving the others free.
    static Tween MoveAxis(const Ref<Node>& node, int axis, float to, float duration);
    static Tween LocalMoveAxis(const Ref<Node>& node, int axis, float to, float duration);
    static Tween Scale(const Ref<Node>& node, Vec3 to, float duration);
    static Tween Scale(const Ref<Node>& node, float to, float duration) { return Scale(node, Vec3(to), duration); }
    static Tween Rotate(const Ref<Node>& node, Vec3 degrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(const Ref<Node>& node, Vec3 degrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    /// Through world points at an even speed, in straight legs or on a Catmull-Rom curve.
    static Tween Path(const Ref<Node>& node, std::vector<Vec3> points, float duration, bool curved = false);

    /// A kick that swings back to where it started; `vibrato` is swings a second.
    static Tween PunchScale(const Ref<Node>& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    /// A fading random shake that ends where it started.
    static Tween ShakePosition(const Ref<Node>& node, float duration, Vec3 strength, int vibrato = 10);
    static Tween ShakeScale(const Ref<Node>& node, float duration, Vec3 strength, int vibrato = 10);

    static Tween DelayedCall(float delay, Action action);
    /// An empty timeline for `Append`, `Join` and `Insert`. What is put in it belongs to it.
    static Tween Sequence();
    Tween Append(const Tween& step) const;
    /// Starts together with the step appended last.
    Tween Join(const Tween& step) const;
    Tween Insert(float time, const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Action action) const;

    Tween SetEase(Ease ease) const;
    Tween SetEase(std::function<float(float)> curve) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    Tween SetUnscaled(bool unscaled = true) const;
    /// The tween ends silently with this object, and `KillAll` finds it by it.
    Tween SetTarget(Ref<Object> target) const;
    Tween OnUpdate(Action action) const;
    /// At the end of each loop.
    Tween OnStepComplete(Action action) const;
    Tween OnComplete(Action action) const;

    Tween Play() const;
    Tween Pause() const;
    Tween Restart() const;
    /// Stops where it is, or jumps to the end and completes.
    void Kill(bool complete = false) const;
    static void KillAll(const Ref<Object>& target, bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    /// Ends when the tween has completed or was killed.
    Task<> Finished() const;

private:
    template <class F>
    Tween Edit(F change) const;

    std::shared_ptr<TweenState> state_;
};

}  // namespace wk
