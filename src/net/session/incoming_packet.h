#pragma once

#include <optional>
#include <string>

#include "net/session/reply.h"
#include "proto/session/cmdpkg.pb.h"
#include "proto/session/ctl.pb.h"

namespace wk {

/// One packet from the server. Its body is decoded once, however many receivers ask for it.
class IncomingPacket {
public:
    /// None, with a logged error, when the bytes are no packet or it has no header.
    static std::optional<IncomingPacket> Parse(const std::string& bytes);

    int Command() const { return static_cast<int>(packet_.head().cmd()); }
    uint32_t Serial() const { return packet_.head().serial(); }
    int Status() const { return static_cast<int>(packet_.head().statuscode()); }
    /// Empty for status 0, and when the error body does not decode.
    const md::SError& ServerError() const { return error_; }

    /// The outcome, with the body decoded as a message of the prototype's type.
    AnyReply As(const ProtoMessage& prototype);
    void LogAsNotice() const;

private:
    cmdpkg::CmdPacket packet_;
    md::SError error_;
    const ProtoMessage* decodedAs_ = nullptr;
    std::shared_ptr<const ProtoMessage> decoded_;
};

/// The command's name in the command map; empty when it has no entry.
std::string_view getMsgName(int command);

}  // namespace wk
