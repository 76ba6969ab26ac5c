#pragma once

#include <cstddef>

namespace wk {

/// Asks for the first `bytes` of an object that a walk will read soon, so that it waits on memory once for several
/// objects. Any address is safe: nothing is read.
inline void Prefetch(const void* object, std::size_t bytes = 64) {
    constexpr std::size_t kCacheLine = 64;
    const auto* start = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine) __builtin_prefetch(start + offset);
}

}  // namespace wk
