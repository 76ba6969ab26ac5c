/*
 * Turns a parsed template file into one plain element tree. Expand handles repeats and calls
 * ExpandOnce for each copy, which substitutes parameters, drops what its conditions rule out,
 * expands the children in the caller's scope and hands the result to the piece or file that its
 * tag names. Apply then expands that body in a fresh Scope and merges the attributes and children
 * that are left over into its root. The two sides recurse into each other, and a nesting count
 * stops endless recursion. The remaining functions turn addresses into paths and load files
 * through the asset store.
 */
#include "engine/template/expander.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/content_dir.h"
#include "engine/base/error.h"
#include "engine/template/theme.h"

namespace wk {
namespace {

constexpr std::string_view kFolder = "templates";
constexpr std::string_view kExtension = ".xml";
constexpr int kMaxNesting = 40;
constexpr int kMaxRepeat = 1000;

std::string FileOf(std::string_view path) { return fmt::format("{}/{}{}", kFolder, path, kExtension); }

/// What the body of a piece or file can see while it is written out.
struct Scope {
    /// The file whose own `<Define>`s apply; null inside the kit.
    const std::vector<Element>* file = nullptr;
    /// Holds the parameters as its attributes.
    Element parameters;
    /// The children given to the piece, until a `<Slot>` takes them.
    std::vector<Element>* slotted = nullptr;
    int nesting = 0;
};

void Expand(const Element& source, const Scope& scope, std::vector<Element>& out);

bool IsTrue(std::string_view value) { return !value.empty() && value != "false"; }

// With n as 3, "item$n" gives "item3", "${n}px" gives "3px" and "$$n" gives "$n". Inserted text is
// not scanned again, so a dollar sign inside a parameter's value stays.
Attribute Substitute(const Attribute& source, const Scope& scope) {
    Attribute result{source.name, {}, source.where};
    std::string_view rest = source.value;
    for (auto dollar = rest.find('$'); dollar != std::string_view::npos; dollar = rest.find('$')) {
        result.value += rest.substr(0, dollar);
        rest.remove_prefix(dollar + 1);
        if (rest.starts_with('$')) {
            result.value += '$';
            rest.remove_prefix(1);
            continue;
        }
        const std::size_t brace = rest.starts_with('{') ? 1 : 0;
        std::size_t end = brace;
        while (end < rest.size() && std::isalnum(static_cast<unsigned char>(rest[end]))) ++end;
        const std::string_view name = rest.substr(brace, end - brace);
        const Attribute* parameter = scope.parameters.Find(name);
        if (!parameter) source.where.Fail(fmt::format("unknown parameter '${}'", name));
        result.value += parameter->value;
        // A bad value is the fault of whoever passed it.
        result.where = parameter->where;
        // Here end already counts the opening brace, so adding brace skips the closing one too.
        rest.remove_prefix(std::min(end + brace, rest.size()));
    }
    result.value += rest;
    return result;
}

/// Finds, and unmarks, the element of a piece that asked for the attributes that are no parameters.
Element* TakeForwardTarget(Element& element) {
    if (IsTrue(element.Take("forward"))) return &element;
    for (Element& child : element.children) {
        if (Element* target = TakeForwardTarget(child)) return target;
    }
    return nullptr;
}

void Forward(Attribute attribute, Element& root, Element& target) {
    const std::string& name = attribute.name;
    Element& receiver = name == "name" || name == "active" || name == "slot" || name == "with" ? root : target;
    // Adds to the piece's own list rather than replacing it: "Glow" passed to a root with "Shadow"
    // gives "Shadow Glow".
    if (name == "with") attribute.value = receiver.Take("with") + " " + attribute.value;
    // ReadRect lets w and h override size, so the piece's own have to go for the caller's size to
    // count.
    if (name == "size") {
        receiver.Take("w");
        receiver.Take("h");
    }
    receiver.Set(std::move(attribute));
}

/// Writes out `body` in the place of `use`, whose children are written out already.
Element Apply(const Element& body, Scope inner, Element use) {
    if (inner.nesting > kMaxNesting) use.where.Fail(fmt::format("<{}> contains itself", use.tag));
    std::vector<Attribute> others;
    for (Attribute& attribute : use.attributes) {
        if (inner.parameters.Find(attribute.name)) {
            inner.parameters.Set(std::move(attribute));
        } else {
            others.push_back(std::move(attribute));
        }
    }
    // The pointer holds only during the Expand below, in which slots move the children they want
    // out of use.
    inner.slotted = &use.children;
    std::vector<Element> roots;
    Expand(body, inner, roots);
    if (roots.size() != 1) body.where.Fail("there must be exactly one root");

    Element root = std::move(roots.front());
    Element* target = TakeForwardTarget(root);
    for (Attribute& attribute : others) Forward(std::move(attribute), root, target ? *target : root);
    // What no slot took goes to the end of the root. A child that still names a slot found none of
    // that name, so it is reported instead of ending up in the wrong place.
    for (Element& child : use.children) {
        if (const Attribute* slot = child.Find("slot")) {
            child.where.Fail(fmt::format("<{}> has no slot '{}'", use.tag, slot->value));
        }
        root.children.push_back(std::move(child));
    }
    return root;
}

/// The same for a `<Define>` or `<Template>`, whose attributes are its parameters.
Element ApplyDefinition(const Element& definition, Scope inner, Element use) {
    if (definition.children.size() != 1) definition.where.Fail("there must be exactly one root");
    // Each attribute of the definition, a Define's tag included, is a parameter with its value as
    // the default. The copy keeps one use from changing the defaults of the next.
    inner.parameters.attributes = definition.attributes;
    return Apply(definition.children.front(), std::move(inner), std::move(use));
}

// The last element is the root, so the file must not be empty. A root other than Template has no
// parameters, and all attributes of an Include are forwarded to it.
Element ApplyFile(const std::vector<Element>& file, std::string_view name, int nesting, Element use) {
    for (const Element& element : file) {
        if (element.tag != "Define" && &element != &file.back()) element.where.Fail("there must be exactly one root");
    }
    const Element& top = file.back();
    const Scope inner{.file = &file, .nesting = nesting};
    Element root = (top.tag == "Template" ? ApplyDefinition : Apply)(top, inner, std::move(use));
    if (!root.Find("name")) root.Set({"name", std::string(name), top.where});
    return root;
}

Element ApplyInclude(Element use, const Scope& scope) {
    const std::string path = TemplatePathOf(use.Take("src"));
    if (!TemplateFileExists(path)) use.where.Fail(fmt::format("no template '{}'", path));
    // Keeps the file alive while the scope made in ApplyFile points into its elements.
    const auto file = ReadTemplateFile(path);
    return ApplyFile(*file, path.substr(path.rfind('/') + 1), scope.nesting + 1, std::move(use));
}

const Element* FindOwnPiece(std::string_view tag, const Scope& scope) {
    if (!scope.file) return nullptr;
    for (const Element& element : *scope.file) {
        const Attribute* defined = element.tag == "Define" ? element.Find("tag") : nullptr;
        if (defined && defined->value == tag) return &element;
    }
    return nullptr;
}

// Children are moved, not copied, so a second slot of the same name stays empty. A child without a
// slot attribute goes to the slot without a name.
void FillSlot(Element slot, const Scope& scope, std::vector<Element>& out) {
    const std::string name = slot.Take("name");
    std::vector<Element> remaining;
    for (Element& child : *scope.slotted) {
        const Attribute* wanted = child.Find("slot");
        if ((wanted ? wanted->value : "") != name) {
            remaining.push_back(std::move(child));
            continue;
        }
        child.Take("slot");
        // A Slot with a slot attribute of its own passes the children on to that slot of the piece
        // that it is a child of.
        if (const Attribute* onward = slot.Find("slot")) child.Set(*onward);
        out.push_back(std::move(child));
    }
    *scope.slotted = std::move(remaining);
}

void ExpandOnce(const Element& source, const Scope& scope, std::vector<Element>& out) {
    Element element{.tag = source.tag, .where = source.where};
    // Runs before the conditions, so an unknown parameter fails even in an element that is then
    // dropped. The children of a dropped element are not expanded, which lets a piece use itself
    // under a condition.
    for (const Attribute& attribute : source.attributes) element.attributes.push_back(Substitute(attribute, scope));
    element.Take("repeat");
    if (source.Find("repeat")) element.Take("from");
    if (!IsTrue(element.Take("if", "true")) || IsTrue(element.Take("unless"))) return;
    if (element.tag == "Slot") return FillSlot(std::move(element), scope, out);

    Theme::Get().ApplyStyles(element);
    // The children are expanded before the piece sees them, so their parameters are the caller's.
    // The piece's body sees none of those, not even i, unless they are passed as attributes.
    for (const Element& child : source.children) Expand(child, scope, element.children);
    const int nesting = scope.nesting + 1;
    if (element.tag == "Include") {
        element = ApplyInclude(std::move(element), scope);
    } else if (const Element* own = FindOwnPiece(element.tag, scope)) {
        element = ApplyDefinition(*own, {.file = scope.file, .nesting = nesting}, std::move(element));
    } else if (const Element* piece = Theme::Get().FindPiece(element.tag)) {
        // Without a file, a kit piece can't pick up the Defines of the file that uses it.
        element = ApplyDefinition(*piece, {.nesting = nesting}, std::move(element));
    }
    out.push_back(std::move(element));
}

int ReadCount(const Attribute& source, const Scope& scope) {
    const Attribute attribute = Substitute(source, scope);
    const std::string& text = attribute.value;
    // At most four digits keep std::stoi from overflowing; "1000" passes, "1001" and "-1" fail.
    const bool digits = !text.empty() && text.size() <= 4 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(text) > kMaxRepeat) {
        attribute.where.Fail(fmt::format("'{}' must be a whole number from 0 to {}", attribute.name, kMaxRepeat));
    }
    return std::stoi(text);
}

void Expand(const Element& source, const Scope& scope, std::vector<Element>& out) {
    const Attribute* repeat = source.Find("repeat");
    if (!repeat) return ExpandOnce(source, scope, out);
    const Attribute* from = source.Find("from");
    const int first = from ? ReadCount(*from, scope) : 1;
    // A repeat of 3 gives i as 1, 2 and 3, or as 0, 1 and 2 with from at 0. The copy keeps an
    // inner repeat's i from changing that of an outer one.
    Scope turn = scope;
    for (int i = first, end = first + ReadCount(*repeat, scope); i < end; ++i) {
        turn.parameters.Set({"i", std::to_string(i), source.where});
        ExpandOnce(source, turn, out);
    }
}

}  // namespace

std::string TemplatePathOf(std::string_view address) {
    // Each is tried once, in this order: "Assets/GameAssets/ui/Shop.prefab" becomes "ui/Shop", but
    // "Shop.scene.xml" only "Shop.scene".
    for (const std::string_view prefix : {"Assets/", "GameAssets/"}) {
        if (address.starts_with(prefix)) address.remove_prefix(prefix.size());
    }
    for (const std::string_view extension : {".prefab", ".scene", ".xml"}) {
        if (address.ends_with(extension)) address.remove_suffix(extension.size());
    }
    return std::string(address);
}

bool TemplateFileExists(std::string_view path) { return ContentDir::Find(FileOf(path)).has_value(); }

std::shared_ptr<TemplateFile> TemplateFile::Load(const std::string& path) {
    const std::string file = FileOf(path);
    const auto xml = ContentDir::Read(file);
    if (!xml) throw Error(fmt::format("no template content/{}", file));
    auto loaded = std::make_shared<TemplateFile>();
    loaded->elements = Element::Parse(*xml, "content/" + file);
    loaded->bytes = sizeof(TemplateFile) + loaded->elements.capacity() * sizeof(Element);
    for (const Element& element : loaded->elements) loaded->bytes += element.HeapBytes();
    return loaded;
}

// Its errors are those of the template that reads it, which the store reports with that template's.
std::shared_ptr<const std::vector<Element>> ReadTemplateFile(const std::string& path) {
    const std::shared_ptr<const TemplateFile> file = AssetStore::LoadOrThrow<TemplateFile>(path);
    // Points at the elements but shares ownership of the whole TemplateFile, so they live at least
    // as long as the result.
    return {file, &file->elements};
}

std::vector<std::string> ListTemplateFiles(std::string_view folder) {
    std::vector<std::string> paths = ContentDir::List(fmt::format("{}/{}", kFolder, folder), kExtension);
    for (std::string& path : paths) path = TemplatePathOf(std::string_view(path).substr(kFolder.size() + 1));
    return paths;
}

Element ExpandTemplate(const std::vector<Element>& file, std::string_view name) { return ApplyFile(file, name, 0, {}); }

}  // namespace wk
