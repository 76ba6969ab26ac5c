/*
 * Decodes a packet in two steps: the envelope on arrival, the body when a receiver passes its
 * prototype. Handlers run before the request's callback and share one decoded message as long as
 * they pass the same prototype object. A ParseError ends here, as an empty result or a log line.
 */
#include "net/session/incoming_packet.h"

#include "core/log/log.h"
#include "net/session/message_text.h"
#include "proto/cmd_map.h"

namespace wk {
namespace {

bool TryParse(const std::string& bytes, ProtoMessage& message) {
    try {
        ParseMessageInto(bytes, message);
        return true;
    } catch (const ParseError&) {
        return false;
    }
}

}  // namespace

std::optional<IncomingPacket> IncomingPacket::Parse(const std::string& bytes) {
    IncomingPacket incoming;
    // A packet without a head names no command and no serial, so nothing could take it.
    if (!TryParse(bytes, incoming.packet_) || !incoming.packet_.has_head()) {
        Log::LogError("收到无法解析的数据包，长度:{0}", bytes.size());
        return std::nullopt;
    }
    // With another status the body is read as an error; if that fails too, the packet still goes
    // on, so its request can end.
    if (incoming.Status() != 0) TryParse(incoming.packet_.body(), incoming.error_);
    return incoming;
}

AnyReply IncomingPacket::As(const ProtoMessage& prototype) {
    // Compares addresses, not types. The prototype is noted before decoding, so a body that failed
    // is neither tried nor logged again for it.
    if (Status() == 0 && std::exchange(decodedAs_, &prototype) != &prototype) {
        std::shared_ptr<ProtoMessage> message(prototype.New());
        decoded_ = TryParse(packet_.body(), *message) ? std::move(message) : nullptr;
        if (!decoded_)
            Log::LogError("cmd: {0}, {1} response 解析失败", CommandDisplayName(Command()), getMsgName(Command()));
    }
    return {.status = Status(), .errorText = error_.text(), .message = decoded_};
}

void IncomingPacket::LogAsNotice() const {
    const CMDParseStruct* entry = CMDMap::getParseStruct(Command());
    if (entry == nullptr) return Log::LogWarning("notice: {0}, CMDMap 缺少 映射", Command());
    if (!Log::isOpenLog()) return;
    std::string text;
    try {
        text = pbStructToString(*entry->parserObj.Parse(packet_.body()));
    } catch (const ParseError&) {
        Log::LogError("Notice message 解析失败");
    }
    // Reached after a failed parse too, with the text empty.
    Log::LogInfo("[Notice message]  md.{0} : {1}", entry->cmdName, text);
}

std::string_view getMsgName(int command) {
    const CMDParseStruct* entry = CMDMap::getParseStruct(command);
    return entry == nullptr ? std::string_view() : entry->cmdName;
}

}  // namespace wk
