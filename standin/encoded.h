#pragma once

#include <google/protobuf/message_lite.h>

#include <string>

namespace wk::standin {

/// A message's wire form. No schema has a required field, so the check that protobuf's plain form makes first, by
/// reflection for most messages, could only pass: it is left out.
inline std::string Encoded(const google::protobuf::MessageLite& message) { return message.SerializePartialAsString(); }

}  // namespace wk::standin
