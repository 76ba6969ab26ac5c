#include "engine/base/recycled.h"

#include <array>
#include <new>

namespace wk::detail {
namespace {

constexpr size_t kSizeStep = 16;
// The address sanitizer must see every block freed.
constexpr size_t kSizeClasses = __has_feature(address_sanitizer) ? 0 : 128;
/// What each size class keeps at most: a burst past it goes back to the heap.
constexpr size_t kMostBytesKept = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};
struct SizeClass {
    FreeBlock* first = nullptr;
    size_t kept = 0;
};
std::array<SizeClass, kSizeClasses> sizeClasses{};

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kSizeStep; }
size_t BlockSize(size_t sizeClass) { return (sizeClass + 1) * kSizeStep; }

}  // namespace

void* Recycled::operator new(size_t size) {
    const size_t index = ClassOf(size);
    if (index >= sizeClasses.size()) return ::operator new(size);
    SizeClass& sizeClass = sizeClasses[index];
    if (!sizeClass.first) return ::operator new(BlockSize(index));
    --sizeClass.kept;
    return std::exchange(sizeClass.first, sizeClass.first->next);
}

void Recycled::operator delete(void* memory, size_t size) {
    const size_t index = ClassOf(size);
    if (index >= sizeClasses.size()) return ::operator delete(memory);
    SizeClass& sizeClass = sizeClasses[index];
    if ((sizeClass.kept + 1) * BlockSize(index) > kMostBytesKept) return ::operator delete(memory);
    ++sizeClass.kept;
    sizeClass.first = ::new (memory) FreeBlock{sizeClass.first};
}

}  // namespace wk::detail
