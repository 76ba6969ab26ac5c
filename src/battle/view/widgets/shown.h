#pragma once

#include <optional>

namespace wk {

/// The value that a label shows now, so that a frame in which nothing changed formats no text.
template <class T>
class Shown {
public:
    /// Takes the value, and tells whether it is news.
    bool Update(const T& value) {
        if (value_ == value) return false;
        value_ = value;
        return true;
    }

private:
    std::optional<T> value_;
};

}  // namespace wk
