#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/session/reply.h"

namespace wk {

class IncomingPacket;

/// One request in flight. Its three ways of delivery (`callBack`, `newCallBack`, `waitTask` with `InitTask`) are one
/// receiver here, since every sender takes the same AnyReply: `RspStatuesCode` is its status, `responseMsg` its
/// message (decoded by the reply prototype, which stands for `parseStruct`) and `IsOk` its status 0. `RspPacket` is not
/// kept, since the decoded message is all that its readers want, and `requestMsg` is kept only as its log text.
class PBRequestData {
public:
    PBRequestData(int command, uint32_t serial, const ProtoMessage& request, const ProtoMessage& responsePrototype,
                  std::function<void(const AnyReply&)> receive);

    /// The framed request, the same every time it is sent.
    const std::string& Packet() const { return cmdPacket; }
    int Command() const { return cmd; }
    void LogRequest() const;

    /// Delivers the response or, without a packet, kStatusCleared. Only the first delivery reaches the sender: the
    /// receiver is dropped as it is called, which is all that a `Clear` would do.
    void TriggerCallBack(IncomingPacket* packet);

private:
    int cmd;
    uint32_t sendSerial;
    std::string cmdPacket;
    std::string requestText_;
    const ProtoMessage& responsePrototype_;
    std::function<void(const AnyReply&)> callBack;
};

}  // namespace wk
