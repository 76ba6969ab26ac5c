/*
 * Turns the text of attributes into typed values for the components' readers. A Parse that cannot
 * use its text throws an Error with the bare problem; the templates in the header catch it and
 * call Fail, which adds the file and line. Numbers and colours are left to the theme, and nodes
 * are looked up outwards from the element's own node.
 */
#include "engine/template/attributes.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

#include "engine/sprite/sprite.h"
#include "engine/template/theme.h"

namespace wk {
namespace {

std::string Folded(std::string_view name) {
    std::string folded;
    // Unsigned, because std::tolower is undefined for negative values other than EOF.
    for (const unsigned char letter : name) {
        if (letter != '-') folded += static_cast<char>(std::tolower(letter));
    }
    return folded;
}

Vec3 ParseVector(std::string_view text, std::size_t most) {
    const std::vector<std::string_view> words = SplitWords(text, " ,");
    if (words.empty() || words.size() > most) throw Error(fmt::format("'{}' is not 1 to {} numbers", text, most));
    Vec3 vector(0);
    for (int i = 0; i < std::ssize(words); ++i) vector[i] = Theme::Get().ParseNumber(words[i]);
    // With `most` at 3, "2" gives (2, 2, 2) and "1, 2" gives (1, 2, 0).
    return words.size() == 1 ? Vec3(vector.x) : vector;
}

/// Unnamed nodes are no step on the way up either.
Ref<Node> Follow(Ref<Node> node, std::string_view path) {
    // From "../../Title" the first pass leaves "../Title" and the second "Title", which is then
    // looked up below the node reached. Climbing past the root gives null.
    while (node && (path == ".." || path.starts_with("../"))) {
        do node = node->Parent();
        while (node && node->Name().empty());
        path.remove_prefix(std::min(path.size(), std::string_view("../").size()));
    }
    return node && path != "." ? node->Find(path) : node;
}

}  // namespace

void Attributes::Fail(std::string_view name, std::string_view problem) const {
    // An absent attribute has no line of its own, so the element's stands in.
    const Attribute* attribute = element_.Find(name);
    (attribute ? attribute->where : element_.where).Fail(fmt::format("{}: {}", name, problem));
}

void Attributes::Parse(std::string_view text, bool& value) {
    if (text != "true" && text != "false") throw Error(fmt::format("'{}' is neither true nor false", text));
    value = text == "true";
}

void Attributes::Parse(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The parse stops at the first character that is no digit, so only the end check turns away
    // "12px". An empty text, a leading "+" or a number too large for an int shows in `ec`.
    if (result.ec != std::errc() || result.ptr != end) throw Error(fmt::format("'{}' is no whole number", text));
}

void Attributes::Parse(std::string_view text, float& value) { value = Theme::Get().ParseNumber(text); }

void Attributes::Parse(std::string_view text, Vec2& value) { value = Vec2(ParseVector(text, 2)); }

void Attributes::Parse(std::string_view text, Vec3& value) { value = ParseVector(text, 3); }

void Attributes::Parse(std::string_view text, Color& value) { value = Theme::Get().ParseColor(text); }

void Attributes::Parse(std::string_view text, std::shared_ptr<Sprite>& value) {
    value = text.empty() ? nullptr : Sprite::Find(text);
}

void Attributes::Parse(std::string_view text, Ref<Node>& value) const {
    value = nullptr;
    if (text.empty()) return;
    // The whole path is tried from the node itself, then from each ancestor in turn, so the
    // nearest match wins.
    for (Ref<Node> from = &node_; from && !value; from = from->Parent()) value = Follow(from, text);
    if (!value) throw Error(fmt::format("no node '{}'", text));
}

int Attributes::ParseName(std::string_view text, const EnumTable& names) {
    const std::string wanted = Folded(text);
    std::string known;
    for (const EnumTable::Entry& entry : names.Entries()) {
        if (Folded(entry.name) == wanted) return entry.value;
        known += fmt::format(" {}", entry.name);
    }
    throw Error(fmt::format("'{}' is none of{}", text, known));
}

}  // namespace wk
