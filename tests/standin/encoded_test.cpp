#include "standin/encoded.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <memory>

#include "proto/activity/ctl_activity.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/instance/ctl_world_boss.pb.h"
#include "proto/player/db_user.pb.h"
#include "proto/session/cmdpkg.pb.h"
#include "proto/session/ctl.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::standin {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

/// How deep inside a message its messages are filled too.
constexpr int kFilledDepth = 3;
constexpr int kListLength = 2;

void Fill(Message& message, int depth, int salt);

/// One value of a field, told apart from its default and from the field's other values. `salt` tells apart the
/// messages of one list, so that the keys of a map differ.
void Put(Message& message, const FieldDescriptor& field, int depth, int salt, int index) {
    const auto& reflection = *message.GetReflection();
    const bool list = field.is_repeated();
    const int number = (field.number() * 100 + salt) * kListLength + index + 1;
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            list ? reflection.AddInt32(&message, &field, -number) : reflection.SetInt32(&message, &field, -number);
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            list ? reflection.AddInt64(&message, &field, -number * 1'000'000'007LL)
                 : reflection.SetInt64(&message, &field, -number * 1'000'000'007LL);
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            list ? reflection.AddUInt32(&message, &field, number) : reflection.SetUInt32(&message, &field, number);
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            list ? reflection.AddUInt64(&message, &field, number) : reflection.SetUInt64(&message, &field, number);
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            list ? reflection.AddDouble(&message, &field, number / 8.0)
                 : reflection.SetDouble(&message, &field, number / 8.0);
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            list ? reflection.AddFloat(&message, &field, number / 4.0F)
                 : reflection.SetFloat(&message, &field, number / 4.0F);
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            list ? reflection.AddBool(&message, &field, true) : reflection.SetBool(&message, &field, true);
            break;
        case FieldDescriptor::CPPTYPE_ENUM: {
            const auto& values = *field.enum_type();
            const int value = values.value(values.value_count() - 1)->number();
            list ? reflection.AddEnumValue(&message, &field, value) : reflection.SetEnumValue(&message, &field, value);
            break;
        }
        case FieldDescriptor::CPPTYPE_STRING: {
            const std::string text = "文" + std::to_string(number);
            list ? reflection.AddString(&message, &field, text) : reflection.SetString(&message, &field, text);
            break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
            if (depth > 0) {
                Fill(list ? *reflection.AddMessage(&message, &field) : *reflection.MutableMessage(&message, &field),
                     depth - 1, number);
            }
            break;
    }
}

/// Every field, and those of the messages inside to a depth, with values that are not their defaults; a list of two.
void Fill(Message& message, int depth, int salt) {
    const auto& type = *message.GetDescriptor();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& field = *type.field(i);
        // The order of a protobuf map on the wire is that of its hash table, so it gets a single entry.
        const int values = field.is_repeated() && !field.is_map() ? kListLength : 1;
        for (int index = 0; index < values; ++index) Put(message, field, depth, salt, index);
    }
}

/// The bytes that the library's reflection gives, as a schema built for code size encodes them.
std::string ByReflection(const Message& message) {
    google::protobuf::DynamicMessageFactory factory;
    const std::unique_ptr<Message> copy(factory.GetPrototype(message.GetDescriptor())->New());
    copy->CopyFrom(message);
    return copy->SerializeAsString();
}

// A schema generated in full, and the encoding that skips the check for required fields, must give the bytes that the
// reflection gave before, field for field: the client and the stored accounts read them.
TEST(EncodedTest, GivesTheBytesOfTheReflectionEncoderForEveryField) {
    const Message* const prototypes[] = {
        &cmdpkg::CmdPacket::default_instance(),
        &md::SError::default_instance(),
        &md::GetWorldBossDataRsp::default_instance(),
        &md::GetInstanceDataRsp::default_instance(),
        &md::GameDataCoin::default_instance(),
        &md::RoleInfo::default_instance(),
        &md::UserInfo::default_instance(),
        &md::NoticeUpdateItem::default_instance(),
        &md::GetActivityListAllRsp::default_instance(),
        &md::GetUserTaskBySystemRsp::default_instance(),
    };
    for (const Message* prototype : prototypes) {
        SCOPED_TRACE(prototype->GetTypeName());
        const std::unique_ptr<Message> message(prototype->New());
        Fill(*message, kFilledDepth, 0);
        const std::string bytes = Encoded(*message);
        EXPECT_GT(bytes.size(), static_cast<std::size_t>(message->GetDescriptor()->field_count()));
        EXPECT_EQ(bytes, ByReflection(*message));
        EXPECT_EQ(bytes, message->SerializeAsString());
    }
}

}  // namespace
}  // namespace wk::standin
