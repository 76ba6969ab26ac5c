#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/item/prop_data.h"
#include "proto/social/ctl_chat.pb.h"

namespace wk {

/// The kind of item that a message of the content type shares; none for plain text.
std::optional<PropType> LinkKindOf(md::CHAT_CONTENT content);
/// The content type of a message that shares an item of the kind; plain text for a kind that is never shared.
md::CHAT_CONTENT ContentOf(PropType kind);

/// The link id of a shared item, split at "|": its kind, then its numbers. Another player's body is taken only when
/// it is exactly one link of the kind that the content type names, with as many plain decimal numbers as that kind
/// carries, the first of them an item of that kind; anything else is none, and the message is shown as the text it is.
std::optional<std::vector<std::string>> ReadItemLink(const std::string& body, md::CHAT_CONTENT content);
/// The mark-up that a shared item is shown with, built again from our own tables; empty for a message that shares
/// no item that we know.
std::string ShownItemLink(const std::string& body, md::CHAT_CONTENT content);
/// "[name]" of a shared item, for plain lines; empty as above.
std::string ItemLinkLabel(const std::string& body, md::CHAT_CONTENT content);

}  // namespace wk
