#pragma once

#include <google/protobuf/message.h>

#include <concepts>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/crypto.h"
#include "proto/codec.h"

/// Makes a struct storable: `struct Mailbox { int nextId = 1; std::vector<md::Mail> mails; WK_STATE(Mailbox, nextId,
/// mails) };`. Fields may be numbers, enumerations, strings, messages, other such structs and standard containers of
/// them. The struct's name is its key in the database, so it must be unique; a field added later starts at its default.
#define WK_STATE(Type, ...)                                          \
    [[maybe_unused]] static constexpr const char* kStateKey = #Type; \
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)

/// A protocol message inside a state is kept in its wire form.
template <std::derived_from<google::protobuf::Message> Message>
struct nlohmann::adl_serializer<Message> {
    static void to_json(json& out, const Message& message) { out = wk::Crypto::ToBase64(message.SerializeAsString()); }
    static void from_json(const json& in, Message& message) {
        wk::ParseMessageInto(wk::Crypto::FromBase64(in.get_ref<const std::string&>()), message);
    }
};

namespace wk::standin {

/// A stored value while a transaction has it open.
class OpenState {
public:
    virtual ~OpenState() = default;
    virtual std::string Encode() const = 0;
    virtual void Decode(const std::string& text) = 0;
};

template <class T>
class OpenStateOf final : public OpenState {
public:
    std::string Encode() const override { return nlohmann::json(value).dump(); }
    void Decode(const std::string& text) override { nlohmann::json::parse(text).get_to(value); }

    T value{};
};

}  // namespace wk::standin
