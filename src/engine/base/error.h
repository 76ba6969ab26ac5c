#pragma once

#include <exception>
#include <source_location>
#include <stdexcept>
#include <string>

namespace wk {

/// The exception for a missing row, key or child and for bad data. It remembers where it was thrown.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::source_location where = std::source_location::current())
        : std::runtime_error(message), where_(where) {}

    /// "file:line (function)", which stands in for a stack trace in the log.
    std::string Where() const;

private:
    std::source_location where_;
};

/// Writes an exception to the engine log.
void LogException(const std::exception_ptr& error);

/// A border: runs `action`, logs whatever it throws, and tells whether it ran through.
template <class F>
bool Guarded(F&& action) {
    try {
        action();
        return true;
    } catch (...) {
        LogException(std::current_exception());
        return false;
    }
}

}  // namespace wk
