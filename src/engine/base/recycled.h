#pragma once

#include <cstddef>
#include <utility>

namespace wk::detail {

/// Recycles the memory of small objects made and ended all the time (coroutine frames, task states, objects' life
/// flags, delegates' targets), so that making one again costs no allocation. Each size class keeps a bounded amount.
struct Recycled {
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);
};

/// A counted hold on something that counts its holders: `Hold()` and `Release()`, which ends it at the last.
template <class State>
class Held {
public:
    explicit Held(State* state = nullptr) : state_(state) {
        if (state_) state_->Hold();
    }
    Held(const Held& other) : Held(other.state_) {}
    Held(Held&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Held& operator=(Held other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Held() {
        if (state_) state_->Release();
    }
    State* Get() const { return state_; }
    State* operator->() const { return state_; }
    explicit operator bool() const { return state_ != nullptr; }

private:
    State* state_;
};

}  // namespace wk::detail
