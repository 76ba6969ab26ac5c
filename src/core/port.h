#pragma once

#include <functional>
#include <utility>

namespace wk {

template <class Signature>
class Port;

/// A question that a lower layer asks of a higher one. Until it is bound, the answer is neutral: zero, empty or false.
template <class R, class... A>
class Port<R(A...)> {
public:
    Port() = default;
    explicit Port(std::function<R(A...)> neutral) : answer_(std::move(neutral)) {}

    void Bind(std::function<R(A...)> answer) { answer_ = std::move(answer); }
    R operator()(A... args) const { return answer_ ? answer_(std::forward<A>(args)...) : R(); }

private:
    std::function<R(A...)> answer_;
};

}  // namespace wk
