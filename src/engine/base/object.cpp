/*
 * Turns compiler type names into readable ones and raises the error for dereferencing a dead or
 * null handle.
 */
#include "engine/base/object.h"

#include <cxxabi.h>
#include <cstdlib>

#include "engine/base/error.h"

namespace wk {

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    // Demangling returns null on failure, and the raw name then serves. The buffer comes from
    // `malloc`, hence `free`.
    std::string name = readable ? readable.get() : type.name();
    for (const std::string_view noise : {"wk::", "(anonymous namespace)::"}) {
        for (size_t at; (at = name.find(noise)) != std::string::npos;) name.erase(at, noise.size());
    }
    return name;
}

void detail::ThrowBadRef(bool wasSet) {
    throw Error(wasSet ? "used a handle to a destroyed object" : "used a null handle");
}

}  // namespace wk
