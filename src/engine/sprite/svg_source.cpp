/*
 * Rewrites an SVG in steps whose order matters. The frame is picked in the raw text, so a choice
 * may hold any piece of markup; then the XML is parsed, and `Simplify` walks the tree, converting
 * gradients, expanding each `<use>` and refusing what cannot be drawn. The result is printed back
 * to text, together with the size of its viewBox.
 */
#include "engine/sprite/svg_source.h"

#include <pugixml.hpp>
#include <sstream>

#include "engine/base/error.h"

namespace wk {
namespace {

constexpr int kMaxDepth = 64;
constexpr std::string_view kUnsupported[] = {"text", "image", "clipPath", "mask", "filter", "pattern", "symbol"};

/// Replaces each "{{a|b|c}}" by the choice of this frame, going round.
void PickFrame(std::string& svg, std::size_t frame) {
    for (std::size_t open = svg.find("{{"); open != svg.npos; open = svg.find("{{", open)) {
        const std::size_t close = svg.find("}}", open);
        if (close == svg.npos) throw Error("\"{{\" is never closed");
        std::string choices = svg.substr(open + 2, close - open - 2);
        // Drops the choices before the wanted one: frame 4 of "{{a|b|c}}" leaves 4 % 3 = 1 to skip
        // and gives "b".
        for (std::size_t skip = frame % (std::ranges::count(choices, '|') + 1); skip > 0; --skip) {
            choices.erase(0, choices.find('|') + 1);
        }
        // For the last choice no bar is left, and `substr` up to npos takes all the rest.
        svg.replace(open, close + 2 - open, choices.substr(0, choices.find('|')));
    }
}

/// The rasteriser takes a fraction of a shape's bounds for a length, but understands a percentage.
void UsePercentages(pugi::xml_node gradient) {
    // Such a gradient gives real coordinates, which must not be multiplied.
    if (gradient.attribute("gradientUnits").value() == std::string_view("userSpaceOnUse")) return;
    for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        pugi::xml_attribute value = gradient.attribute(name);
        // "0.5" becomes "50.000000%". Skipping what is already a percentage also lets a copy of a
        // converted gradient pass through again unchanged.
        if (value && !std::string_view(value.value()).ends_with('%'))
            value = (std::to_string(value.as_float() * 100) + "%").c_str();
    }
}

/// Turns a `<use>` into a group around a copy of its target.
void Inline(pugi::xml_node use) {
    const std::string link = use.attribute("href").as_string(use.attribute("xlink:href").value());
    const pugi::xml_node target = use.root().find_node(
        [&](pugi::xml_node node) { return "#" + std::string(node.attribute("id").value()) == link; });
    if (!target) throw Error("the SVG has no element \"" + link + "\"");
    // Renaming keeps the element's own attributes, such as its transform, in force around the
    // copy. The x and y move to an inner group, so they shift the copy inside that transform.
    use.set_name("g");
    pugi::xml_node shifted = use.append_child("g");
    shifted.append_attribute("transform") =
        (std::string("translate(") + use.attribute("x").as_string("0") + " " + use.attribute("y").as_string("0") + ")")
            .c_str();
    shifted.append_copy(target);
}

void Simplify(pugi::xml_node node, int depth) {
    const std::string name = node.name();
    // An element that uses itself would be copied into itself for ever; ordinary nesting deeper
    // than 64 is refused as well.
    if (depth > kMaxDepth) throw Error("an element of the SVG uses itself");
    if (std::ranges::count(kUnsupported, name) > 0) throw Error("an SVG's <" + name + "> cannot be drawn");
    if (name.ends_with("Gradient")) UsePercentages(node);
    // Must come before the loop, which then also visits the copy and expands any `<use>` within
    // it.
    if (name == "use") Inline(node);
    for (const pugi::xml_node child : node) Simplify(child, depth + 1);
}

Vec2 ViewBoxSize(std::string viewBox) {
    // Commas and spaces both separate the numbers: "0,0,100,50" gives 100 by 50. The origin is
    // read only to get past it.
    std::ranges::replace(viewBox, ',', ' ');
    Vec2 origin, size;
    if (!(std::istringstream(viewBox) >> origin.x >> origin.y >> size.x >> size.y))
        throw Error("the SVG has no viewBox");
    return size;
}

}  // namespace

SvgSource SvgSource::Prepare(std::string svg, std::size_t frame) {
    PickFrame(svg, frame);
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_string(svg.c_str()); !parsed) {
        const auto line = std::count(svg.begin(), svg.begin() + parsed.offset, '\n') + 1;
        throw Error("line " + std::to_string(line) + " of the SVG: " + parsed.description());
    }
    pugi::xml_node root = document.document_element();
    // Leaves the viewBox as the one statement of size.
    root.remove_attribute("width");
    root.remove_attribute("height");
    Simplify(root, 0);
    std::ostringstream text;
    root.print(text, "", pugi::format_raw);
    return {text.str(), ViewBoxSize(root.attribute("viewBox").value())};
}

}  // namespace wk
