/*
 * Checks whether a message body is exactly one shared-item link and turns it into text fit to
 * show. ReadItemLink tests the body against the table of shapes and the item tables; ShownItemLink
 * and ItemLinkLabel both start from the parts it returns. They take the item's name from the
 * tables, so the label inside the sender's body is dropped.
 */
#include "social/chat/chat_links.h"

#include <regex>

#include "core/item/prop_helper.h"
#include "core/text/text_utils.h"
#include "social/chat/chat_manager.h"

namespace wk {
namespace {

struct LinkShape {
    md::CHAT_CONTENT content;
    PropType kind;
    /// The numbers after the kind: chip id; hero id and star level; gun item id, unique id and quality level.
    size_t numbers;
};

constexpr LinkShape kShapes[] = {
    {md::CHAT_CONTENT_EQUIPMENT_CLIP, PropType::Chip, 1},
    {md::CHAT_CONTENT_EQUIPMENT_HERO, PropType::Role, 2},
    {md::CHAT_CONTENT_EQUIPMENT_WEAPON, PropType::NewGun, 3},
};
/// Item ids are ints.
constexpr size_t kMaxIdDigits = 9;
/// Ids of our tables, levels and unique ids all fit in 18 digits.
const std::regex kLink(
    R"(<link=([A-Za-z]+)((?:\|(?:0|[1-9][0-9]{0,17}))+)><b><color=#[0-9A-Fa-f]{6}>\[[^<>\[\]]*\]</color></b></link>)");

const LinkShape* ShapeOf(md::CHAT_CONTENT content) {
    for (const LinkShape& shape : kShapes) {
        if (shape.content == content) return &shape;
    }
    return nullptr;
}

}  // namespace

std::optional<PropType> LinkKindOf(md::CHAT_CONTENT content) {
    const LinkShape* shape = ShapeOf(content);
    return shape ? std::optional(shape->kind) : std::nullopt;
}

md::CHAT_CONTENT ContentOf(PropType kind) {
    for (const LinkShape& shape : kShapes) {
        if (shape.kind == kind) return shape.content;
    }
    return md::CHAT_CONTENT_UNKNOWN;
}

std::optional<std::vector<std::string>> ReadItemLink(const std::string& body, md::CHAT_CONTENT content) {
    const LinkShape* shape = ShapeOf(content);
    std::smatch match;
    if (!shape || !std::regex_match(body, match, kLink) || match[1].str() != EnumName(shape->kind)) return std::nullopt;
    std::vector<std::string> parts = MyUtils::Split(match[1].str() + match[2].str(), "|");
    // A chip link splits into two parts, its kind and one number, so 1 + 1 passes and a third part
    // is refused. The digit cap must come before std::stoi, which throws on a number too large for
    // an int; 999999999 still fits.
    if (parts.size() != shape->numbers + 1 || parts[1].size() > kMaxIdDigits) return std::nullopt;
    if (PropHelper::GetItemType(std::stoi(parts[1])) != shape->kind) return std::nullopt;
    return parts;
}

std::string ShownItemLink(const std::string& body, md::CHAT_CONTENT content) {
    const auto link = ReadItemLink(body, content);
    // The kind is cut off the front because FormatItemChatText puts it there again.
    return link ? ChatManager::FormatItemChatText(*LinkKindOf(content), {link->begin() + 1, link->end()}) : "";
}

std::string ItemLinkLabel(const std::string& body, md::CHAT_CONTENT content) {
    const auto link = ReadItemLink(body, content);
    const auto item = link ? PropHelper::FindPropData(std::stoi(link->at(1))) : std::nullopt;
    return item ? "[" + item->propName + "]" : "";
}

}  // namespace wk
