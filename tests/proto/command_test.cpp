/*
 * Checks that command ids, message types and display names agree, partly at compile time and
 * partly by walking the generated descriptors. The static_asserts cover the mapping from id to
 * type, and the tests cover CMDMap, whose entries pair a name with a parser. Both rest on the
 * naming rule that a command's display name, with a prefix or suffix, is also the name of its
 * message.
 */
#include "proto/command.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "proto/activity/ctl_activity_brick.pb.h"
#include "proto/cmd_map.h"
#include "proto/instance/db_instance.pb.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/session/ctl.pb.h"
#include "proto/stash/db_stash.pb.h"
#include "tests/proto/hex.h"

namespace wk {
namespace {

// Asks whether a message can be passed where the request of kId is expected, so that a mismatch
// can be asserted without breaking the build.
template <md::CMD kId, class Message>
concept Sendable = std::is_convertible_v<const Message&, const RequestOf<kId>&>;
// Naming BodyOf inside a requires-expression turns an id without a body into false instead of a
// compile error.
template <auto kId>
concept HasMessage = requires { typename BodyOf<kId>; };

static_assert(Sendable<md::CMD_HEARTBEAT, md::Heartbeat>);
static_assert(!Sendable<md::CMD_HEARTBEAT, md::Hello>);
static_assert(std::is_same_v<NoticeOf<md::CMD_NOTICE_BROADCAST_TEXT>, md::NoticeBroadText>);
static_assert(!HasMessage<md::CMD_GET_TEST>);

bool IsDeclared(const std::string& name) {
    return google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("md." + name) != nullptr;
}

TEST(CommandMap, EveryIdFollowsTheNamingRuleOrIsAKnownException) {
    // One set serves both enums and works both ways: an id listed here that gains a parser fails,
    // and so does an unlisted id without one.
    const std::set<int> unmapped = {0,      99,     10002,   10005,   20003,   30001,  30007,  50000,
                                    50005,  100003, 101003,  102003,  102007,  106000, 125007, 131005,
                                    140018, 340000, 1000006, 1000030, 1000080, 1000090};
    for (const auto* ids : {md::CMD_descriptor(), md::CMD_NOTICE_descriptor()}) {
        const bool notices = ids == md::CMD_NOTICE_descriptor();
        for (int i = 0; i < ids->value_count(); ++i) {
            SCOPED_TRACE(ids->value(i)->name());
            const int id = ids->value(i)->number();
            const CMDParseStruct* entry = CMDMap::getParseStruct(id);
            ASSERT_EQ(entry == nullptr, unmapped.contains(id));
            if (!entry) continue;

            const std::string name = (notices ? "Notice" : "") + CommandDisplayName(id);
            EXPECT_EQ(entry->cmdName, name);
            // An empty body is valid for a proto3 message, so parsing one reveals the type:
            // Heartbeat must give md.HeartbeatRsp, while a notice has its prefix and no Rsp.
            EXPECT_EQ(entry->parserObj.Parse("")->GetTypeName(), "md." + name + (notices ? "" : "Rsp"));
            EXPECT_EQ(IsNoticeId(id), notices);
        }
    }
}

// A misspelt name would still compile, as the declaration of a class that nothing defines.
TEST(Commands, EveryListedTypeIsInASchema) {
    std::vector<std::string> names;
// Each line of commands.inc expands to a statement on the local names, so the macros must stand
// before the include. Heartbeat, for one, adds "Heartbeat" and "HeartbeatRsp".
#define WK_REQUEST(id, Name) names.insert(names.end(), {#Name, #Name "Rsp"});
#define WK_NOTICE(id, Name) names.emplace_back(#Name);
#define WK_UNMAPPED_REQUEST WK_REQUEST
#define WK_UNMAPPED_NOTICE WK_NOTICE
#include "proto/commands.inc"
    for (const auto& name : names) EXPECT_TRUE(IsDeclared(name)) << name;
}

TEST(CommandMap, ParsersDecodeTheBodyOrThrow) {
    const MessageParser& parser = CMDMap::getParseStruct(md::CMD_HEARTBEAT)->parserObj;
    // 10 2A is field 2 with the value 42. Casting to a reference throws on a wrong type instead of
    // giving null.
    EXPECT_EQ(dynamic_cast<md::HeartbeatRsp&>(*parser.Parse(Hex("10 2A"))).servertimeunix(), 42);
    EXPECT_THROW(parser.Parse(Hex("10")), ParseError);
    EXPECT_EQ(CMDMap::getParseStruct(12345), nullptr);
}

TEST(Commands, DisplayNames) {
    const std::pair<int, const char*> cases[] = {
        {10010, "UpdateUserStatus"}, {10002, "Gm"},        {100003, "TakeFirstRechargeReward"},
        {35006, "EnterArena"},       {1000001, "OffLine"}, {12345, "12345"},
    };
    // An id that has no name, such as 12345, falls back to its digits.
    for (const auto& [id, name] : cases) EXPECT_EQ(CommandDisplayName(id), name);
}

// Members are written in three ways: capitals and underscores, camel case after the enum's name with and without an
// underscore between them.
TEST(Enums, DisplayNamesDropTheEnumsNameAndJoinTheWordsCapitalised) {
    const std::pair<const google::protobuf::EnumValueDescriptor*, const char*> cases[] = {
        {md::EQUIP_SLOT_POS_descriptor()->FindValueByName("EQUIP_SLOT_POS_HELMET"), "Helmet"},
        {md::ROLE_TYPE_descriptor()->FindValueByName("ROLE_TYPE_MY_SELF"), "MySelf"},
        {md::InstanceType_descriptor()->FindValueByName("InstanceTypeBackpack"), "Backpack"},
        {md::InstanceType_descriptor()->FindValueByName("InstanceTypeCollectSystem"), "CollectSystem"},
        {md::InstanceType_descriptor()->FindValueByName("InstanceTypeUnKnown"), "UnKnown"},
        {md::TurtleMatchType_descriptor()->FindValueByName("TurtleMatchType_LuckyColor"), "LuckyColor"},
    };
    for (const auto& [value, name] : cases) {
        // The lookup gives null for a member that was renamed, and the next line dereferences it,
        // so the test must stop here.
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(EnumDisplayName(*value), name);
    }
}

}  // namespace
}  // namespace wk
