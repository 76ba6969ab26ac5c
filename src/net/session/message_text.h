#pragma once

#include <string>

#include "proto/codec.h"

namespace wk {

/// Stands for a credential in the log.
inline constexpr char kMasked[] = "***";

/// A message as indented text for the log (the `FrameWorkUtils::pbStructToString`), with its credentials masked; empty
/// while info lines are off.
std::string pbStructToString(const ProtoMessage& message);

}  // namespace wk
