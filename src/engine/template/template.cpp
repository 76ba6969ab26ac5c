/*
 * Makes node trees out of expanded templates. The constructor lowers the element tree once, so
 * that shorthand tags become plain nodes and components, and each instance is then built from the
 * lowered tree. A Builder first creates all nodes and components, then reads the rectangles and
 * last the components, and destroys what it made if anything throws. Only after that does Awaken
 * start the nodes, so nothing wakes half configured. Check does the same without waking anything.
 */
#include "engine/template/template.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "engine/template/built_in.h"
#include "engine/template/expander.h"
#include "engine/template/registry.h"
#include "engine/ui/image.h"

namespace wk {
namespace {

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
    return std::ranges::find(choices, text) != choices.end();
}

// Marked as used, so that a default which no component reads isn't reported as an unknown
// attribute.
void SetDefault(Element& element, std::string name, std::string value) {
    if (!element.Find(name)) element.Set({std::move(name), std::move(value), element.where, true});
}

/// Spells out a `Scroll`, `List` or `GridList` as a scroll rectangle over a clipping viewport and a content node.
void LowerScroll(Element& scroll) {
    const bool recycles = scroll.tag != "Scroll";
    const char* defaultType = !recycles ? "ScrollRect" : scroll.tag == "List" ? "RecyclingList" : "RecyclingGrid";
    scroll.tag = scroll.Take("type", defaultType);
    const Attribute* dir = scroll.Find("dir");
    const std::string direction = dir ? dir->value : "y";
    const std::string layout = recycles ? "none" : scroll.Take("layout", direction == "x" ? "row" : "column");
    if (!scroll.Find("size")) SetDefault(scroll, direction == "x" ? "w" : "h", "fill");

    Element viewport{.tag = "RectMask", .where = scroll.where};
    Element content{.tag = "Box", .children = std::move(scroll.children), .where = scroll.where};
    scroll.children.clear();
    // An Add means the scroll node itself, so it stays there while all other children move to the
    // content node.
    for (const Element& child : content.children) {
        if (child.tag == "Add") scroll.children.push_back(child);
    }
    std::erase_if(content.children, [](const Element& child) { return child.tag == "Add"; });

    // Taken first, as content is set again below as a path: "Content" becomes "Viewport/Content".
    const std::string viewportName = scroll.Take("viewport", "Viewport"),
                      contentName = scroll.Take("content", "Content");
    SetDefault(viewport, "name", viewportName);
    SetDefault(viewport, "margin", scroll.Find("border") ? "2" : "0");
    SetDefault(content, "name", contentName);
    SetDefault(scroll, "viewport", viewportName);
    SetDefault(scroll, "content", viewportName + "/" + contentName);
    SetDefault(content, "pivot", "0 1");
    if (layout == "none") {
        SetDefault(content, "anchor", "top-left");
        SetDefault(content, "w", direction == "y" ? "fill" : "0");
        SetDefault(content, "h", direction == "x" ? "fill" : "0");
        // The content of a List or GridList has no layout to apply padding, so pad stays with the
        // scroll's component, as cellPad.
        if (recycles) SetDefault(scroll, "cellPad", scroll.Take("pad"));
    } else {
        SetDefault(content, "layout", layout);
        if (direction != "y") SetDefault(content, "w", "cover");
        if (direction != "x") SetDefault(content, "h", "cover");
        for (const std::string_view name : {"gap", "pad", "columns", "cell", "justify", "align", "lastRow"}) {
            if (const Attribute* attribute = scroll.Find(name)) content.Set(*attribute);
            scroll.Take(name);
        }
    }
    viewport.children.push_back(std::move(content));
    scroll.children.push_back(std::move(viewport));
}

/// Spells out the shorthand tags, leaving `Node`, `Box`, `Group`, `Add` and components.
void Lower(Element& element) {
    // Children first: LowerScroll moves them into new elements that are not visited again.
    for (Element& child : element.children) Lower(child);
    if (IsOneOf(element.tag, {"Scroll", "List", "GridList"})) LowerScroll(element);
    if (IsOneOf(element.tag, {"Row", "Column", "Grid", "Stack"})) {
        SetDefault(element, "layout", std::exchange(element.tag, "Box"));
    }
    if (element.tag == "Canvas" && element.Take("world") == "true") element.tag = "WorldCanvas";
}

/// Makes the nodes of one copy of a template, and then has their attributes read.
class Builder {
public:
    // May be called several times on one Builder. The index first keeps earlier parts from being
    // read again, while a failure destroys the roots of all calls so far, so a scene is built
    // whole or not at all.
    Ref<Node> Build(const Element& element, const Ref<Node>& parent) {
        const std::size_t first = parts_.size();
        try {
            // All nodes and components exist before any attribute is read, so a reader can find
            // parts that come later in the file.
            Create(element, parent, true);
            // Rectangles first, from the top down; then the components, children first, as controls set up their parts.
            for (std::size_t i = first; i < parts_.size(); ++i) ReadNode(parts_[i]);
            for (std::size_t i = parts_.size(); i > first; --i) ReadComponents(parts_[i - 1]);
        } catch (...) {
            for (const Ref<Node>& root : roots_) root->DestroyNow();
            throw;
        }
        return roots_.back();
    }

private:
    /// An element, its node, and the components that it asked for.
    struct Part {
        const Element* element;
        Node* node;
        bool group = false;
        std::vector<std::pair<Component*, const ComponentType*>> components;
    };

    static void AddComponent(Part& part, std::string_view name) {
        const ComponentType* type = ComponentRegistry::Find(name);
        if (!type) part.element->where.Fail(fmt::format("unknown tag or component '{}'", name));
        if (type->kind == ComponentKind::Widget) AddRect(*part.node);
        Component* component = &type->attach(*part.node);
        // The component may be one that the node already has; listing it once keeps its attributes
        // from being read twice within a part.
        const auto same = std::ranges::find(part.components, component, [](const auto& own) { return own.first; });
        if (same == part.components.end()) part.components.emplace_back(component, type);
    }

    static void AddRect(Node& node) {
        if (!node.TryGet<RectTransform>()) node.AttachComponent<RectTransform>();
    }

    /// The node that stands for one step of a name with slashes.
    Ref<Node> GroupUnder(const Ref<Node>& parent, std::string_view name, bool interface) {
        // Reuses a node of that name, so "Top/A" and "Top/B" end up under one Top.
        for (const auto& sibling : parent->ChildList()) {
            if (sibling->Name() == name) return sibling;
        }
        // Static because the part keeps a pointer to it after this call.
        static const Element kNoAttributes;
        const Ref<Node> group = Node::Create(std::string(name), parent);
        if (interface) AddRect(*group);
        parts_.push_back({&kNoAttributes, group.Get(), true});
        return group;
    }

    static bool IsInterface(const Element& element) {
        const ComponentType* type = ComponentRegistry::Find(element.tag);
        return element.tag == "Box" || element.tag == "Group" || (type && type->kind == ComponentKind::Widget);
    }

    void Create(const Element& element, Ref<Node> parent, bool isRoot) {
        // An Add makes no node: its component goes on the parent, but reads the attributes of the
        // Add.
        if (element.tag == "Add" && !isRoot) {
            Part part{&element, parent.Get()};
            AddComponent(part, Attributes(element, *parent).Get<std::string>("type"));
            parts_.push_back(std::move(part));
            return;
        }
        const Attribute* nameAttribute = element.Find("name");
        std::string_view name = nameAttribute ? std::string_view(nameAttribute->value) : std::string_view();
        // The name "A/B/C" makes or finds groups A and B and names the node C. A root keeps its
        // name as written.
        for (auto slash = name.find('/'); !isRoot && slash != std::string_view::npos; slash = name.find('/')) {
            parent = GroupUnder(parent, name.substr(0, slash), parent->TryGet<RectTransform>() != nullptr);
            name.remove_prefix(slash + 1);
        }
        const Ref<Node> node = Node::Create(std::string(name), parent);
        // Listed before anything else can throw, so the cleanup in Build finds it.
        if (isRoot) roots_.push_back(node);
        if (IsInterface(element)) AddRect(*node);
        parts_.push_back({&element, node.Get(), element.tag == "Group"});
        // The reference into parts_ is good only until the children are created, as they may grow
        // the vector.
        AddComponents(parts_.back());
        for (const Element& child : element.children) Create(child, node, false);
    }

    static void AddComponents(Part& part) {
        const Element& element = *part.element;
        const Attributes in(element, *part.node);
        if (!IsOneOf(element.tag, {"Node", "Box", "Group", "Text"})) AddComponent(part, element.tag);
        // The plate comes before a text, to be drawn behind it.
        if (in.Has("bg") || (in.Has("sprite") && IsInterface(element))) {
            if (!part.node->TryGet<Image>()) AddComponent(part, "Image");
        }
        if (element.tag == "Text") AddComponent(part, "Text");
        for (const std::string& name : in.Get<std::vector<std::string>>("with")) AddComponent(part, name);
        // Outside the interface, alpha, order and clip add no component unless the node also has a
        // layout.
        if (!IsInterface(element) && !in.Has("layout")) return;
        if (in.Has("layout")) AddComponent(part, "LayoutGroup");
        if (in.Has("alpha")) AddComponent(part, "CanvasGroup");
        if (in.Has("order") && element.tag != "WorldCanvas") AddComponent(part, "Canvas");
        if (in.Get("clip", false)) AddComponent(part, "RectMask");
    }

    static void ReadNode(const Part& part) {
        if (part.element->tag == "Add") return;
        Node& node = *part.node;
        const Attributes in(*part.element, node);
        // Create has used the name already; reading it here marks it for the check in
        // ReadComponents.
        in.Get<std::string>("name");
        node.SetActive(in.Get("active", true));
        // This reaches all nodes below, but parts_ has parents first, so a child's own layer is
        // set later and wins.
        if (int layer = 0; in.Read("layer", layer)) node.SetLayerRecursively(layer);
        // Set before ReadRect, which needs the scale for the margins. A z of 0 becomes 1, so that
        // depth is not flattened.
        if (Vec3 scale; in.Read("scale", scale)) node.SetLocalScale({scale.x, scale.y, scale.z == 0 ? 1 : scale.z});
        if (std::vector<float> degrees; in.Read("rotation", degrees)) {
            node.SetLocalEulerAngles(degrees.size() == 1 ? Vec3(0, 0, degrees[0]) : in.Get<Vec3>("rotation"));
        }
        if (RectTransform* rect = node.TryGet<RectTransform>()) ReadRect(*rect, in, part.group);
        if (Vec3 position; in.Read("position", position)) node.SetLocalPosition(position);
    }

    static void ReadComponents(const Part& part) {
        const Attributes in(*part.element, *part.node);
        for (const auto& [component, type] : part.components) {
            ReadBuiltInAttributes(*component, in);
            type->read(*component, in);
        }
        // Comes after all components of the part, since each may read some of the attributes. What
        // is left was read by none of them, nor by ReadNode.
        for (const Attribute& attribute : part.element->attributes) {
            if (!attribute.used) attribute.where.Fail(fmt::format("unknown attribute '{}'", attribute.name));
        }
    }

    std::vector<Part> parts_;
    std::vector<Ref<Node>> roots_;
};

void Awaken(Node& root) {
    root.Awaken();
    // Waking may destroy the root, so its rectangle is only asked for while it is alive. The
    // layout follows, to take in what changed on waking.
    if (RectTransform* rect = root.IsAlive() ? root.TryGet<RectTransform>() : nullptr) rect->RebuildLayout();
}

}  // namespace

std::shared_ptr<Template> Template::Load(const std::string& address) {
    const std::string path = TemplatePathOf(address);
    const auto file = ReadTemplateFile(path);
    return std::make_shared<Template>(ExpandTemplate(*file, path.substr(path.rfind('/') + 1)));
}

bool Template::Exists(std::string_view address) { return TemplateFileExists(TemplatePathOf(address)); }

std::shared_ptr<Template> Template::Parse(std::string_view xml, const std::string& name) {
    // The name serves as the file in error messages and as the root's default name.
    return std::make_shared<Template>(ExpandTemplate(Element::Parse(xml, name), name));
}

Template::Template(Element root) : root_(std::move(root)) {
    Lower(root_);
    bytes_ = sizeof(Template) + root_.HeapBytes();
}

Ref<Node> Template::Instantiate(const Ref<Node>& parent) const {
    const Ref<Node> root = Builder().Build(root_, parent);
    Awaken(*root);
    return root;
}

std::vector<Ref<Node>> Template::InstantiateScene() const {
    if (root_.tag != "Scene") root_.where.Fail("the root of a scene must be <Scene>");
    Builder builder;
    std::vector<Ref<Node>> roots;
    // All roots are built before the first one wakes, so waking code can find the others.
    for (const Element& child : root_.children) roots.push_back(builder.Build(child, nullptr));
    for (const Ref<Node>& root : roots) {
        // One root may destroy another as it wakes, hence the test.
        if (root) Awaken(*root);
    }
    return roots;
}

// Building alone brings out unknown tags, unknown attributes and values that a reader refuses.
void Template::Check() const {
    Builder builder;
    std::vector<Ref<Node>> roots;
    const auto elements = root_.tag == "Scene" ? std::span(root_.children) : std::span(&root_, 1);
    for (const Element& element : elements) roots.push_back(builder.Build(element, nullptr));
    for (const Ref<Node>& root : roots) root->DestroyNow();
}

}  // namespace wk
