#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/object.h"
#include "engine/base/recycled.h"

namespace wk {

template <class T = void>
class Task;

namespace detail {

/// What a task, its producer and its awaiters share.
class TaskState : public Recycled {
public:
    enum class Status { Pending, Done, Abandoned };

    virtual ~TaskState();
    void Hold() { ++holders_; }
    void Release() {
        if (--holders_ == 0) delete this;
    }

    /// Resumes every awaiter inside the call.
    void Finish();
    /// The result will never come: the awaiters are unwound without being resumed.
    void Abandon();
    /// Unwinds the coroutine where it waits, or at its next wait when it is running.
    void Stop();
    /// Suspends the coroutine behind this state until `awaited` ends.
    void Await(TaskState& awaited);
    void RethrowIfFailed();

    Status status = Status::Pending;
    std::exception_ptr error;
    std::coroutine_handle<> frame;
    /// The object of a member coroutine, kept while its frame stands. Once the object has ended, the coroutine is
    /// unwound where it waits instead of being resumed into an object that has let go of its nodes.
    std::shared_ptr<const Object> owner;
    /// Has no result to give, so that a coroutine cut short by its object's end can still complete.
    bool resultless = false;

private:
    void Unwind();
    bool OwnerEnded() const { return owner && !owner->IsAlive(); }
    /// Unwinds a coroutine whose object has ended. Without a result it completes, and its awaiters go on as after
    /// any other end of it; one whose result will never come is abandoned.
    void EndWithOwner();

    int holders_ = 0;
    bool errorSeen_ = false;
    bool stopWanted_ = false;
    TaskState* awaited_ = nullptr;
    std::vector<TaskState*> awaiters_;
};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct ValueState : TaskState {
    std::optional<Stored<T>> value;
};

class PromiseBase : public Recycled {
public:
    /// Frees the frame before the awaiters go on, but keeps the coroutine's object until they have.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept { promise.Complete(); }
        void await_resume() noexcept {}
        PromiseBase& promise;
    };

    PromiseBase(TaskState* state, const Object* self);
    ~PromiseBase();

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {*this}; }
    void unhandled_exception() { state_->error = std::current_exception(); }
    TaskState& State() { return *state_.Get(); }

private:
    void Complete();

    Held<TaskState> state_;
};

template <class T>
struct ReturningPromise : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_value(T value) { static_cast<ValueState<T>&>(State()).value.emplace(std::move(value)); }
};

template <>
struct ReturningPromise<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_void() {}
};

template <class T>
struct Promise : ReturningPromise<T> {
    Promise() : ReturningPromise<T>(new ValueState<T>, nullptr) {}
    /// A member coroutine receives its object first, and keeps it alive.
    template <class Self, class... Rest>
        requires std::is_convertible_v<Self*, const Object*>
    explicit Promise(Self& self, Rest&...) : ReturningPromise<T>(new ValueState<T>, &self) {
        this->State().resultless = std::is_void_v<T>;
    }

    Task<T> get_return_object() {
        this->State().frame = std::coroutine_handle<Promise>::from_promise(*this);
        return Task<T>(static_cast<ValueState<T>*>(&this->State()));
    }
};

}  // namespace detail

/// An eager coroutine: the call runs to its first real wait, and runs on whether or not anyone awaits it.
/// A failure that nobody sees is logged. Parameters go by value, and a capturing lambda is never a coroutine.
/// A default-constructed `Task<>` is complete, so a step with nothing to wait for is `return {};`.
template <class T>
class Task {
public:
    using promise_type = detail::Promise<T>;

    Task()
        requires std::is_void_v<T>
    = default;
    explicit Task(detail::ValueState<T>* state) : state_(state) {}

    /// True once it has a result or has failed.
    bool IsCompleted() const { return !state_.Get() || state_->status == detail::TaskState::Status::Done; }
    /// False once it has completed, was stopped, or waits for something that is gone.
    bool IsRunning() const { return state_.Get() && state_->status == detail::TaskState::Status::Pending; }
    /// Ends the coroutine where it waits, running its destructors. Those who await it end likewise.
    void Stop() const {
        if (state_.Get()) state_->Stop();
    }

    /// The value of a completed task; throws its failure.
    T Result() const {
        if (state_.Get()) state_->RethrowIfFailed();
        if constexpr (std::is_copy_constructible_v<T>) {
            return state_->value.value();
        } else if constexpr (!std::is_void_v<T>) {
            return std::move(state_->value.value());
        }
    }

    bool await_ready() const { return IsCompleted(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiter) const {
        awaiter.promise().State().Await(*state_.Get());
    }
    T await_resume() const { return Result(); }

private:
    detail::Held<detail::ValueState<T>> state_;
};

/// The producing end of a task. Copies share it; when the last one goes without a result, the awaiters are unwound.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(producer_->state.Get()); }
    bool IsCompleted() const { return producer_->state->status == detail::TaskState::Status::Done; }

    /// Resumes the awaiters inside the call. Only the first result or failure counts.
    void SetResult(detail::Stored<T> value = {}) const {
        if (IsCompleted()) return;
        producer_->state->value.emplace(std::move(value));
        producer_->state->Finish();
    }
    void SetException(std::exception_ptr error) const {
        if (IsCompleted()) return;
        producer_->state->error = std::move(error);
        producer_->state->Finish();
    }

private:
    struct Producer {
        ~Producer() { state->Abandon(); }
        detail::Held<detail::ValueState<T>> state{new detail::ValueState<T>};
    };
    std::shared_ptr<Producer> producer_ = std::make_shared<Producer>();
};

template <class T>
Task<T> FromResult(T value) {
    co_return value;
}

/// Awaits a task and forgets its value.
template <class T>
Task<> IgnoreResult(Task<T> task) {
    co_await task;
}

/// Awaits a task, logs its failure, and tells whether it ran through.
template <class T>
Task<bool> GuardedTask(Task<T> task) {
    try {
        co_await task;
        co_return true;
    } catch (...) {
        LogException(std::current_exception());
        co_return false;
    }
}

/// Completes when all have; then throws the first failure.
Task<> WhenAll(std::vector<Task<>> tasks);
/// Completes with the index of the first to do so.
Task<int> WhenAny(std::vector<Task<>> tasks);

}  // namespace wk
