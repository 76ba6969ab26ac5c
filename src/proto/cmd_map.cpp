#include "proto/cmd_map.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

#include "proto/session/cmd.pb.h"

namespace wk {
namespace {

/// A schema name's words: split at underscores, and inside a camel-case part before each capital that follows a small
/// letter ("InstanceTypeBackpack" is Instance, Type, Backpack; "EQUIP_SLOT_POS" is EQUIP, SLOT, POS).
std::vector<std::string> Words(std::string_view schemaName) {
    std::vector<std::string> words;
    char previous = '_';
    for (const char letter : schemaName) {
        const bool camelTurn =
            std::isupper(static_cast<unsigned char>(letter)) && std::islower(static_cast<unsigned char>(previous));
        if (letter != '_' && (previous == '_' || camelTurn)) words.emplace_back();
        if (letter != '_') words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        previous = letter;
    }
    return words;
}

/// The member's words after those of its enum's name, each capitalised: "CMD_GET_ROLE" of CMD gives "GetRole",
/// "InstanceTypeBackpack" of InstanceType "Backpack". A member that does not start with its enum's name keeps them all.
std::string ShortName(std::string_view schemaName, std::string_view enumName) {
    const std::vector<std::string> words = Words(schemaName);
    const std::vector<std::string> prefix = Words(enumName);
    const bool prefixed = words.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), words.begin());
    std::string name;
    for (size_t i = prefixed ? prefix.size() : 0; i < words.size(); ++i) {
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(words[i][0])));
        name += words[i].substr(1);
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
    return ShortName(value.name(), value.type()->name());
}

std::string CommandDisplayName(int id) {
    for (const auto* type : {md::CMD_descriptor(), md::CMD_NOTICE_descriptor()}) {
        if (const auto* value = type->FindValueByNumber(id)) return EnumDisplayName(*value);
    }
    return std::to_string(id);
}

}  // namespace wk
