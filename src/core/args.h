#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/delegate.h"

namespace wk {

class Args;

/// One value of an `Args` list. Every kind of text is kept as `std::string`, a lambda as `Action`, and `nullptr` as no
/// value.
class Arg {
public:
    template <class T>
        requires(!std::same_as<std::decay_t<T>, Arg> && !std::same_as<std::decay_t<T>, Args>)
    Arg(T&& value) {
        if constexpr (std::is_null_pointer_v<std::decay_t<T>>) {
            value_.reset();
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            value_ = std::string(std::forward<T>(value));
        } else if constexpr (std::is_invocable_v<std::decay_t<T>&>) {
            value_ = Action(std::forward<T>(value));
        } else {
            value_ = std::forward<T>(value);
        }
    }

private:
    friend class Args;
    std::any value_;
};

/// The positional arguments of a window, panel or scene: `OpenWindow(id, {"text", 1.5f})`. Types must match exactly.
class Args {
public:
    Args() = default;
    Args(std::initializer_list<Arg> values) : values_(values) {}
    /// One text argument for each entry, as the navigation table passes them.
    template <class Range>
    static Args FromTexts(const Range& texts) {
        Args args;
        for (const std::string& text : texts) args.Add(text);
        return args;
    }

    void Add(Arg value) { values_.push_back(std::move(value)); }
    void Append(const Args& more) { values_.insert(values_.end(), more.values_.begin(), more.values_.end()); }
    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }

    /// The argument, or null when it is missing or of another type.
    template <class T>
    const T* Find(size_t index) const {
        return index < values_.size() ? std::any_cast<T>(&values_[index].value_) : nullptr;
    }
    /// A required argument; throws when it is missing or of another type.
    template <class T>
    const T& Get(size_t index) const {
        const T* value = Find<T>(index);
        if (!value) FailToGet(index, typeid(T));
        return *value;
    }
    /// A required argument that may be null, which reads as `T()`; throws when it is missing or of another type.
    template <class T>
    T GetNullable(size_t index) const {
        if (index < values_.size() && !values_[index].value_.has_value()) return T();
        return Get<T>(index);
    }
    /// An optional argument. One of another type reads as missing rather than failing the init step, because several
    /// windows take one position in more than one type (a picture path or an icon type, a page number, enum or text)
    /// and ask for each in turn.
    template <class T>
    T GetOr(size_t index, T fallback = T()) const {
        const T* value = Find<T>(index);
        return value ? *value : std::move(fallback);
    }
    /// An optional number that may also come as text, as it does from the navigation table.
    int GetInt(size_t index, int fallback = 0) const;

private:
    [[noreturn]] void FailToGet(size_t index, const std::type_info& wanted) const;

    std::vector<Arg> values_;
};

/// Runs `read`, which takes a window's arguments in order: a missing or mistyped one ends the reading with its message
/// logged as an error, and the window opens with what was read, the rest at their defaults.
void ReadArgsInOrder(const std::function<void()>& read);

}  // namespace wk
