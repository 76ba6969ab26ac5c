#include "net/session/pb_request_data.h"

#include "core/log/log.h"
#include "engine/base/error.h"
#include "net/session/incoming_packet.h"
#include "net/session/message_text.h"
#include "net/session/socket_manager.h"
#include "proto/cmd_map.h"
#include "proto/codec.h"

namespace wk {
namespace {

/// The request's bytes on the wire, for SocketManager (its getCmdPacket); the head's TransType is REQUEST, its default.
std::string getCmdPacket(int command, uint32_t serial, const ProtoMessage& request) {
    cmdpkg::CmdPacket packet;
    packet.mutable_head()->set_cmd(static_cast<uint32_t>(command));
    packet.mutable_head()->set_serial(serial);
    packet.set_body(EncodeMessage(request));
    return packet.SerializeAsString();
}

}  // namespace

PBRequestData::PBRequestData(int command, uint32_t serial, const ProtoMessage& request,
                             const ProtoMessage& responsePrototype, std::function<void(const AnyReply&)> receive)
    : cmd(command), sendSerial(serial), responsePrototype_(responsePrototype), callBack(std::move(receive)) {
    cmdPacket = getCmdPacket(command, serial, request);
    if (Log::isOpenLog()) requestText_ = pbStructToString(request);
}

void PBRequestData::LogRequest() const {
    Log::LogInfo("[request] md.{0}_{1}: {2}", getMsgName(cmd), sendSerial, requestText_);
}

void PBRequestData::TriggerCallBack(IncomingPacket* packet) {
    const auto receive = std::exchange(callBack, nullptr);
    if (!receive) return;
    const std::string_view name = getMsgName(cmd);
    if (name.empty()) Log::LogWarning("cmd: {0}, {1} CMDMap 缺少 映射", CommandDisplayName(cmd), name);
    // Even without a map entry the reply is decoded as the request's own response type, which the sender knows, so a
    // sender may await a command that its handlers also hear (the summary's video bonus does).
    const AnyReply reply = packet ? packet->As(responsePrototype_) : AnyReply{.status = kStatusCleared};
    if (Log::isOpenLog()) {
        Log::LogInfo("[response] md.{0}_{1}: {2}", name, sendSerial,
                     reply.message ? pbStructToString(*reply.message) : "");
    }
    SocketManager::OnRequestEnded().Fire(cmd, sendSerial, reply.status == 0 && reply.message != nullptr);
    Guarded([&] { receive(reply); });
}

}  // namespace wk
