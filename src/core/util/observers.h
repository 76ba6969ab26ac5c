#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/delegate.h"

namespace wk {

/// A notifier. Unlike a `Signal`, a failing listener stops the others and its failure reaches the sender.
template <class... A>
class Message {
public:
    using Listener = Delegate<const A&...>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    /// Removes the one added last.
    void RemoveListener(const Listener& listener) {
        const auto found = std::find(listeners_.rbegin(), listeners_.rend(), listener);
        if (found != listeners_.rend()) listeners_.erase(found.base() - 1);
    }
    void Send(const A&... args) const {
        for (const Listener& listener : std::vector(listeners_)) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

/// A value that tells its listeners when it changes.
template <class T>
class Value {
public:
    explicit Value(T initial = T()) : value_(std::move(initial)) {}

    const T& Get() const { return value_; }
    void Set(T value) {
        if (std::exchange(value_, value) != value) changed_.Send(value);
    }
    void AddChangeListener(typename Message<T>::Listener listener) { changed_.AddListener(std::move(listener)); }

private:
    T value_;
    Message<T> changed_;
};

/// A gate that is open until it is given a condition.
template <class... A>
class Attempt {
public:
    void SetTryer(std::function<bool(A...)> tryer) { tryer_ = std::move(tryer); }
    bool Try(A... args) const { return !tryer_ || tryer_(args...); }

private:
    std::function<bool(A...)> tryer_;
};

}  // namespace wk
