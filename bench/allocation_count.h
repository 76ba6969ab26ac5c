#pragma once

#include <cstddef>

namespace wk {

/// How often the benchmark program has called `operator new`.
std::size_t AllocationCount();

/// Starts keeping the call stack of every allocation (`true`), or stops (`false`).
void KeepAllocationStacks(bool keep);
/// Writes the stacks kept to the error stream, most frequent first, as allocations per one of `frames`.
void PrintAllocationStacks(std::size_t frames);

}  // namespace wk
