#pragma once

#include <exception>

#include "core/args.h"
#include "core/log/log.h"

namespace wk {

/// Reads a given argument into `into`; one of another type, or a required one that is missing, is logged and leaves
/// `into` as it was. The line goes through the error switch, at the exception level, with the failure's own message.
template <class T>
void ReadArg(const Args& args, size_t index, T& into, bool required = false) {
    if (!required && index >= args.size()) return;
    try {
        into = args.Get<T>(index);
    } catch (const std::exception& error) {
        Log::LogException(error);
    }
}

}  // namespace wk
