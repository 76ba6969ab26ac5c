#include "net/session/message_text.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <array>
#include <memory>

#include "core/format.h"
#include "core/log/log.h"
#include "engine/io/crypto.h"
#include "proto/cmd_map.h"

namespace wk {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Reflection;

// A log is no place for sign-in tokens or payment signatures, so those fields are masked in the text.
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

std::string Indent(int depth) { return std::string(2 * static_cast<size_t>(depth), ' '); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

/// Unset, zero, false, an empty text or an empty list: nothing worth a line. A scalar without presence reads as unset
/// when it holds its default, since the wire cannot tell the two apart.
bool IsEmpty(const ProtoMessage& message, const FieldDescriptor& field) {
    const Reflection& reflection = *message.GetReflection();
    return field.is_repeated() ? reflection.FieldSize(message, &field) == 0 : !reflection.HasField(message, &field);
}

std::string ValueText(const ProtoMessage& message, const FieldDescriptor& field, int index, bool quoteTexts);

/// A list as "[ a, b ]", a map as "{ "key": value }" and a message inside them as "{ "Field": value }".
std::string ListText(const ProtoMessage& message, const FieldDescriptor& field) {
    const Reflection& reflection = *message.GetReflection();
    std::string text;
    for (int i = 0; i < reflection.FieldSize(message, &field); ++i) {
        text += i > 0 ? ", " : "";
        if (field.is_map()) {
            const ProtoMessage& entry = reflection.GetRepeatedMessage(message, &field, i);
            text += Quoted(ValueText(entry, *field.message_type()->map_key(), -1, false)) + ": " +
                    ValueText(entry, *field.message_type()->map_value(), -1, true);
        } else {
            text += ValueText(message, field, i, true);
        }
    }
    return field.is_map() ? "{ " + text + " }" : "[ " + text + " ]";
}

std::string InlineMessageText(const ProtoMessage& message) {
    const auto* type = message.GetDescriptor();
    std::string text;
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor& field = *type->field(i);
        if (IsEmpty(message, field)) continue;
        text += (text.empty() ? "" : ", ") + Quoted(field.name()) + ": " +
                (field.is_repeated() ? ListText(message, field) : ValueText(message, field, -1, true));
    }
    return text.empty() ? "{ }" : "{ " + text + " }";
}

/// A field's value, or the element `index` of a list; -1 for a field that is no list.
std::string ValueText(const ProtoMessage& message, const FieldDescriptor& field, int index, bool quoteTexts) {
    const Reflection& reflection = *message.GetReflection();
    const bool isSingle = index < 0;
    const auto read = [&](auto single, auto repeated) {
        return isSingle ? (reflection.*single)(message, &field) : (reflection.*repeated)(message, &field, index);
    };
    using R = Reflection;
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: return ToText(read(&R::GetInt32, &R::GetRepeatedInt32));
        case FieldDescriptor::CPPTYPE_INT64: return ToText(read(&R::GetInt64, &R::GetRepeatedInt64));
        case FieldDescriptor::CPPTYPE_UINT32: return ToText(read(&R::GetUInt32, &R::GetRepeatedUInt32));
        case FieldDescriptor::CPPTYPE_UINT64: return fmt::format("{}", read(&R::GetUInt64, &R::GetRepeatedUInt64));
        case FieldDescriptor::CPPTYPE_FLOAT: return ToText(read(&R::GetFloat, &R::GetRepeatedFloat));
        case FieldDescriptor::CPPTYPE_DOUBLE: return ToText(read(&R::GetDouble, &R::GetRepeatedDouble));
        case FieldDescriptor::CPPTYPE_BOOL: return ToText(read(&R::GetBool, &R::GetRepeatedBool));
        case FieldDescriptor::CPPTYPE_ENUM: {
            const int number = read(&R::GetEnumValue, &R::GetRepeatedEnumValue);
            const auto* value = field.enum_type()->FindValueByNumber(number);
            const std::string name = value ? std::string(value->name()) : ToText(number);
            return quoteTexts ? Quoted(name) : name;
        }
        case FieldDescriptor::CPPTYPE_STRING: {
            std::string text = read(&R::GetString, &R::GetRepeatedString);
            if (field.type() == FieldDescriptor::TYPE_BYTES) text = Crypto::ToBase64(text);
            return quoteTexts ? Quoted(text) : text;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
            return InlineMessageText(isSingle ? reflection.GetMessage(message, &field)
                                              : reflection.GetRepeatedMessage(message, &field, index));
    }
    return "";
}

/// A field of its own shows an enum value by its short name; lists and maps show the schema names of their text form.
std::string EnumText(int number, const google::protobuf::EnumDescriptor& type) {
    const auto* value = type.FindValueByNumber(number);
    return value ? EnumDisplayName(*value) : ToText(number);
}

/// `{ "Type": {`, a line for each field that has a value, and `}}`, nested messages indented one step further.
std::string MessageText(const ProtoMessage& message, int depth) {
    const auto* type = message.GetDescriptor();
    std::string text = "{ " + Quoted(type->name()) + ": {";
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor& field = *type->field(i);
        if (IsEmpty(message, field)) continue;
        text += "\n" + Indent(depth + 1) + Quoted(field.name()) + ": ";
        if (field.is_repeated()) {
            text += Quoted(ListText(message, field));
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            text += MessageText(message.GetReflection()->GetMessage(message, &field), depth + 1);
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_ENUM) {
            text += Quoted(EnumText(message.GetReflection()->GetEnumValue(message, &field), *field.enum_type()));
        } else {
            text += Quoted(ValueText(message, field, -1, false));
        }
        text += ",";
    }
    while (text.ends_with(',')) text.pop_back();
    return text + "\n" + Indent(depth) + "}}";
}

}  // namespace

// Every caller starts at depth 0, so the depth is a parameter of `MessageText` alone.
std::string pbStructToString(const ProtoMessage& message) {
    if (!Log::isOpenLog()) return "";
    try {
        const std::unique_ptr<ProtoMessage> copy(message.New());
        copy->CopyFrom(message);
        MaskCredentials(*copy);
        return MessageText(*copy, 0);
    } catch (const std::exception&) {
        return "";
    }
}

}  // namespace wk
