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

    void AddListener(Listener listener) { m_Callbacks.push_back(std::move(listener)); }
    /// Removes the one added last.
    void RemoveListener(const Listener& listener) {
        const auto found = std::find(m_Callbacks.rbegin(), m_Callbacks.rend(), listener);
        if (found != m_Callbacks.rend()) m_Callbacks.erase(found.base() - 1);
    }
    void Send(const A&... args) const {
        for (const Listener& listener : std::vector(m_Callbacks)) listener(args...);
    }

private:
    std::vector<Listener> m_Callbacks;
};

/// A value that tells its listeners when it changes.
template <class T>
class Value {
public:
    explicit Value(T initial = T()) : m_CurrentValue(std::move(initial)) {}

    /// The current value, its `Val`.
    const T& Get() const { return m_CurrentValue; }
    /// What `std::exchange` gives back is the `m_PreviousValue`, which nothing reads after the comparison.
    void Set(T value) {
        if (std::exchange(m_CurrentValue, value) != value) m_Set.Send(value);
    }
    void AddChangeListener(typename Message<T>::Listener listener) { m_Set.AddListener(std::move(listener)); }

private:
    T m_CurrentValue;
    Message<T> m_Set;
};

/// A gate that is open until it is given a condition.
template <class... A>
class Attempt {
public:
    /// The `TryerDelegate`, or with arguments the `GenericTryerDelegate`.
    using TryerDelegate = std::function<bool(A...)>;

    void SetTryer(TryerDelegate tryer) { m_Tryer = std::move(tryer); }
    bool Try(A... args) const { return !m_Tryer || m_Tryer(args...); }

private:
    TryerDelegate m_Tryer;
};

}  // namespace wk
