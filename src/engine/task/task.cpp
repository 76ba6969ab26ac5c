/*
 * Ends coroutine tasks and passes the end on to the tasks that await them. `Finish` lets awaiters
 * go on, while `Abandon` unwinds them too. Each link is kept on both sides, in `awaited_` and
 * `awaiters_`, and both must change together.
 */
#include "engine/task/task.h"

namespace wk {
namespace detail {
TaskState::~TaskState() {
    if (error && !errorSeen_) LogException(error);
}

void TaskState::Finish() {
    const Held<TaskState> self(this);
    status = Status::Done;
    // One at a time, since an awaiter that goes on may stop a later one.
    while (!awaiters_.empty()) {
        TaskState* awaiter = awaiters_.front();
        awaiters_.erase(awaiters_.begin());
        // Unlinked before resuming, since the awaiter may at once await something else.
        awaiter->awaited_ = nullptr;
        if (awaiter->OwnerEnded()) {
            awaiter->EndWithOwner();
        } else {
            awaiter->frame.resume();
        }
    }
}

void TaskState::Abandon() {
    if (status != Status::Pending) return;
    const Held<TaskState> self(this);
    // Each `Unwind` takes its own state off the list, which ends the loop.
    status = Status::Abandoned;
    while (!awaiters_.empty()) awaiters_.front()->Unwind();
}

void TaskState::Stop() {
    // A task that is not waiting only gets the flag, and unwinds at its next `Await`.
    stopWanted_ = true;
    if (awaited_) Unwind();
}

void TaskState::Await(TaskState& awaited) {
    if (OwnerEnded()) return EndWithOwner();
    if (stopWanted_ || awaited.status == Status::Abandoned) return Unwind();
    awaited_ = &awaited;
    awaited.awaiters_.push_back(this);
}

void TaskState::Unwind() {
    if (awaited_) std::erase(std::exchange(awaited_, nullptr)->awaiters_, this);
    const Held<TaskState> self(this);
    frame.destroy();
}

void TaskState::EndWithOwner() {
    // Whoever awaits a result could not go on without one; without a result, awaiters go on as if
    // the task had finished.
    if (!resultless) return Unwind();
    const Held<TaskState> self(this);
    const auto object = std::move(owner);
    status = Status::Done;
    frame.destroy();
    Finish();
}

void TaskState::RethrowIfFailed() {
    if (!error) return;
    errorSeen_ = true;
    std::rethrow_exception(error);
}

PromiseBase::PromiseBase(TaskState* state, const Object* self) : state_(state) {
    // `lock` gives null, not an exception, for an object that no shared pointer owns.
    if (self) state_->owner = self->weak_from_this().lock();
}

PromiseBase::~PromiseBase() {
    state_->Abandon();
    state_->owner.reset();
}

void PromiseBase::Complete() {
    const auto self = std::move(state_->owner);
    // Destroying the frame destroys this promise, so from then on only these locals may be used.
    const Held<TaskState> state = state_;
    // Set before the frame is destroyed, or `Abandon` in the destructor would unwind the awaiters.
    state->status = TaskState::Status::Done;
    state->frame.destroy();
    state->Finish();
}

}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr failure;
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // Tested before `failure` is set, so that the first failure is rethrown and only later
            // ones are logged.
            if (failure) LogException(std::current_exception());
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

static Task<> ReportEnd(Task<> task, int index, TaskSource<int> first) {
    co_await GuardedTask(std::move(task));
    first.SetResult(index);
}

Task<int> WhenAny(std::vector<Task<>> tasks) {
    const TaskSource<int> first;
    // An empty list starts nothing here, so nothing sets the result.
    for (size_t i = 0; i < tasks.size(); ++i) ReportEnd(tasks[i], static_cast<int>(i), first);
    return first.GetTask();
}

}  // namespace wk
