#include "net/session/message_text.h"

#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include <algorithm>
#include <array>
#include <memory>

namespace wk {
namespace {

using google::protobuf::FieldDescriptor;

constexpr std::array<std::string_view, 7> kCredentialFields = {
    "Token", "OpenToken", "OpenID", "OpenId", "PayOrderToken", "PaySign", "PurchaseCallbackUrl"};

void MaskCredentials(ProtoMessage& message) {
    const auto& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    reflection.ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
            if (!field->is_repeated() && std::ranges::count(kCredentialFields, field->name()) > 0) {
                reflection.SetString(&message, field, kMasked);
            }
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !field->is_repeated()) {
            MaskCredentials(*reflection.MutableMessage(&message, field));
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            for (int i = 0; i < reflection.FieldSize(message, field); ++i) {
                MaskCredentials(*reflection.MutableRepeatedMessage(&message, field, i));
            }
        }
    }
}

}  // namespace

std::string pbStructToString(const ProtoMessage& message) {
    const std::unique_ptr<ProtoMessage> copy(message.New());
    copy->CopyFrom(message);
    MaskCredentials(*copy);
    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    std::string text;
    return google::protobuf::util::MessageToJsonString(*copy, &text, options).ok() ? text : message.GetTypeName();
}

}  // namespace wk
