// Changes to one field of a decoded message, for the fuzzers whose inputs are messages: a value that servers and
// clients get wrong, or a list one longer, one shorter or naming one thing twice.
#pragma once

#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "proto/codec.h"

namespace wk::fuzz {

using google::protobuf::FieldDescriptor;
using google::protobuf::Reflection;

constexpr int64_t kInteresting[] = {0,
                                    1,
                                    -1,
                                    2,
                                    7,
                                    99,
                                    100,
                                    1'000'000'000,
                                    std::numeric_limits<int32_t>::max(),
                                    std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int64_t>::max(),
                                    std::numeric_limits<int64_t>::min()};
constexpr double kInterestingFractions[] = {
    0, -1, 0.5, 1e30, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};

using Fields = std::vector<std::pair<ProtoMessage*, const FieldDescriptor*>>;

/// Every field below the message, set or not, with the message that holds it.
inline void CollectFields(ProtoMessage& message, Fields& fields) {
    const Reflection& reflection = *message.GetReflection();
    const auto& type = *message.GetDescriptor();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor* field = type.field(i);
        fields.emplace_back(&message, field);
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
        if (field->is_repeated()) {
            for (int k = 0; k < reflection.FieldSize(message, field); ++k) {
                CollectFields(*reflection.MutableRepeatedMessage(&message, field, k), fields);
            }
        } else if (reflection.HasField(message, field)) {
            CollectFields(*reflection.MutableMessage(&message, field), fields);
        }
    }
}

/// Where `SetField` puts the value: a single field, the end of a list, or else that element of a list.
constexpr int kSingle = -1;
constexpr int kAppended = -2;

/// Sets a field, or an element of a list, to a value that `pick` draws for its kind. `Pick` has `Number()`,
/// `Fraction()`, `Flag()`, `Enum()` and `Text()`; only the one that the field's kind needs is called.
template <class Pick>
void SetField(ProtoMessage& message, const FieldDescriptor& field, int index, Pick& pick) {
    const Reflection& reflection = *message.GetReflection();
    switch (field.cpp_type()) {
#define WK_SET(Kind, value)                                           \
    if (index == kSingle)                                             \
        reflection.Set##Kind(&message, &field, value);                \
    else if (index == kAppended)                                      \
        reflection.Add##Kind(&message, &field, value);                \
    else                                                              \
        reflection.SetRepeated##Kind(&message, &field, index, value); \
    break;
        case FieldDescriptor::CPPTYPE_INT32: WK_SET(Int32, static_cast<int32_t>(pick.Number()))
        case FieldDescriptor::CPPTYPE_INT64: WK_SET(Int64, pick.Number())
        case FieldDescriptor::CPPTYPE_UINT32: WK_SET(UInt32, static_cast<uint32_t>(pick.Number()))
        case FieldDescriptor::CPPTYPE_UINT64: WK_SET(UInt64, static_cast<uint64_t>(pick.Number()))
        case FieldDescriptor::CPPTYPE_DOUBLE: WK_SET(Double, pick.Fraction())
        case FieldDescriptor::CPPTYPE_FLOAT: WK_SET(Float, static_cast<float>(pick.Fraction()))
        case FieldDescriptor::CPPTYPE_BOOL: WK_SET(Bool, pick.Flag())
        case FieldDescriptor::CPPTYPE_ENUM: WK_SET(EnumValue, pick.Enum())
        case FieldDescriptor::CPPTYPE_STRING: WK_SET(String, pick.Text())
#undef WK_SET
        case FieldDescriptor::CPPTYPE_MESSAGE:
            if (index == kSingle) reflection.MutableMessage(&message, &field);
            break;
    }
}

/// Appends a copy of element `index` of a list: the same thing named twice.
inline void AppendCopy(ProtoMessage& message, const FieldDescriptor& field, int index) {
    const Reflection& reflection = *message.GetReflection();
    switch (field.cpp_type()) {
#define WK_COPY(Kind)                                                                             \
    reflection.Add##Kind(&message, &field, reflection.GetRepeated##Kind(message, &field, index)); \
    break;
        case FieldDescriptor::CPPTYPE_INT32: WK_COPY(Int32)
        case FieldDescriptor::CPPTYPE_INT64: WK_COPY(Int64)
        case FieldDescriptor::CPPTYPE_UINT32: WK_COPY(UInt32)
        case FieldDescriptor::CPPTYPE_UINT64: WK_COPY(UInt64)
        case FieldDescriptor::CPPTYPE_DOUBLE: WK_COPY(Double)
        case FieldDescriptor::CPPTYPE_FLOAT: WK_COPY(Float)
        case FieldDescriptor::CPPTYPE_BOOL: WK_COPY(Bool)
        case FieldDescriptor::CPPTYPE_ENUM: WK_COPY(EnumValue)
        case FieldDescriptor::CPPTYPE_STRING: WK_COPY(String)
#undef WK_COPY
        case FieldDescriptor::CPPTYPE_MESSAGE:
            reflection.AddMessage(&message, &field)->CopyFrom(reflection.GetRepeatedMessage(message, &field, index));
            break;
    }
}

/// Appends a new element to a list: an empty message, or a value that `pick` draws.
template <class Pick>
void AppendNew(ProtoMessage& message, const FieldDescriptor& field, Pick& pick) {
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        message.GetReflection()->AddMessage(&message, &field);
    } else {
        SetField(message, field, kAppended, pick);
    }
}

/// One change to the field: a new value; or, for a list, one element fewer, one more, an element changed, or an
/// element named again.
template <class Pick>
void MutateField(ProtoMessage& message, const FieldDescriptor& field, std::mt19937& dice, Pick& pick) {
    const Reflection& reflection = *message.GetReflection();
    if (!field.is_repeated()) return SetField(message, field, kSingle, pick);
    const int size = reflection.FieldSize(message, &field);
    if (size == 0) return AppendNew(message, field, pick);
    const int chosen = static_cast<int>(dice() % size);
    switch (dice() % 4) {
        case 0: return reflection.RemoveLast(&message, &field);
        case 1: return AppendNew(message, field, pick);
        case 2:
            if (field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return SetField(message, field, chosen, pick);
            [[fallthrough]];
        default: return AppendCopy(message, field, chosen);
    }
}

}  // namespace wk::fuzz
