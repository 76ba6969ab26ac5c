/*
 * Plays tweens and sequences frame by frame. A static factory puts a new state into the player's
 * list, and the handle it returns edits that same shared state, so a tween runs without a call to
 * `Play`. The player adds the frame's time to a running state, `Seek` turns the total into a loop
 * and a progress, `Show` passes these to the apply function and the steps, and `End` closes the
 * state. A tween put into a sequence leaves the player's list and is moved by its parent through
 * `SeekAsStep`.
 */
#include "engine/tween/tween.h"

#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/engine.h"

namespace wk {

/// One tween or sequence on its own timeline.
struct TweenState {
    struct Step {
        float start;
        std::shared_ptr<TweenState> tween;
    };

    float Length() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }
    bool TargetEnded() const { return target.WasSet() && !target; }

    /// Shows the state at `time` from the start, and tells whether that is the end.
    bool Seek(double time) {
        time -= delay;
        if (time < 0 && !begun) return false;
        // `begun` stays set from the first call past the delay, so later loops and restarts keep
        // the start value read then.
        if (!std::exchange(begun, true) && begin) begin();
        time = std::max(time, 0.0);
        const bool over = duration <= 0 || (loops != Tween::kEndless && time >= double{duration} * loops);
        // With a duration of 2 and 3 loops, time 4.5 gives loop 2 and progress 0.25, after
        // `EndLoop` has run for loops 0 and 1. Time 6 is over and shows loop 2 at 1. Callbacks can
        // kill the tween, hence the checks of `ended` along the way.
        const int loop = over ? std::max(loops, 1) - 1 : Saturate(time / duration);
        for (; loopsDone < loop && !ended; ++loopsDone) EndLoop();
        if (!ended) Show(loop, over ? 1 : static_cast<float>(time / duration - loop));
        if (!ended) onUpdate();
        return over;
    }

    void EndLoop() {
        // A frame may jump over the end of a loop, so the steps are brought there first; otherwise
        // unfinished ones would miss their end and their `onComplete`.
        if (!steps.empty()) Show(loopsDone, 1);
        if (loopType == LoopType::Restart) RewindSteps();
        onStepComplete();
    }

    void Show(int loop, float progress) {
        if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
        const float eased = curve ? curve(progress) : ApplyEase(ease, progress);
        if (apply) apply(eased);
        for (size_t i = 0; i < steps.size() && !ended; ++i) {
            // The copy keeps the step alive if a callback adds to `steps` and the vector moves. At
            // full progress the steps get a time far past their end, so rounding can't leave the
            // last one short.
            const Step step = steps[i];
            step.tween->SeekAsStep(eased >= 1 ? kFarAhead : double{eased} * duration - step.start);
        }
    }

    void SeekAsStep(double time) {
        // A step that was over in the last call and still is gets left alone, so `onComplete`
        // fires once per passage to the end. A step that has begun and is now before its start, as
        // when a yoyo runs back, is shown at its start once and then left alone.
        const bool wasOver = std::exchange(stepOver, time >= Length());
        if (TargetEnded() || (wasOver && stepOver) || (time < 0 && !begun)) return;
        if (time < 0 && std::exchange(stepAtStart, true)) return;
        stepAtStart = time < 0;
        Seek(stepOver ? kFarAhead : time);
        if (stepOver) onComplete();
    }

    void RewindSteps() {
        // `begun` is kept, so `stepAtStart` has to be true: otherwise a step waiting for its turn
        // in the next loop would be shown at its start straight away.
        for (const Step& step : steps) {
            step.tween->stepOver = false;
            step.tween->stepAtStart = true;
            step.tween->loopsDone = 0;
            step.tween->RewindSteps();
        }
    }

    void Advance(double seconds) {
        if (TargetEnded()) return End(false);
        elapsed += seconds;
        if (Seek(elapsed)) End(true);
    }

    void End(bool completed) {
        // Set before the callbacks, so a `Kill` from inside one does nothing and they can't run
        // twice. Whoever awaits `finished` is released whether the tween completed or not.
        if (std::exchange(ended, true)) return;
        if (completed) Guarded([this] { onStepComplete(), onComplete(); });
        if (finished) finished->SetResult();
    }

    static constexpr double kFarAhead = 1e9;

    std::function<void(float)> apply;
    std::function<void()> begin;
    std::function<float(float)> curve;
    std::vector<Step> steps;
    Action onUpdate, onStepComplete, onComplete;
    std::optional<TaskSource<>> finished;
    Ref<Object> target;
    double elapsed = 0;
    float duration = 0, delay = 0, lastStepStart = 0;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1, loopsDone = 0;
    bool unscaled = false, paused = false, begun = false, ended = false;
    bool isStep = false, stepOver = false, stepAtStart = false;
};

namespace {

struct Player {
    Player() { Engine::On(FramePhase::Tweens).Add({this, &Player::Update}); }

    void Update() {
        // Tweens made by a callback wait for the next frame.
        for (size_t i = 0, count = tweens.size(); i < count; ++i) {
            TweenState& tween = *tweens[i];
            if (tween.ended || tween.isStep) continue;
            const float seconds = tween.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
            if ((tween.paused || seconds == 0) && !tween.TargetEnded()) continue;
            if (!Guarded([&] { tween.Advance(seconds); })) tween.End(false);
        }
        // A handle may outlive its tween by far, so what the callbacks hold is let go here.
        std::erase_if(tweens, [this](const auto& tween) {
            if (tween->ended) retired.push_back(tween);
            return tween->ended || tween->isStep;
        });
        // Emptied only after the erasing: destroying a callback destroys what it captured, and
        // that may reach `tweens`, which must not be halfway through a change.
        for (const auto& tween : retired) *tween = TweenState{.ended = true};
        retired.clear();
    }

    std::vector<std::shared_ptr<TweenState>> tweens, retired;
};

}  // namespace

template <class F>
Tween Tween::Edit(F change) const {
    if (IsActive()) change(*state_);
    return *this;
}

Tween Tween::Progress(float duration, std::function<void(float)> apply, std::function<void()> begin) {
    Tween tween;
    tween.state_ = Immortal<Player>().tweens.emplace_back(std::make_shared<TweenState>());
    tween.state_->duration = duration > 0 ? duration : 0;
    tween.state_->apply = std::move(apply);
    tween.state_->begin = std::move(begin);
    return tween;
}

Tween Tween::DelayedCall(float delay, Action action) { return Progress(delay, nullptr).OnComplete(std::move(action)); }

Tween Tween::Sequence() { return Progress(0, nullptr).SetEase(Ease::Linear); }

Tween Tween::Insert(float time, const Tween& step) const {
    if (!step.IsActive()) return *this;
    return Edit([&](TweenState& s) {
        step.state_->isStep = true;
        // An endless step would give the sequence no end, so it plays once. The length is read
        // here, so a delay set on the step later doesn't stretch the sequence. A step at 0.5 with
        // delay 0.25, duration 1 and 2 loops ends at 2.75.
        step.state_->loops = std::max(step.state_->loops, 1);
        s.steps.push_back({time, step.state_});
        s.duration = std::max(s.duration, time + step.state_->Length());
    });
}

Tween Tween::Append(const Tween& step) const {
    // The start is taken before `Insert` raises the duration. After appending steps of 1 and 2
    // seconds `lastStepStart` is 1, and a `Join` starts there too.
    return Edit([&](TweenState& s) { Insert(s.lastStepStart = s.duration, step); });
}

Tween Tween::Join(const Tween& step) const {
    return Edit([&](TweenState& s) { Insert(s.lastStepStart, step); });
}

Tween Tween::AppendInterval(float seconds) const { return Append(Progress(seconds, nullptr)); }

Tween Tween::AppendCallback(Action action) const { return Append(DelayedCall(0, std::move(action))); }

Tween Tween::SetEase(Ease ease) const {
    return Edit([&](TweenState& s) { s.ease = ease; });
}

Tween Tween::SetEase(std::function<float(float)> curve) const {
    return Edit([&](TweenState& s) { s.curve = std::move(curve); });
}

Tween Tween::SetDelay(float seconds) const {
    return Edit([&](TweenState& s) { s.delay = seconds; });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return Edit([&](TweenState& s) {
        s.loops = count < 0 ? kEndless : std::max(count, 1);
        s.loopType = type;
    });
}

Tween Tween::SetUnscaled(bool unscaled) const {
    return Edit([&](TweenState& s) { s.unscaled = unscaled; });
}

Tween Tween::SetTarget(Ref<Object> target) const {
    return Edit([&](TweenState& s) { s.target = std::move(target); });
}

Tween Tween::OnUpdate(Action action) const {
    return Edit([&](TweenState& s) { s.onUpdate = std::move(action); });
}

Tween Tween::OnStepComplete(Action action) const {
    return Edit([&](TweenState& s) { s.onStepComplete = std::move(action); });
}

Tween Tween::OnComplete(Action action) const {
    return Edit([&](TweenState& s) { s.onComplete = std::move(action); });
}

Tween Tween::Play() const {
    return Edit([](TweenState& s) { s.paused = false; });
}

Tween Tween::Pause() const {
    return Edit([](TweenState& s) { s.paused = true; });
}

Tween Tween::Restart() const {
    return Edit([](TweenState& s) {
        s.elapsed = 0;
        s.loopsDone = 0;
        s.paused = false;
        s.RewindSteps();
    });
}

void Tween::Kill(bool complete) const {
    if (!IsActive()) return;
    const auto state = state_;  // A callback may reassign this handle.
    // An endless tween has no end to jump to, so it is only stopped.
    complete = complete && state->loops != kEndless;
    if (complete) Guarded([&] { state->Seek(TweenState::kFarAhead); });
    state->End(complete);
}

void Tween::KillAll(const Ref<Object>& target, bool complete) {
    // An empty target would otherwise match the tweens that have none.
    if (!target) return;
    const auto& tweens = Immortal<Player>().tweens;
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        if (tweens[i]->target != target || tweens[i]->isStep) continue;
        Tween tween;
        tween.state_ = tweens[i];
        tween.Kill(complete);
    }
}

bool Tween::IsActive() const { return state_ && !state_->ended && !state_->TargetEnded(); }

bool Tween::IsPlaying() const { return IsActive() && !state_->paused; }

Task<> Tween::Finished() const {
    if (!IsActive()) return {};
    if (!state_->finished) state_->finished.emplace();
    return state_->finished->GetTask();
}

}  // namespace wk
