#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "proto/codec.h"

namespace google::protobuf {
class EnumValueDescriptor;
}

namespace wk {

/// Decodes one type of message, chosen at run time.
struct MessageParser {
    const char* typeName;  ///< With its package, as in "md.HeartbeatRsp".

    /// Throws ParseError.
    std::unique_ptr<ProtoMessage> Parse(std::string_view bytes) const;
};

/// One entry of the command map.
struct CMDParseStruct {
    std::string_view cmdName;  ///< The message name without its package and "Rsp".
    MessageParser parserObj;   ///< For what arrives under the id: the response, or the notice.
};

/// The name and parser of each command, for code that has an id but no type. Constant, so it needs no start-up step
/// (`CMDMap::init`).
class CMDMap {
public:
    /// Null for an unknown id, and for the few commands whose own feature decodes the body.
    static const CMDParseStruct* getParseStruct(int id);
};

/// Whether `id` is a value of md::CMD_NOTICE.
bool IsNoticeId(int id);

/// An enum value as the logs print it: "EQUIP_SLOT_POS_HELMET" gives "Helmet", without the enum's name and in words.
/// So "ROLE_TYPE_MY_SELF" is `MySelf`, "CLIP_COMPOSE_BIG_TYPE_COMMON_CLIP" `CommonClip`, "BATTLE_RESULT_ONE_STAR" to
/// "..._THREE_STAR" `OneStar`, `TwoStar`, `ThreeStar`, and the level types `Simple`, `Hard`, `CollectSystem`.
std::string EnumDisplayName(const google::protobuf::EnumValueDescriptor& value);

/// The id as the logs print it: "GetUserStash", "OffLine" for a notice, the number when it is unknown.
std::string CommandDisplayName(int id);

}  // namespace wk
