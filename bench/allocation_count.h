#pragma once

#include <cstddef>

namespace wk {

/// How often the benchmark program has called `operator new`.
std::size_t AllocationCount();

}  // namespace wk
