// Whatever the game server sends, the session neither crashes nor throws.

#include "core/log/log.h"
#include "net/session/incoming_packet.h"
#include "net/session/message_text.h"
#include "net/session/socket_manager.h"
#include "proto/cmd_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wk;
    Log::SetLogSwitcher(false, false, false);
    const std::string bytes(data, data + size);
    SocketManager::onSocketMessage(bytes, true);

    // Decodes the body as its receiver would.
    auto packet = IncomingPacket::Parse(bytes);
    const CMDParseStruct* entry = packet ? CMDMap::getParseStruct(packet->Command()) : nullptr;
    if (entry == nullptr) return 0;
    const auto prototype = entry->parserObj.Parse("");
    if (const auto message = packet->As(*prototype).message) pbStructToString(*message);
    return 0;
}
