#include "proto/codec.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

namespace wk {
namespace {

using google::protobuf::FieldDescriptor;

/// Whether a field is one of our insertion-ordered maps (see map.h), as opposed to a list or a protobuf map.
bool IsOrderedMap(const FieldDescriptor& field) {
    const auto& type = *field.message_type();
    return field.is_repeated() && !field.is_map() && type.name().ends_with("Entry") && type.field_count() == 2 &&
           type.field(0)->name() == "key";
}

/// A map's key: the maps are keyed by int32, uint32, int64 or string.
using Key = std::variant<int64_t, std::string>;

Key KeyOf(const ProtoMessage& entry) {
    const auto* key = entry.GetDescriptor()->field(0);
    const auto& reflection = *entry.GetReflection();
    switch (key->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: return reflection.GetInt32(entry, key);
        case FieldDescriptor::CPPTYPE_UINT32: return reflection.GetUInt32(entry, key);
        case FieldDescriptor::CPPTYPE_INT64: return reflection.GetInt64(entry, key);
        default: return reflection.GetString(entry, key);
    }
}

/// A map's entries as protobuf's reflection gives them.
class MapView {
public:
    MapView(ProtoMessage& owner, const FieldDescriptor& field)
        : owner_(owner), field_(field), reflection_(*owner.GetReflection()) {}

    /// Leaves one entry a key: at the place of the first, with the value of the last.
    void FoldKeys() {
        std::unordered_map<Key, int> places;
        places.reserve(static_cast<std::size_t>(Size()));
        for (int i = 0; i < Size(); ++i) {
            const int place = places.try_emplace(KeyOf(At(i)), static_cast<int>(places.size())).first->second;
            reflection_.SwapElements(&owner_, &field_, place, i);
        }
        while (Size() > static_cast<int>(places.size())) reflection_.RemoveLast(&owner_, &field_);
    }

    /// An entry without a value holds an empty message, not an absent one.
    void FillValues() {
        const auto* value = field_.message_type()->field(1);
        if (!value->message_type()) return;
        for (int i = 0; i < Size(); ++i) At(i).GetReflection()->MutableMessage(&At(i), value);
    }

    void SortByKey() {
        std::vector<ProtoMessage*> entries;
        while (Size() > 0) entries.push_back(reflection_.ReleaseLast(&owner_, &field_));
        std::ranges::sort(entries, {}, [](const ProtoMessage* entry) { return KeyOf(*entry); });
        for (auto* entry : entries) reflection_.AddAllocatedMessage(&owner_, &field_, entry);
    }

private:
    int Size() const { return reflection_.FieldSize(owner_, &field_); }
    ProtoMessage& At(int index) { return *reflection_.MutableRepeatedMessage(&owner_, &field_, index); }

    ProtoMessage& owner_;
    const FieldDescriptor& field_;
    const google::protobuf::Reflection& reflection_;
};

enum class MapOrder { kAsInserted, kByKey };

/// Takes the messages of a list or map out of those that the message being decoded may still hold, or throws
/// ParseError when they are more.
void Spend(const ProtoMessage& owner, int count, std::size_t& messagesLeft) {
    const auto size = static_cast<std::size_t>(count);
    if (size > messagesLeft) {
        throw ParseError(owner.GetTypeName() + " is in a message of more than " +
                         std::to_string(kMostRepeatedMessages) + " messages in lists and maps");
    }
    messagesLeft -= size;
}

/// Drops the unknown fields and repairs the maps of a message and of everything inside it, whose lists and maps may
/// hold `messagesLeft` messages at most.
void Normalize(ProtoMessage& message, MapOrder order, std::size_t& messagesLeft) {
    const auto& reflection = *message.GetReflection();
    if (!reflection.GetUnknownFields(message).empty()) reflection.MutableUnknownFields(&message)->Clear();

    std::vector<const FieldDescriptor*> fields;
    reflection.ListFields(message, &fields);
    for (const auto* field : fields) {
        if (!field->message_type()) continue;
        if (!field->is_repeated()) {
            Normalize(*reflection.MutableMessage(&message, field), order, messagesLeft);
            continue;
        }
        Spend(message, reflection.FieldSize(message, field), messagesLeft);
        // A protobuf map (only the packet head's options) is counted, and kept as protobuf decoded it.
        if (field->is_map()) continue;
        if (IsOrderedMap(*field)) {
            MapView map(message, *field);
            map.FoldKeys();
            map.FillValues();
            if (order == MapOrder::kByKey) map.SortByKey();
        }
        for (int i = 0; i < reflection.FieldSize(message, field); ++i) {
            Normalize(*reflection.MutableRepeatedMessage(&message, field, i), order, messagesLeft);
        }
    }
}

/// Whether a single float field holds a negative zero, which protobuf writes and a zero it does not.
bool HoldsNegativeZero(const ProtoMessage& message, const FieldDescriptor& field) {
    if (field.is_repeated()) return false;
    const auto& reflection = *message.GetReflection();
    double value = 1;
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_FLOAT) value = reflection.GetFloat(message, &field);
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) value = reflection.GetDouble(message, &field);
    return value == 0 && std::signbit(value);
}

/// Clears the negative zeros of a message and of every message inside it.
void ClearNegativeZeros(ProtoMessage& message) {
    const auto& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    reflection.ListFields(message, &fields);
    for (const auto* field : fields) {
        if (!field->message_type()) {
            if (HoldsNegativeZero(message, *field)) reflection.ClearField(&message, field);
        } else if (!field->is_repeated()) {
            ClearNegativeZeros(*reflection.MutableMessage(&message, field));
        } else {
            for (int i = 0; i < reflection.FieldSize(message, field); ++i) {
                ClearNegativeZeros(*reflection.MutableRepeatedMessage(&message, field, i));
            }
        }
    }
}

std::unique_ptr<ProtoMessage> Canonical(const ProtoMessage& message) {
    std::unique_ptr<ProtoMessage> copy(message.New());
    copy->CopyFrom(message);
    // A message made here is compared whole, however large.
    std::size_t messagesLeft = SIZE_MAX;
    Normalize(*copy, MapOrder::kByKey, messagesLeft);
    ClearNegativeZeros(*copy);
    return copy;
}

}  // namespace

void ParseMessageInto(std::string_view bytes, ProtoMessage& message) {
    const std::unique_ptr<ProtoMessage> parsed(message.New());
    if (bytes.size() > INT_MAX || !parsed->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        throw ParseError(std::to_string(bytes.size()) + " bytes are not a valid " + message.GetTypeName());
    }
    std::size_t messagesLeft = kMostRepeatedMessages;
    Normalize(*parsed, MapOrder::kAsInserted, messagesLeft);
    message.GetReflection()->Swap(&message, parsed.get());
}

std::string EncodeMessage(const ProtoMessage& message) {
    const std::unique_ptr<ProtoMessage> copy(message.New());
    copy->CopyFrom(message);
    ClearNegativeZeros(*copy);
    return copy->SerializeAsString();
}

bool MessagesEqual(const ProtoMessage& a, const ProtoMessage& b) {
    // A message is equal to itself even when a NaN in it equals nothing.
    if (&a == &b) return true;
    return a.GetDescriptor() == b.GetDescriptor() &&
           google::protobuf::util::MessageDifferencer::Equals(*Canonical(a), *Canonical(b));
}

}  // namespace wk
