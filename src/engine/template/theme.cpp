/*
 * Fills four tables on the first Get() and answers lookups from them afterwards. The constructor
 * passes each child of a matching root to Add, which reads colours and numbers with the same
 * parsers that later serve callers. An entry can therefore build on what was added before it, so
 * the order of files and entries matters.
 */
#include "engine/template/theme.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/base/error.h"
#include "engine/template/expander.h"

namespace wk {
namespace {

constexpr std::string_view kKitFolder = "Kit";

}  // namespace

const Theme& Theme::Get() {
    static const Theme theme;
    return theme;
}

Theme::Theme() {
    for (const std::string& path : ListTemplateFiles(kKitFolder)) {
        const auto file = ReadTemplateFile(path);
        const Element& root = file->back();
        if (root.tag != "Theme" && root.tag != "Kit") continue;
        for (const Element& entry : root.children) Add(entry);
    }
}

void Theme::Add(Element entry) {
    const SourceLine where = entry.where;
    const auto addNamed = [&](ByName<Element>& table, std::string_view key) {
        const std::string name = entry.Take(key);
        // emplace may empty the entry even when the name is taken, so the message uses the name
        // and line copied beforehand.
        if (!table.emplace(name, std::move(entry)).second) where.Fail(fmt::format("'{}' is defined twice", name));
    };
    if (entry.tag == "Define") return addNamed(pieces_, "tag");
    if (entry.tag == "Style") {
        // A style's own styles are merged before it is stored, so ApplyStyles needs no recursion
        // and a style can only build on those already added.
        ApplyStyles(entry);
        return addNamed(styles_, "name");
    }
    if (entry.tag != "Colors" && entry.tag != "Numbers") where.Fail(fmt::format("unknown tag <{}>", entry.tag));
    try {
        for (const Attribute& attribute : entry.attributes) {
            if (entry.tag == "Colors") colors_.emplace(attribute.name, ParseColor(attribute.value));
            if (entry.tag == "Numbers") numbers_.emplace(attribute.name, ParseNumber(attribute.value));
        }
    } catch (const Error& error) {
        where.Fail(error.what());
    }
}

Color Theme::ParseColor(std::string_view text) const {
    if (const auto slash = text.find('/'); slash != std::string_view::npos) {
        Color color = ParseColor(text.substr(0, slash));
        // The percent scales the alpha already there: 0.8 with "/50" becomes 0.4. It may also be a
        // named number.
        color.a *= ParseNumber(text.substr(slash + 1)) / 100;
        return color;
    }
    if (const auto named = colors_.find(text); named != colors_.end()) return named->second;
    if (const auto color = text.starts_with('#') ? Color::Parse(text) : std::nullopt) return *color;
    throw Error(fmt::format("'{}' is no colour", text));
}

std::optional<Color> Theme::FindColor(std::string_view name) const {
    const auto named = colors_.find(name);
    return named != colors_.end() ? std::optional(named->second) : std::nullopt;
}

float Theme::ParseNumber(std::string_view text) const {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be a finite number: "12px" stops early and "inf" is not finite, so both
    // are looked up as names instead.
    if (result.ec == std::errc() && result.ptr == end && std::isfinite(value)) return value;
    if (const auto named = numbers_.find(text); named != numbers_.end()) return named->second;
    throw Error(fmt::format("'{}' is no number", text));
}

void Theme::ApplyStyles(Element& element) const {
    const std::string names = element.Take("style");
    const std::vector<std::string_view> words = SplitWords(names);
    // Runs from the last name to the first and skips what is already set, so with "a b" the values
    // of b win over those of a.
    for (auto name = words.rbegin(); name != words.rend(); ++name) {
        const auto style = styles_.find(*name);
        if (style == styles_.end()) element.where.Fail(fmt::format("unknown style '{}'", *name));
        for (const Attribute& attribute : style->second.attributes) {
            if (element.Find(attribute.name)) continue;
            element.attributes.push_back({attribute.name, attribute.value, attribute.where, true});
        }
    }
}

const Element* Theme::FindPiece(std::string_view tag) const {
    const auto piece = pieces_.find(tag);
    return piece == pieces_.end() ? nullptr : &piece->second;
}

}  // namespace wk
