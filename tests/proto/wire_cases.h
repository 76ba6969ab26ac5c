#pragma once

// What the wire tests share: a message filled as the server fills it with the bytes it must come to, and the checks of
// a schema's bytes, of where its messages stand in their file and of the order its file imports others.

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

#include "proto/codec.h"
#include "tests/proto/hex.h"

namespace wk {

struct WireCase {
    const char* what;
    std::shared_ptr<ProtoMessage> message;
    const char* bytes;
};

template <class Message>
WireCase Wire(const char* what, const std::function<void(Message&)>& fill, const char* bytes) {
    auto message = std::make_shared<Message>();
    fill(*message);
    return {what, message, bytes};
}

/// Each message encodes to its bytes, and its bytes decode back to an equal message.
inline void ExpectWire(std::span<const WireCase> cases) {
    for (const WireCase& c : cases) {
        EXPECT_EQ(c.message->SerializeAsString(), Hex(c.bytes)) << c.what;
        const std::unique_ptr<ProtoMessage> decoded(c.message->New());
        ParseMessageInto(Hex(c.bytes), *decoded);
        EXPECT_TRUE(MessagesEqual(*decoded, *c.message)) << c.what;
    }
}

using MessagePlace = std::pair<const google::protobuf::Descriptor*, int>;

/// Each message is declared at its index among its file's messages.
inline void ExpectPlaces(std::span<const MessagePlace> places) {
    for (const auto& [message, index] : places) EXPECT_EQ(message->index(), index) << message->full_name();
}

using FileImport = std::tuple<const google::protobuf::Descriptor*, int, std::string_view>;

/// The file of each message imports the named file at that place.
inline void ExpectImports(std::span<const FileImport> imports) {
    for (const auto& [message, place, name] : imports) {
        EXPECT_TRUE(message->file()->dependency(place)->name().ends_with(name))
            << message->file()->name() << " " << place;
    }
}

}  // namespace wk
