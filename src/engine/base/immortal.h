#pragma once

namespace wk {

/// The process-wide `T`: made on first use and never destroyed, so that no order of destruction can bite.
template <class T>
T& Immortal() {
    static T* const instance = new T();
    return *instance;
}

}  // namespace wk
