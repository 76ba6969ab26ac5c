#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/object.h"
#include "engine/base/recycled.h"

namespace wk {
namespace detail {

template <class F>
concept Comparable = std::is_pointer_v<F> || std::is_member_function_pointer_v<F>;

/// What every delegate knows of its target, whatever its arguments. Shared by the delegate's copies, and recycled,
/// since battles bind and drop them many times a frame.
struct DelegateTarget : Recycled {
    virtual ~DelegateTarget() = default;
    virtual bool SameFunction(const DelegateTarget& other) const = 0;
    bool OwnerEnded() const { return life.WasSet() && !life; }
    void Hold() { ++holders; }
    void Release() {
        if (--holders == 0) delete this;
    }

    const void* owner = nullptr;
    Ref<const Object> life;
    int holders = 0;
};

template <class T>
const void* OwnerAddress(const T* owner) {
    if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(owner);
    return owner;
}

}  // namespace detail

/// A callback with an identity: `{this, &View::OnClick}`, `{this, [this] { ... }}`, a function or a bare lambda.
/// An owner that is an `Object` is held weakly: once it has ended the call is skipped. Calling an empty delegate does
/// nothing, a target may take no arguments instead of all of them, and what it returns (a task, say) is dropped.
/// `Action` and `Delegate<T...>` are the callback types, `CallBack` to `CallBack<T1,T2,T3>`, of requests and views.
/// It holds one target, so that it stays comparable by owner and function; callbacks that several combine are a
/// `Signal`, which calls them in the order added.
template <class... Args>
class Delegate {
    template <class F, class... Bound>
    static constexpr bool kAccepts = std::disjunction_v<std::is_invocable<F&, Bound..., Args...>,  //
                                                        std::is_invocable<F&, Bound...>>;

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class F>
        requires(!std::same_as<F, Delegate> && kAccepts<F>)
    Delegate(F function) {
        if constexpr (std::is_class_v<F> && requires { function.operator bool(); }) {
            if (!function) return;
        }
        target_ = detail::Held<Target>(new Bound<void, F>(nullptr, std::move(function)));
    }

    template <class T, class F>
        requires(kAccepts<F> || (std::is_member_function_pointer_v<F> && kAccepts<F, T*>))
    Delegate(T* owner, F function) : target_(new Bound<T, F>(owner, std::move(function))) {
        target_->owner = detail::OwnerAddress(owner);
        if constexpr (std::derived_from<T, Object>) target_->life = owner;
    }

    void operator()(Args... args) const {
        // Both stay alive even if the call drops this delegate or its owner.
        const detail::Held<Target> target = target_;
        if (!target || target->OwnerEnded()) return;
        const auto owner = target->life ? target->life->weak_from_this().lock() : nullptr;
        target->Call(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return bool(target_); }
    bool OwnerEnded() const { return target_ && target_->OwnerEnded(); }
    template <class T>
    bool IsOwnedBy(const T* owner) const {
        return target_ && target_->owner == detail::OwnerAddress(owner);
    }

    /// Equal for the same function on the same owner. A lambda equals only copies of its own delegate.
    bool operator==(const Delegate& other) const {
        if (target_.Get() == other.target_.Get()) return true;
        return target_ && other.target_ && target_->owner == other.target_->owner &&
               target_->life == other.target_->life && target_->SameFunction(*other.target_.Get());
    }

private:
    struct Target : detail::DelegateTarget {
        virtual void Call(Args... args) = 0;
    };

    template <class T, class F>
    struct Bound final : Target {
        Bound(T* object, F function) : object(object), function(std::move(function)) {}

        void Call(Args... args) override {
            if constexpr (!std::is_member_function_pointer_v<F>) {
                if constexpr (std::is_invocable_v<F&, Args...>) {
                    (void)function(std::forward<Args>(args)...);
                } else {
                    (void)function();
                }
            } else if constexpr (std::is_invocable_v<F&, T*, Args...>) {
                (void)(object->*function)(std::forward<Args>(args)...);
            } else {
                (void)(object->*function)();
            }
        }

        bool SameFunction(const detail::DelegateTarget& other) const override {
            if constexpr (detail::Comparable<F>) {
                const auto* same = dynamic_cast<const Bound*>(&other);
                return same && same->function == function;
            }
            return false;
        }

        T* object;
        F function;
    };

    detail::Held<Target> target_;
};

using Action = Delegate<>;

/// A list of delegates. The first is kept in place, so that a signal with one handler (most of them) allocates
/// nothing; the others share a list. Firing walks a snapshot without allocating, and a handler that throws costs only
/// itself.
template <class... Args>
class Signal {
public:
    using Handler = Delegate<Args...>;

    Signal() = default;
    /// Listeners belong to one instance: a cloned button starts with none.
    Signal(const Signal&) {}
    Signal(Signal&&) noexcept = default;
    Signal& operator=(const Signal&) = delete;
    Signal& operator=(Signal&&) noexcept = default;

    /// A handler added twice is called twice.
    void Add(Handler handler) {
        DropEnded();
        if (first_) {
            Edit().push_back(std::move(handler));
        } else {
            first_ = std::move(handler);
        }
    }
    /// Removes the last handler equal to this one, if any.
    void Remove(const Handler& handler) {
        if (rest_ && std::ranges::find(*rest_, handler) != rest_->end()) {
            auto& rest = Edit();
            rest.erase(std::find(rest.rbegin(), rest.rend(), handler).base() - 1);
        } else if (first_ && *first_ == handler) {
            DropFirst();
        }
    }
    template <class T>
    void RemoveOwner(const T* owner) {
        const auto owned = [owner](const Handler& h) { return h.IsOwnedBy(owner); };
        if (rest_ && std::ranges::any_of(*rest_, owned)) std::erase_if(Edit(), owned);
        if (first_ && owned(*first_)) DropFirst();
    }
    void Clear() {
        first_.reset();
        rest_.reset();
    }

    bool Contains(const Handler& handler) const {
        return (first_ && *first_ == handler) || (rest_ && std::ranges::find(*rest_, handler) != rest_->end());
    }
    bool Empty() const { return !first_; }
    size_t Size() const { return first_ ? 1 + (rest_ ? rest_->size() : 0) : 0; }

    void Fire(Args... args) const {
        if (!first_) return;
        const Handler first = *first_;
        const auto rest = rest_;
        Guarded([&] { first(args...); });
        if (!rest) return;
        for (const Handler& handler : *rest) Guarded([&] { handler(args...); });
    }

private:
    /// The later handlers to change: a copy when a fire is walking the present list.
    std::vector<Handler>& Edit() {
        if (!rest_) rest_ = std::make_shared<std::vector<Handler>>();
        if (rest_.use_count() > 1) rest_ = std::make_shared<std::vector<Handler>>(*rest_);
        return *rest_;
    }
    /// The second handler, if any, becomes the first.
    void DropFirst() {
        if (!rest_ || rest_->empty()) return first_.reset();
        auto& rest = Edit();
        first_ = std::move(rest.front());
        rest.erase(rest.begin());
    }
    void DropEnded() {
        const auto ended = [](const Handler& h) { return h.OwnerEnded(); };
        if (rest_ && std::ranges::any_of(*rest_, ended)) std::erase_if(Edit(), ended);
        if (first_ && ended(*first_)) DropFirst();
    }

    /// Empty only when no handler is held: an empty delegate added is still one handler.
    std::optional<Handler> first_;
    std::shared_ptr<std::vector<Handler>> rest_;
};

}  // namespace wk
