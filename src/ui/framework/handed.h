#pragma once

#include <type_traits>
#include <utility>

#include "engine/base/delegate.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// A callback that a widget keeps from its owner and calls later: on a tap, after a reply, or from a pop-up it opens.
/// It is skipped once the widget has ended, and a widget ends with its owner, so the owner may hand it a lambda that
/// captures `this`.
///
///     Handed<int> onPick_{this};   // in the cell
///     onPick_ = std::move(onPick); // in its SetItemData
///     onPick_(id);                 // even after a wait
template <class... A>
class Handed {
public:
    explicit Handed(UIElement* holder) : holder_(*holder) {}
    Handed(const Handed&) = delete;
    Handed& operator=(const Handed&) = delete;

    template <class F>
    Handed& operator=(F handler) {
        if constexpr (std::is_null_pointer_v<F>) {
            call_ = {};
        } else if constexpr (requires { static_cast<bool>(handler); }) {
            call_ = handler ? holder_.Own<A...>(std::move(handler)) : Delegate<A...>();
        } else {
            call_ = holder_.Own<A...>(std::move(handler));
        }
        return *this;
    }

    void operator()(A... args) const { call_(std::forward<A>(args)...); }
    explicit operator bool() const { return static_cast<bool>(call_); }
    /// The callback to pass on, to a pop-up say: it still ends with the widget.
    const Delegate<A...>& Get() const { return call_; }

private:
    UIElement& holder_;
    Delegate<A...> call_;
};

}  // namespace wk
