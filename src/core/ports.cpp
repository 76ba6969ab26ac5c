/*
 * Gives the clock and local storage working answers until their owners bind real ones; reads and
 * writes share one in-memory map, which `Bind` does not carry over.
 */
#include "core/ports.h"

#include <map>

#include "engine/base/ordered_map.h"
#include "engine/base/time.h"

namespace wk::ports {
namespace {

std::map<std::string, std::string> memoryStorage;

// With uid "7", key "a" becomes "a7"; while `Uid` is unbound it stays "a".
std::string FullKey(const std::string& key, bool perUser) { return perUser ? key + Uid() : key; }

}  // namespace

// Whole seconds: 1999 ms gives 1.
Port<int64_t()> ServerTime([] { return Time::UtcMilliseconds() / 1000; });

decltype(GetLocalStorage) GetLocalStorage([](const std::string& key, const std::string& fallback, bool perUser) {
    return ValueOr(memoryStorage, FullKey(key, perUser), fallback);
});

decltype(SetLocalStorage) SetLocalStorage([](const std::string& key, const std::string& value, bool perUser) {
    memoryStorage[FullKey(key, perUser)] = value;
});

}  // namespace wk::ports
