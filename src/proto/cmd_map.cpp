#include "proto/cmd_map.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cctype>
#include <unordered_map>

#include "proto/session/cmd.pb.h"

namespace wk {
namespace {

/// "CMD_GET_ROLE" with the prefix "CMD_" gives "GetRole".
std::string ShortName(std::string_view schemaName, std::string_view prefix) {
    std::string name;
    bool startsWord = true;
    for (const char letter : schemaName.substr(prefix.size())) {
        if (letter != '_') name += startsWord ? letter : static_cast<char>(std::tolower(letter));
        startsWord = letter == '_';
    }
    return name;
}

}  // namespace

std::unique_ptr<ProtoMessage> MessageParser::Parse(std::string_view bytes) const {
    const auto* type = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(typeName);
    if (!type) throw ParseError(std::string("no schema declares ") + typeName);
    std::unique_ptr<ProtoMessage> message(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
    ParseMessageInto(bytes, *message);
    return message;
}

const CMDParseStruct* CMDMap::getParseStruct(int id) {
    // Filled on first use rather than by a `CMDMap::init` at start-up: it depends on nothing, so the first request or
    // notice finds it full all the same.
    static const std::unordered_map<int, CMDParseStruct> CMDParseDic = {
#define WK_REQUEST(id, Name) {md::id, {#Name, {"md." #Name "Rsp"}}},
#define WK_NOTICE(id, Name) {md::id, {#Name, {"md." #Name}}},
#define WK_UNMAPPED_REQUEST(id, Name)
#define WK_UNMAPPED_NOTICE(id, Name)
#include "proto/commands.inc"
    };
    const auto found = CMDParseDic.find(id);
    return found == CMDParseDic.end() ? nullptr : &found->second;
}

bool IsNoticeId(int id) { return md::CMD_NOTICE_IsValid(id); }

std::string EnumDisplayName(const google::protobuf::EnumValueDescriptor& value) {
    const std::string prefix = std::string(value.type()->name()) + "_";
    return ShortName(value.name(), value.name().starts_with(prefix) ? prefix : "");
}

std::string CommandDisplayName(int id) {
    for (const auto* type : {md::CMD_descriptor(), md::CMD_NOTICE_descriptor()}) {
        if (const auto* value = type->FindValueByNumber(id)) return EnumDisplayName(*value);
    }
    return std::to_string(id);
}

}  // namespace wk
