/*
 * Replaces the global operator new and delete with ones over malloc and free, where new counts its
 * calls and can also tally the call stacks behind them. KeepAllocationStacks clears a fixed hash
 * table and opens it, operator new then fills it through KeepStack, and PrintAllocationStacks
 * sorts pointers into it and writes them out. Stopping leaves the table as it is, so stacks are
 * printed after they are stopped and before they are started again.
 */
#include "bench/allocation_count.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations;

constexpr int kStackDepth = 14;
constexpr std::size_t kStackSlots = 4096;

/// One call stack that allocated while stacks were kept, and how often.
struct Stack {
    std::array<void*, kStackDepth> frames{};
    int depth = 0;
    std::size_t count = 0;
};

// Fixed storage, so that keeping a stack never allocates itself.
std::array<Stack, kStackSlots> stacks;
std::atomic<bool> keepingStacks;
thread_local bool insideHook = false;

void KeepStack() {
    // backtrace may itself allocate when it first loads its support library. The flag keeps such a
    // call on this thread from entering KeepStack again without end.
    insideHook = true;
    Stack stack;
    stack.depth = backtrace(stack.frames.data(), kStackDepth);
    std::uint64_t hash = 1469598103934665603ULL;
    for (int i = 0; i < stack.depth; ++i)
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(stack.frames[i])) * 1099511628211ULL;
    // Linear probing from the hash's slot: an empty slot takes the stack, then matches it in the
    // next test and counts 1. When 4096 other stacks fill the table, this one is dropped, though
    // its allocation is still counted.
    for (std::size_t probe = 0; probe < kStackSlots; ++probe) {
        Stack& slot = stacks[(hash + probe) % kStackSlots];
        if (slot.count == 0) slot = stack;
        if (slot.depth == stack.depth && slot.frames == stack.frames) {
            ++slot.count;
            break;
        }
    }
    insideHook = false;
}

}  // namespace

std::size_t wk::AllocationCount() { return allocations; }

void wk::KeepAllocationStacks(bool keep) {
    if (keep) stacks.fill({});
    keepingStacks = keep;
}

void wk::PrintAllocationStacks(std::size_t frames) {
    std::array<Stack*, kStackSlots> order{};
    std::size_t used = 0;
    for (Stack& stack : stacks) {
        if (stack.count > 0) order[used++] = &stack;
    }
    std::sort(order.begin(), order.begin() + used, [](const Stack* a, const Stack* b) { return a->count > b->count; });
    // Offsets in their objects, for `llvm-symbolizer --obj=FILE`, since a program's own functions are not exported.
    for (std::size_t i = 0; i < used; ++i) {
        std::fprintf(stderr, "%.2f a frame:", static_cast<double>(order[i]->count) / static_cast<double>(frames));
        // Frame 0 lies in the hook itself, so it is left out.
        for (int f = 1; f < order[i]->depth; ++f) {
            Dl_info info{};
            if (dladdr(order[i]->frames[f], &info) != 0) {
                // A frame holds a return address, just past its call. One less falls inside the
                // call, so the symbolizer finds the calling line.
                std::fprintf(stderr, " %s+%#lx", info.dli_fname,
                             static_cast<unsigned long>(static_cast<char*>(order[i]->frames[f]) -
                                                        static_cast<char*>(info.dli_fbase) - 1));
            }
        }
        std::fprintf(stderr, "\n");
    }
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (keepingStacks.load(std::memory_order_relaxed) && !insideHook) KeepStack();
    // malloc(0) may return null, which would pass for a failure here, so an empty request asks for
    // one byte.
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
