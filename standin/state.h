#pragma once

#include <google/protobuf/message.h>

#include <concepts>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/io/crypto.h"
#include "proto/codec.h"
#include "standin/encoded.h"

/// Makes a struct storable: `struct Mailbox { int nextId = 1; std::vector<md::Mail> mails; WK_STATE(Mailbox, nextId,
/// mails) };`. Fields may be numbers, enumerations, strings, messages, other such structs and standard containers of
/// them. The struct's name is its key in the database, so it must be unique; a field added later starts at its default.
#define WK_STATE(Type, ...)                                          \
    [[maybe_unused]] static constexpr const char* kStateKey = #Type; \
    WK_STATE_PART(Type, __VA_ARGS__)
/// Makes a struct that a state holds storable the same way, and fingerprinted field by field rather than through its
/// stored form: `struct Stall { int64_t refreshAt = 0; std::vector<int> goods; WK_STATE_PART(Stall, refreshAt, goods)
/// };`.
#define WK_STATE_PART(Type, ...)                                                                   \
    void AppendStateFingerprint(std::string& out) const {NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE( \
        WK_STATE_FINGERPRINT_FIELD, __VA_ARGS__))} NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)
#define WK_STATE_FINGERPRINT_FIELD(field) ::wk::standin::AppendFingerprint(out, field);

/// A protocol message inside a state is kept in its wire form.
template <std::derived_from<google::protobuf::Message> Message>
struct nlohmann::adl_serializer<Message> {
    static void to_json(json& out, const Message& message) {
        out = wk::Crypto::ToBase64(wk::standin::Encoded(message));
    }
    static void from_json(const json& in, Message& message) {
        wk::ParseMessageInto(wk::Crypto::FromBase64(in.get_ref<const std::string&>()), message);
    }
};

namespace wk::standin {

/// Appends bytes that only an equal value gives: a quick way to tell whether a state changed, much cheaper than its
/// stored form. Each variable-sized part is followed by its size, so that no two values run together alike.
template <class T>
void AppendFingerprint(std::string& out, const T& value) {
    const auto appendSize = [&out](std::size_t size) { out.append(reinterpret_cast<const char*>(&size), sizeof size); };
    if constexpr (requires { value.AppendStateFingerprint(out); }) {
        value.AppendStateFingerprint(out);
    } else if constexpr (std::derived_from<T, google::protobuf::Message>) {
        const std::size_t before = out.size();
        value.AppendPartialToString(&out);
        appendSize(out.size() - before);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        const std::string_view text = value;
        out.append(text);
        appendSize(text.size());
    } else if constexpr (std::same_as<T, nlohmann::json>) {
        const std::string text = value.dump();
        out.append(text);
        appendSize(text.size());
    } else if constexpr (requires { value.first, value.second; }) {
        AppendFingerprint(out, value.first);
        AppendFingerprint(out, value.second);
    } else if constexpr (std::ranges::sized_range<const T&>) {
        for (const auto& element : value) AppendFingerprint(out, element);
        appendSize(std::ranges::size(value));
    } else {
        const std::string text = nlohmann::json(value).dump();
        out.append(text);
        appendSize(text.size());
    }
}

/// A protocol message held in its wire form, as it is stored: a state that keeps many which never change once kept,
/// such as a chat channel's, is fingerprinted and written without encoding each of them again at every commit. Its
/// stored form is that of the message itself.
template <std::derived_from<google::protobuf::Message> Message>
class Wire {
public:
    Wire() = default;
    Wire(const Message& message) : bytes_(Encoded(message)) {}  // NOLINT(google-explicit-constructor): kept as given

    Message Decoded() const { return ParseMessage<Message>(bytes_); }
    /// Decodes into a message that a reply holds, without a copy.
    void DecodeInto(Message& message) const { ParseMessageInto(bytes_, message); }
    void AppendStateFingerprint(std::string& out) const { AppendFingerprint(out, bytes_); }

    friend void to_json(nlohmann::json& out, const Wire& wire) { out = Crypto::ToBase64(wire.bytes_); }
    /// A record that is no such message fails here, where it is read, rather than where it is shown.
    friend void from_json(const nlohmann::json& in, Wire& wire) {
        std::string bytes = Crypto::FromBase64(in.get_ref<const std::string&>());
        ParseMessage<Message>(bytes);
        wire.bytes_ = std::move(bytes);
    }

private:
    std::string bytes_;
};

/// A stored value while a transaction has it open.
class OpenState {
public:
    virtual ~OpenState() = default;
    virtual std::string Encode() const = 0;
    virtual void Decode(const std::string& text) = 0;
    /// Replaces `out` with the value's fingerprint, so that one buffer serves a whole commit.
    virtual void Fingerprint(std::string& out) const = 0;
};

template <class T>
class OpenStateOf final : public OpenState {
public:
    std::string Encode() const override { return nlohmann::json(value).dump(); }
    void Decode(const std::string& text) override { nlohmann::json::parse(text).get_to(value); }
    void Fingerprint(std::string& out) const override {
        out.clear();
        AppendFingerprint(out, value);
    }

    T value{};
};

}  // namespace wk::standin
