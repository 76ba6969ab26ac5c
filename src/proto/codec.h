#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/error.h"

namespace google::protobuf {
class Message;
}

namespace wk {

using ProtoMessage = google::protobuf::Message;

/// Bytes that are not an encoding of the expected message.
class ParseError : public Error {
public:
    using Error::Error;
};

/// The most messages that the lists and maps of one decoded message may hold together, at every depth. Each costs its
/// repair, and folding a map's repeated keys a look-up, so one request of a million could hold a server for seconds;
/// the largest honest message, a reply of 22 KB, holds 1,509.
inline constexpr std::size_t kMostRepeatedMessages = 1 << 15;

/// Replaces `message` with the decoded bytes, or throws ParseError and leaves it as it was. Use this and never
/// protobuf's own parsers: it also drops unknown fields and folds repeated map keys (first position, last value), and
/// refuses a message whose lists and maps hold more than kMostRepeatedMessages.
void ParseMessageInto(std::string_view bytes, ProtoMessage& message);

/// Decodes a `Message`, or throws ParseError.
template <class Message>
Message ParseMessage(std::string_view bytes) {
    Message message;
    ParseMessageInto(bytes, message);
    return message;
}

/// The message's bytes on the wire. A float at negative zero is left out as a zero is, where protobuf would write it.
/// Their count is the message's size (`CalculateSize`): `ByteSizeLong` counts each such float's bytes too, which
/// only a message built here can hold, while `ByteSizeLong` is read only of decoded replies, to find empty ones.
std::string EncodeMessage(const ProtoMessage& message);

/// Same type and same fields. The order of a list matters, that of a map does not; floats compare by value, so a
/// negative zero equals a zero and a NaN equals nothing, except that a message is always equal to itself.
bool MessagesEqual(const ProtoMessage& a, const ProtoMessage& b);

}  // namespace wk
