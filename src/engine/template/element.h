#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wk {

/// A line of a template file.
struct SourceLine {
    /// Points at a name that lasts as long as the process.
    std::string_view file;
    int line = 0;

    /// Throws an `Error` that reads "file:line: problem".
    [[noreturn]] void Fail(std::string_view problem) const;
};

/// One `name="value"` of an element.
struct Attribute {
    std::string name;
    std::string value;
    SourceLine where;
    /// Set once something has read it. What comes from a style starts so, since it may not apply to this element.
    mutable bool used = false;
};

/// An XML element of a template.
struct Element {
    /// Reads the top-level elements of a file; the text inside an element becomes its attribute `text`.
    static std::vector<Element> Parse(std::string_view xml, const std::string& fileName);

    const Attribute* Find(std::string_view name) const;
    /// Adds the attribute, or replaces the one of its name.
    void Set(Attribute attribute);
    /// Removes the attribute and gives its value.
    std::string Take(std::string_view name, std::string_view fallback = {});
    /// What it holds beyond its own size: its texts, its attributes and its children.
    std::size_t HeapBytes() const;

    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<Element> children;
    SourceLine where;
};

/// The parts of `text` between any of the separators, without empty ones.
std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators = " \t\r\n");

}  // namespace wk
