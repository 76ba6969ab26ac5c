/*
 * Draws the trees of nodes under canvases and finds the nodes under a point of the screen. Enabled
 * canvases enter themselves in a list; `SortedCanvases` picks those with a turn of their own, and
 * `DrawCanvases` and `CanvasNodesAt` both follow its order, so the pointer meets what is seen. The
 * recursion passes tint and clipping down and leaves out children that have their own turn;
 * `Inherited` makes up for the groups such a node would have met on the way. World canvases share
 * `DrawNode` but not the list.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/world_canvas.h"

namespace wk {
namespace {

/// How far outlines, shadows and overflowing text may reach beyond a rectangle that is out of view.
constexpr float kOverhang = 200;

std::vector<Ref<Canvas>> enabledCanvases;

bool IsOutermost(const Canvas& canvas) {
    const Ref<Node> parent = canvas.GetNode()->Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

template <class T>
T* EnabledOn(const Node& node) {
    T* component = node.TryGet<T>();
    return component && component->Enabled() ? component : nullptr;
}

/// What drawing and hit testing ask of a kind of component.
struct Kind {
    bool graphic = false;
    bool text = false;
    bool renderer = false;
    bool selectable = false;
    bool pointerHandler = false;
};

/// Worked out once for each kind: a dynamic cast walks the bases of the class, comparing their names, and drawing
/// would ask it of every component of every frame, and each ray of every component under it.
const Kind& KindOf(const Component& component) {
    static std::unordered_map<const std::type_info*, Kind> kinds;
    // `typeid` gives the component's actual class. The references handed out stay valid, as an
    // `unordered_map` doesn't move its elements when it grows.
    const auto [entry, added] = kinds.try_emplace(&typeid(component));
    if (added) {
        entry->second = {.graphic = dynamic_cast<const Graphic*>(&component) != nullptr,
                         .text = dynamic_cast<const Text*>(&component) != nullptr,
                         .renderer = dynamic_cast<const Renderer*>(&component) != nullptr,
                         .selectable = dynamic_cast<const Selectable*>(&component) != nullptr,
                         .pointerHandler = dynamic_cast<const PointerHandler*>(&component) != nullptr};
    }
    return entry->second;
}

/// As `EnabledOn<Selectable>`: the node's first control, if it is enabled.
const Selectable* EnabledControlOn(const Node& node) {
    for (const auto& component : node.ComponentList()) {
        if (!KindOf(*component).selectable) continue;
        return component->Enabled() ? static_cast<const Selectable*>(component.get()) : nullptr;
    }
    return nullptr;
}

/// Whether the node is drawn in a turn of its own, not with its parent.
bool SortsItself(const Node& node) {
    const Canvas* canvas = node.TryGet<Canvas>();
    // A disabled canvas counts too: the walk from its parent passes it by and it isn't in
    // `enabledCanvases`, so its subtree isn't drawn along with the parent.
    return canvas && (canvas->overrideSorting || !canvas->Enabled());
}

int DepthOf(const Node* node) { return node ? 1 + DepthOf(node->Parent().Get()) : 0; }

bool ComesFirstInTree(const Node* a, const Node* b) {
    // Lifts the deeper node to the depth of the other. If they meet, one is above the other and
    // the upper comes first: with depths 2 and 4, `deeper` is -2 and the result is true. A node
    // compared with itself gives false, as sorting requires. Otherwise both climb until they share
    // a parent, and their places under it decide.
    const int deeper = DepthOf(a) - DepthOf(b);
    for (int i = 0; i < deeper; ++i) a = a->Parent().Get();
    for (int i = 0; i > deeper; --i) b = b->Parent().Get();
    if (a == b) return deeper < 0;
    while (a->Parent() != b->Parent()) {
        a = a->Parent().Get();
        b = b->Parent().Get();
    }
    return a->SiblingIndex() < b->SiblingIndex();
}

/// The nodes of the screen's canvases that have a turn of their own, bottom first; valid until the next call.
const std::vector<const Canvas*>& SortedCanvases() {
    static std::vector<const Canvas*> sorted;
    sorted.clear();
    for (const Ref<Canvas>& canvas : enabledCanvases) {
        if (!canvas || canvas->GetNode()->GetComponentInParent<WorldCanvas>()) continue;
        if (canvas->overrideSorting || IsOutermost(*canvas)) sorted.push_back(canvas.Get());
    }
    std::ranges::sort(sorted, [](const Canvas* a, const Canvas* b) {
        const auto rank = [](const Canvas* c) { return std::pair(SortingLayerRank(c->sortingLayer), c->sortingOrder); };
        return rank(a) != rank(b) ? rank(a) < rank(b) : ComesFirstInTree(a->GetNode().Get(), b->GetNode().Get());
    });
    return sorted;
}

void DrawNode(const Node& node, DrawList& list, Tint tint, bool inWorld) {
    // `tint` is this call's own copy, so what the group and the control do to it reaches the
    // components and children but no siblings. At zero alpha the whole subtree is skipped.
    if (const auto* group = EnabledOn<CanvasGroup>(node)) tint.color.a *= Clamp01(group->alpha);
    if (tint.color.a <= 0) return;
    if (const auto* control = EnabledControlOn(node)) control->ApplyState(tint);

    const RectTransform* rect = node.TryGet<RectTransform>();
    const bool clips = rect && EnabledOn<RectMask>(node);
    // A node with nothing but its rectangle draws nothing itself. One that clips has a mask as
    // well, so its transform is set by the time of `PushClip`.
    if (node.ComponentList().size() > (rect ? 1 : 0)) list.SetTransform(node.LocalToWorld());
    for (const auto& component : node.ComponentList()) {
        if (component.get() == rect || !component->Enabled()) continue;
        const Kind& kind = KindOf(*component);
        if (kind.graphic) {
            auto* graphic = static_cast<Graphic*>(component.get());
            const Rect bounds = graphic->GetRectTransform().GetRect();
            if (list.IsVisible({bounds.min - kOverhang, bounds.max + kOverhang})) graphic->Draw(list, tint);
        } else if (kind.renderer && !inWorld) {
            static_cast<Renderer*>(component.get())->Draw(list);
            // The renderer may have set a transform of its own, which later graphics and the clip
            // must not use.
            list.SetTransform(node.LocalToWorld());
        }
    }

    // Pushed after the node's own components are drawn, so the mask cuts only the children.
    if (clips) list.PushClip(rect->GetRect());
    for (const auto& child : node.ChildList()) {
        // Canvases nested in a world canvas get no turn from `SortedCanvases`, so they are drawn
        // here; only another world canvas is left out.
        const bool apart = inWorld ? child->TryGet<WorldCanvas>() != nullptr : SortsItself(*child);
        if (child->ActiveSelf() && !apart) DrawNode(*child, list, tint, inWorld);
    }
    if (clips) list.PopClip();
}

/// What the canvas groups above a node do to it.
struct Inherited {
    explicit Inherited(const Node& node) {
        // Starts at the parent, because `DrawNode` and `CollectHits` apply the node's own group.
        // Two groups at 0.5 leave an alpha of 0.25.
        for (const Node* above = node.Parent().Get(); above; above = above->Parent().Get()) {
            const auto* group = EnabledOn<CanvasGroup>(*above);
            if (!group) continue;
            tint.color.a *= Clamp01(group->alpha);
            blocksRaycasts &= group->blocksRaycasts;
        }
    }

    Tint tint;
    bool blocksRaycasts = true;
};

bool Catches(const Node& node, const RectTransform& rect, Vec2 screenPoint) {
    // Most nodes hold neither a picture nor a handler, and need no point in their own space.
    const auto& components = node.ComponentList();
    if (components.size() == 1 || std::ranges::none_of(components, [](const auto& component) {
            const Kind& kind = KindOf(*component);
            return kind.graphic || kind.pointerHandler;
        })) {
        return false;
    }
    const Vec3 scale = node.LossyScale();
    // A rectangle scaled to nothing has no way back from the screen to its own space.
    if (scale.x == 0 || scale.y == 0) return false;
    const Vec2 point = rect.ScreenToLocal(screenPoint);
    bool handles = false;
    bool hasPicture = false;
    for (const auto& component : components) {
        const Kind& kind = KindOf(*component);
        const auto* graphic = kind.graphic ? static_cast<const Graphic*>(component.get()) : nullptr;
        // A picture counts even when disabled: a handler next to one catches nothing by itself.
        // Without one, or with text alone, an enabled handler catches the pointer over the whole
        // rectangle.
        hasPicture |= graphic && !kind.text;
        if (!component->Enabled()) continue;
        handles |= kind.pointerHandler;
        if (graphic && graphic->raycastTarget && graphic->raycastPadding.Shrink(rect.GetRect()).Contains(point) &&
            graphic->Raycast(screenPoint)) {
            return true;
        }
    }
    return handles && !hasPicture && rect.GetRect().Contains(point);
}

void CollectHits(Node& node, Vec2 screenPoint, std::vector<Ref<Node>>& hits) {
    if (const auto* group = EnabledOn<CanvasGroup>(node); group && !group->blocksRaycasts) return;
    if (const RectTransform* rect = node.TryGet<RectTransform>()) {
        // A node goes in before its children, which keeps the list bottom first. The mask is
        // checked afterwards, since it doesn't limit its own node.
        if (Catches(node, *rect, screenPoint)) hits.emplace_back(&node);
        if (EnabledOn<RectMask>(node) && !rect->ContainsScreenPoint(screenPoint)) return;
    }
    for (const auto& child : node.ChildList()) {
        if (child->ActiveSelf() && !SortsItself(*child)) CollectHits(*child, screenPoint, hits);
    }
}

void DrawCanvases(DrawList& list) {
    Layout::Flush();
    for (const Canvas* canvas : SortedCanvases()) {
        const Node& node = *canvas->GetNode();
        DrawNode(node, list, Inherited(node).tint, false);
    }
}

}  // namespace

void Canvas::OnCreate() {
    if (!IsOutermost(*this) || overrideSorting) return;
    RectTransform& rect = GetRectTransform();
    rect.SetSize(Screen::Size());
    // Puts the corner with the lowest coordinates at the origin: a screen of 1920 by 1080 with a
    // pivot of 0.5 gives (960, 540).
    GetNode()->SetPosition(Vec3(Screen::Size() * rect.Pivot(), 0));
    GetNode()->SetLayerRecursively(Graphics::kOverlayLayer);
}

void Canvas::OnEnable() {
    // Has to be asked before this canvas is added. The hook stays when the last canvas goes, and
    // then finds nothing to draw.
    if (enabledCanvases.empty()) Graphics::SetOverlay(&DrawCanvases);
    enabledCanvases.emplace_back(this);
}

void Canvas::OnDisable() { std::erase(enabledCanvases, Ref<Canvas>(this)); }

void WorldCanvas::Draw(DrawList& list) { DrawNode(*GetNode(), list, {}, true); }

std::vector<Ref<Node>> CanvasNodesAt(Vec2 screenPoint) {
    std::vector<Ref<Node>> hits;
    for (const Canvas* canvas : SortedCanvases()) {
        Node& node = *canvas->GetNode();
        // The walk starts at the canvas, so a group above it that lets the pointer through has to
        // be looked up separately.
        if (Inherited(node).blocksRaycasts) CollectHits(node, screenPoint, hits);
    }
    return hits;
}

}  // namespace wk
