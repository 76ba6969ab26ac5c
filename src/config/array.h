#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace wk::Configs {

[[noreturn]] void ThrowMissingElement(std::ptrdiff_t index, std::size_t size);

/// An array column: a vector whose subscript is checked, and which tells "not given" (null) from "empty".
template <class T>
class Array : public std::vector<T> {
public:
    Array() = default;
    Array(std::vector<T> values) : std::vector<T>(std::move(values)), given_(true) {}
    Array(std::initializer_list<T> values) : std::vector<T>(values), given_(true) {}

    bool IsNull() const { return !given_ && this->empty(); }

    /// The size as an int, to compare with the game's own indices and counts.
    int Count() const { return static_cast<int>(this->size()); }

    const T& operator[](std::ptrdiff_t index) const { return this->data()[Checked(index)]; }
    T& operator[](std::ptrdiff_t index) { return this->data()[Checked(index)]; }

    /// For optional trailing elements.
    T ValueOr(std::ptrdiff_t index, T fallback) const { return Holds(index) ? this->data()[index] : fallback; }

    /// Lets an array of arrays go where plain nested vectors are wanted, as a copy.
    template <class U>
        requires std::same_as<T, Array<U>>
    operator std::vector<std::vector<U>>() const {
        return {this->begin(), this->end()};
    }

private:
    bool Holds(std::ptrdiff_t index) const { return index >= 0 && index < Count(); }

    std::ptrdiff_t Checked(std::ptrdiff_t index) const {
        if (!Holds(index)) ThrowMissingElement(index, this->size());
        return index;
    }

    bool given_ = false;
};

}  // namespace wk::Configs
