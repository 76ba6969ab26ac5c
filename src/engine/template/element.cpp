/*
 * Parses XML into a tree of Elements that own their text and know their source lines. pugixml does
 * the parsing, LineIndex turns its byte offsets into lines, and Convert copies the nodes over one
 * by one, so that the document can go afterwards. Errors come out as file, line and problem. The
 * remaining methods look up, replace and remove attributes, estimate memory and split values into
 * words.
 */
#include "engine/template/element.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>
#include <set>

#include "engine/base/error.h"

namespace wk {
namespace {

/// Turns byte offsets into lines of one file.
class LineIndex {
public:
    LineIndex(std::string_view text, const std::string& fileName) {
        static std::set<std::string> fileNames;
        // Source lines hold only a view of the file name and outlive this index, so the name is
        // kept in a static set. Its entries do not move as it grows, and a repeated name is stored
        // once.
        file_ = *fileNames.insert(fileName).first;
        for (auto at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
            breaks_.push_back(static_cast<std::ptrdiff_t>(at));
        }
    }

    SourceLine At(std::ptrdiff_t offset) const {
        return {file_, static_cast<int>(std::ranges::lower_bound(breaks_, offset) - breaks_.begin()) + 1};
    }

private:
    std::string_view file_;
    std::vector<std::ptrdiff_t> breaks_;
};

/// Zero for a text short enough to be kept inside the string itself.
std::size_t TextHeapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

Element Convert(pugi::xml_node source, const LineIndex& lines) {
    Element element{.tag = source.name(), .where = lines.At(source.offset_debug())};
    for (const pugi::xml_attribute attribute : source.attributes()) {
        // pugixml accepts a repeated attribute, so it is caught here.
        if (element.Find(attribute.name())) element.where.Fail(fmt::format("'{}' is given twice", attribute.name()));
        element.attributes.push_back({attribute.name(), attribute.value(), element.where});
    }
    for (const pugi::xml_node child : source.children()) {
        if (child.type() == pugi::node_element) {
            element.children.push_back(Convert(child, lines));
        } else {
            // Text inside the element becomes its `text` attribute. It replaces one given in the
            // tag, and of several pieces the last one stays.
            element.Set({"text", child.value(), element.where});
        }
    }
    return element;
}

}  // namespace

void SourceLine::Fail(std::string_view problem) const { throw Error(fmt::format("{}:{}: {}", file, line, problem)); }

std::vector<Element> Element::Parse(std::string_view xml, const std::string& fileName) {
    const LineIndex lines(xml, fileName);
    pugi::xml_document document;
    // Naming the encoding keeps pugixml from guessing one, and its offsets then count the bytes of
    // `xml`, as LineIndex does.
    const pugi::xml_parse_result result = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_trim_pcdata, pugi::encoding_utf8);
    if (!result) lines.At(result.offset).Fail(result.description());
    // The document itself is converted as a root without a name, so several elements may stand at
    // the top level.
    return Convert(document, lines).children;
}

const Attribute* Element::Find(std::string_view name) const {
    for (const Attribute& attribute : attributes) {
        if (attribute.name == name) return &attribute;
    }
    return nullptr;
}

void Element::Set(Attribute attribute) {
    // Removing the old one first keeps names unique; the new one goes to the end.
    Take(attribute.name);
    attributes.push_back(std::move(attribute));
}

std::string Element::Take(std::string_view name, std::string_view fallback) {
    const Attribute* found = Find(name);
    if (!found) return std::string(fallback);
    // Copied before the erase, which destroys the attribute that `found` points to.
    std::string value = found->value;
    attributes.erase(attributes.begin() + (found - attributes.data()));
    return value;
}

std::size_t Element::HeapBytes() const {
    // Counts reserved capacity, not just what is in use. The element's own size is left out, as
    // its parent's `children` already includes it.
    std::size_t bytes =
        TextHeapBytes(tag) + attributes.capacity() * sizeof(Attribute) + children.capacity() * sizeof(Element);
    for (const Attribute& attribute : attributes)
        bytes += TextHeapBytes(attribute.name) + TextHeapBytes(attribute.value);
    for (const Element& child : children) bytes += child.HeapBytes();
    return bytes;
}

// The words are views into `text`, which must outlive them. Runs of separators give no empty
// words: "1,, 2" split at " ," gives "1" and "2".
std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> words;
    for (auto start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const auto end = text.find_first_of(separators, start);
        words.push_back(text.substr(start, end - start));
        // After the last word `end` is npos; the search from there finds nothing, and the loop
        // ends.
        start = text.find_first_not_of(separators, end);
    }
    return words;
}

}  // namespace wk
