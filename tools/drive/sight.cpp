#include "tools/drive/sight.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <ranges>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "engine/template/theme.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace wk::drive {
namespace {

/// How far, in screen units, a rectangle may stick out before it counts.
constexpr float kSlack = 2;
/// How far, in screen units, a text may fall short of the least size before it counts.
constexpr float kSizeSlack = 0.5f;
/// How far, in screen units, two texts' lines may run into each other before it counts.
constexpr float kOverlapSlack = 3;
/// Two texts that share this much of their height stand on one line.
constexpr float kSameLine = 0.5f;
/// The least space between two texts on one line, as a share of their height.
constexpr float kLeastGap = 0.2f;
/// A graphic at least this opaque hides what it covers.
constexpr float kOpaque = 0.9f;
/// A plate that covers this share of the screen is a panel, with other things meant to lie beneath.
constexpr float kPanelShare = 0.12f;
/// A scroll this near its start shows its first cells whole.
constexpr float kAtStart = 0.01f;
/// What covers this share of the screen is a backdrop, with other things meant to lie on it.
constexpr float kBackdropShare = 0.5f;
/// The share of a line's height that its box may stick out of the screen, above or below, with its letters inside.
constexpr float kLineBoxSpare = 0.25f;
/// A text turned so that less than this share of its height or width faces the screen is caught mid-turn, squashed.
constexpr float kLeastFacing = 0.9f;
/// Where a finger tries along each axis of a rectangle: the middle first, the rims last.
constexpr float kTries[] = {0.5f, 0.25f, 0.75f, 0.02f, 0.98f};

float Area(const Rect& rect) { return rect.Empty() ? 0 : rect.Width() * rect.Height(); }

Rect BoundsOf(const Node& node) {
    const auto* rect = node.TryGet<RectTransform>();
    return rect ? rect->ScreenBounds() : Rect{};
}

bool IsBackdrop(const Node& node) { return Area(VisibleArea(node)) >= kBackdropShare * Area(Screen::Bounds()); }

bool IsHidden(const Node& node) {
    const auto* group = node.TryGet<CanvasGroup>();
    return !node.ActiveInHierarchy() || (group && group->alpha < kLeastAlpha) || node.LocalScale().x == 0;
}

void CollectVisible(const Ref<Node>& node, std::vector<Ref<Node>>& visible) {
    if (IsHidden(*node)) return;
    if (node->TryGet<RectTransform>()) visible.push_back(node);
    for (const Ref<Node>& child : node->Children()) CollectVisible(child, visible);
}

/// A node's rectangle cut by the masks above it.
Rect Unmasked(const Node& node) {
    Rect area = BoundsOf(node);
    for (Ref<Node> above = node.Parent(); above; above = above->Parent()) {
        if (above->TryGet<RectMask>()) area = area.Intersection(BoundsOf(*above));
    }
    return area;
}

bool PathFits(const Node& node, std::string_view path) {
    const Node* at = &node;
    for (bool isLast = true; at; at = at->Parent().Get(), isLast = false) {
        const std::size_t slash = path.rfind('/');
        if (at->Name() == path.substr(slash + 1)) {
            if (slash == path.npos) return true;
            path = path.substr(0, slash);
        } else if (isLast) {
            return false;
        }
    }
    return false;
}

/// The node that would act on a press of this one.
Ref<Node> HandlerOf(const Ref<Node>& node) {
    for (Ref<Node> at = node; at; at = at->Parent()) {
        if (at->TryGet<ClickHandler>() || at->TryGet<PressHandler>() || at->TryGet<DragHandler>()) return at;
    }
    return {};
}

bool Reaches(const Ref<Node>& hit, const Ref<Node>& node) {
    const Ref<Node> handler = HandlerOf(hit);
    return handler && (handler == HandlerOf(node) || hit->IsChildOf(node));
}

/// The share of a node's height or width, whichever is less, that its turn leaves facing the flat screen: 1 when it is
/// square to the screen or turned within it, 0 when it is edge on.
float FacingShare(const Node& node) {
    const Quat turn = node.Rotation();
    const Vec3 up = turn * Vec3(0, 1, 0);
    const Vec3 across = turn * Vec3(1, 0, 0);
    return std::min(glm::length(Vec2(up)), glm::length(Vec2(across)));
}

void CheckText(const Node& node, Faults& faults) {
    const auto* text = node.TryGet<Text>();
    const std::string label = LabelOf(node);
    if (label.empty()) return;
    const auto report = [&](std::string_view problem) {
        faults.push_back(fmt::format("text \"{}\" {}: {}", label, problem, node.Path()));
    };
    const TextLayout& lines = text->Lines();
    if (lines.Overflows()) {
        report(fmt::format("needs {:.0f}x{:.0f} and overflows its box of {:.0f}x{:.0f}", lines.Size().x, lines.Size().y,
                           text->Box().Width(), text->Box().Height()));
    }
    if (!lines.MissingGlyphs().empty()) report("has no glyph for " + lines.MissingGlyphs());
    // Shrunk to fit or scaled with its node, a text can end up smaller than a small window shows legibly. A fixed size
    // below the least is one the code chose, as templates refuse it, and is held to that size alone.
    const float shown = lines.FontSize() * node.LossyScale().y;
    float least = Theme::Get().ParseNumber("tiny");
    if (text->Style().minSize == 0) least = std::min(least, text->FontSize());
    if (shown < least - kSizeSlack) {
        report(fmt::format("is drawn at {:.0f}, below the least size of {:.0f}", shown, least));
    }
    if (const float facing = FacingShare(node); facing < kLeastFacing) {
        report(fmt::format("is turned away, {:.0f}% of it facing the screen", facing * 100));
    }
    if (label.find("{0") != label.npos || label.find("{1") != label.npos) report("has an unfilled placeholder");
    if (const Rect area = Unmasked(node); !area.Empty() && !IsOnScreen(area)) report("is off screen");
}

/// Where a text's lines are drawn on the screen, cut by the masks above it.
Rect InkOf(const Node& node) {
    const auto* text = node.TryGet<Text>();
    const auto* rect = node.TryGet<RectTransform>();
    const Rect local = rect ? rect->GetRect() : Rect{};
    const Rect lines = text ? text->Lines().Extent() : Rect{};
    if (local.Empty() || lines.Empty() || node.LocalRotation() != Quat(1, 0, 0, 0)) return {};
    const Rect screen = rect->ScreenBounds();
    const Vec2 scale = screen.Size() / local.Size();
    const Vec2 corner = text->Box().min - local.min;
    return {screen.min + (corner + lines.min) * scale, screen.min + (corner + lines.max) * scale};
}

/// The scroll whose viewport a mask is, if any.
const ScrollRect* ScrollOf(const Node& mask) {
    for (const Node* at = &mask; at; at = at->Parent().Get()) {
        if (const auto* scroll = at->TryGet<ScrollRect>())
            return scroll->viewport && scroll->viewport->GetNode().Get() == &mask ? scroll : nullptr;
    }
    return nullptr;
}

/// A text cut by the start edge of a mask (its left or top) while what scrolls under it is at its start: the first
/// cell of a list, or the head of a panel, drawn partly outside.
void CheckCutAtStart(const Node& node, const Rect& ink, Faults& faults) {
    for (Ref<Node> above = node.Parent(); above; above = above->Parent()) {
        if (!above->TryGet<RectMask>()) continue;
        const Rect mask = BoundsOf(*above);
        // A mask of its own, such as a spinning reel's, cuts on purpose.
        const ScrollRect* scroll = ScrollOf(*above);
        if (!scroll) continue;
        const Vec2 at = scroll->NormalizedPosition();
        const bool cutLeft = ink.min.x < mask.min.x - kOverlapSlack && ink.max.x > mask.min.x + kOverlapSlack;
        const bool cutTop = ink.max.y > mask.max.y + kOverlapSlack && ink.min.y < mask.max.y - kOverlapSlack;
        if ((cutLeft && at.x <= kAtStart) || (cutTop && at.y >= 1 - kAtStart)) {
            faults.push_back(fmt::format("text \"{}\" is cut at the {} of {}: {}", LabelOf(node),
                                         cutLeft ? "left" : "top", above->Path(), node.Path()));
        }
    }
}

/// The canvas that a node is drawn in: texts of two canvases lie in layers, one over the other.
const Node* CanvasOf(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent().Get()) {
        if (at->TryGet<Canvas>()) return at;
    }
    return nullptr;
}

/// Whether one of two nodes is the other's sibling or a child of its parent: two parts of one phrase ("Lv" and "6/9"),
/// which may stand side by side. Parts of two cells lie further apart in the tree.
bool IsOnePhrase(const Node& a, const Node& b) {
    const Ref<Node> parentA = a.Parent();
    const Ref<Node> parentB = b.Parent();
    return parentA == parentB || (parentA && parentA->Parent() == parentB) || (parentB && parentB->Parent() == parentA);
}

/// Whether two texts' lines cross, or, in two cells, stand on one line with less than a space between them.
bool RunInto(const Node& nodeA, const Rect& a, const Node& nodeB, const Rect& b) {
    const Rect both = a.Intersection(b);
    if (both.Width() > kOverlapSlack && both.Height() > kOverlapSlack) return true;
    const float height = std::min(a.Height(), b.Height());
    return both.Height() > height * kSameLine && -both.Width() < height * kLeastGap && !IsOnePhrase(nodeA, nodeB);
}

/// A solid plate drawn over the place, such as a pop-up's, an open drop-down's or a veil that says why a card is out of
/// reach: the text beneath is hidden, not run into. A button, or a badge smaller than the text, is still run into.
bool IsCovered(const std::vector<Ref<Node>>& visible, std::size_t from, std::size_t to, const Rect& place,
               const Rect& hidden) {
    for (std::size_t k = from + 1; k < to; ++k) {
        const Node& node = *visible[k];
        const auto* image = node.TryGet<Image>();
        if (!image || !image->Enabled() || image->IsBlank() || image->additive || image->color.a < kOpaque) continue;
        const Rect plate = Unmasked(node);
        if (!plate.Contains(place.min) || !plate.Contains(place.max)) continue;
        const bool isPanel = Area(plate) >= kPanelShare * Area(Screen::Bounds());
        const bool isVeil =
            !node.TryGet<ClickHandler>() && plate.Width() >= hidden.Width() && plate.Height() >= hidden.Height();
        if (isPanel || isVeil) return true;
    }
    return false;
}

/// Texts of one canvas whose lines run into each other, and texts cut at the start of a list.
void CheckTextsApart(const std::vector<Ref<Node>>& visible, Faults& faults) {
    struct Inked {
        Ref<Node> node;
        Rect ink;
        const Node* canvas;
        std::size_t index;
    };
    std::vector<Inked> texts;
    for (std::size_t index = 0; index < visible.size(); ++index) {
        const Ref<Node>& node = visible[index];
        if (LabelOf(*node).empty()) continue;
        const Rect ink = InkOf(*node);
        if (ink.Empty()) continue;
        CheckCutAtStart(*node, ink, faults);
        const Rect shown = ink.Intersection(Unmasked(*node));
        if (shown.Empty()) continue;
        texts.push_back({node, shown, CanvasOf(*node), index});
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Inked& a = texts[i];
            const Inked& b = texts[j];
            if (a.canvas != b.canvas || a.node->IsChildOf(b.node) || b.node->IsChildOf(a.node)) continue;
            const Rect both = a.ink.Intersection(b.ink);
            if (!RunInto(*a.node, a.ink, *b.node, b.ink)) continue;
            // A state drawn over another, such as a tab's selected look, says the same thing twice in one place.
            if (LabelOf(*a.node) == LabelOf(*b.node)) continue;
            // Side by side, the room between them: a panel over it stands between the two.
            const Rect between{glm::min(both.min, both.max), glm::max(both.min, both.max)};
            if (IsCovered(visible, a.index, b.index, between, a.ink)) continue;
            faults.push_back(fmt::format("text \"{}\" runs into \"{}\": {} and {}", LabelOf(*a.node), LabelOf(*b.node),
                                         a.node->Path(), b.node->Path()));
        }
    }
}

/// A backdrop that takes clicks is how a view deliberately puts what lies beneath out of reach.
Ref<Node> ModalAmong(const Ref<Node>& button, const std::vector<Ref<Node>>& hits) {
    for (const Ref<Node>& hit : hits) {
        if (Reaches(hit, button)) break;
        if (IsBackdrop(*hit) && hit->TryGet<ClickHandler>()) return hit;
    }
    return {};
}

void CheckButton(const Ref<Node>& node, Faults& faults) {
    if (!node->TryGet<ClickHandler>() || IsBackdrop(*node)) return;
    const auto report = [&](std::string_view problem) {
        faults.push_back(fmt::format("button {}: {}", problem, node->Path()));
    };
    const Rect bounds = BoundsOf(*node);
    const Rect area = Unmasked(*node);
    if (bounds.Empty()) return report("has no size");
    if (Area(area) < Area(bounds) / 2) {
        // Scrolling brings it back; a plain mask does not.
        if (!node->GetComponentInParent<ScrollRect>()) report("is cut off by a mask");
        return;
    }
    if (!IsOnScreen(area)) return report("is off screen");
    const auto hits = EventSystem::RaycastAll(area.Center());
    // One that is not among the hits was told to let the pointer through.
    const bool takesPointer = std::ranges::any_of(hits, [&](const Ref<Node>& hit) { return hit->IsChildOf(node); });
    if (takesPointer && !hits.front()->IsChildOf(node) && !ModalAmong(node, hits)) {
        report("is under " + hits.front()->Path());
    }
}

void CollectWorldTexts(const Ref<Node>& node, std::vector<std::pair<Ref<Node>, const TextRenderer*>>& texts) {
    // What a canvas holds is drawn by the canvas, and checked as the interface.
    if (!node->ActiveSelf() || node->TryGet<Canvas>()) return;
    const auto* text = node->TryGet<TextRenderer>();
    if (text && text->Enabled() && !text->text.empty() && !text->billboard && text->paint.color.a >= kLeastAlpha &&
        node->LossyScale().x != 0) {
        texts.emplace_back(node, text);
    }
    for (const Ref<Node>& child : node->Children()) CollectWorldTexts(child, texts);
}

/// Whether the node, or anything shown below it, acts on the pointer.
bool TakesPointer(const Node& node) {
    if (node.TryGet<ClickHandler>() || node.TryGet<PressHandler>() || node.TryGet<DragHandler>()) return true;
    return std::ranges::any_of(node.Children(),
                               [](const Ref<Node>& child) { return !IsHidden(*child) && TakesPointer(*child); });
}

/// Whether the node lies on a band across the screen that takes no pointer, such as an announcement. A row of buttons
/// across the screen, such as a level's conditions, is no band: its buttons hide what lies beneath as any others do.
bool IsOnABand(const Node& node) {
    const Rect screen = Screen::Bounds();
    for (Ref<Node> above = node.Parent(); above && !above->TryGet<Canvas>(); above = above->Parent()) {
        const Rect area = VisibleArea(*above);
        const bool spans = area.Width() >= screen.Width() - kSlack;
        if (spans && Area(area) < kPanelShare * Area(screen) && !HandlerOf(above) && !TakesPointer(*above)) return true;
    }
    return false;
}

bool IsCutByTheEdge(const Rect& shown) {
    const Rect screen{Screen::Bounds().min - kSlack, Screen::Bounds().max + kSlack};
    // Wholly out of sight, or all but its box's rim, is no fault: a number flying off the screen, say.
    const float spare = kLineBoxSpare * shown.Height();
    const Rect inside = shown.Intersection(screen);
    if (inside.Width() <= 0 || inside.Height() <= spare) return false;
    // A line's box stands above and below its letters; sideways its letters fill it.
    const bool cutAcross = shown.min.x < screen.min.x || shown.max.x > screen.max.x;
    const bool cutAlong = shown.min.y < screen.min.y - spare || shown.max.y > screen.max.y + spare;
    return cutAcross || cutAlong;
}

/// The control that the interface draws over a text of the world, hiding some of it; or null. A text under a plate is
/// hidden whole, and so is one that the plate covers up to the screen's edge, past which nothing is seen of it anyway.
Ref<Node> ControlOver(const Rect& shown, const Overlay& overlay) {
    const Rect letters = LettersOf(shown);
    const Rect seen = letters.Intersection(Screen::Bounds());
    const auto hides = [&seen](const Drawn& plate) {
        return plate.area.Contains(seen.min) && plate.area.Contains(seen.max);
    };
    if (std::ranges::any_of(overlay.panels, hides) || std::ranges::any_of(overlay.backdrops, hides)) return {};
    return FirstOver(letters, overlay.controls);
}

}  // namespace

Rect LettersOf(const Rect& shown) {
    const float spare = kLineBoxSpare * shown.Height();
    return {shown.min + Vec2(0, spare), shown.max - Vec2(0, spare)};
}

std::vector<std::pair<const TextRenderer*, Rect>> ShownWorldTexts() {
    std::vector<std::pair<Ref<Node>, const TextRenderer*>> texts;
    for (const Ref<Node>& top : Scene::Roots()) CollectWorldTexts(top, texts);
    std::vector<std::pair<const TextRenderer*, Rect>> shown;
    for (const auto& [node, text] : texts) {
        for (const Camera* camera : Camera::Running()) {
            if (const Rect area = ShownBy(*camera, *node, ExtentOf(*text)); !area.Empty())
                shown.emplace_back(text, area);
        }
    }
    return shown;
}

std::string WorldTextFault(const TextRenderer& text, std::string_view problem) {
    return fmt::format("text \"{}\" {}: {}", text.text, problem, text.GetNode()->Path());
}

bool IsOnScreen(const Rect& area) {
    const Rect screen{Screen::Bounds().min - kSlack, Screen::Bounds().max + kSlack};
    return screen.Contains(area.min) && screen.Contains(area.max);
}

Rect ExtentOf(const TextRenderer& text) {
    // A renderer has a hundred design units to a world unit.
    constexpr float kUnitsPerWorldUnit = 100;
    if (text.text.empty()) return {};
    const Rect extent = TextLayout(text.text, text.style, Vec2(0)).Extent();
    return {extent.min / kUnitsPerWorldUnit, extent.max / kUnitsPerWorldUnit};
}

Overlay OverlayNow() {
    Overlay overlay;
    const float screen = Area(Screen::Bounds());
    for (const Ref<Node>& node : VisibleNodes()) {
        if (!CanvasOf(*node)) continue;
        const auto* image = node->TryGet<Image>();
        const bool isDrawn = image && image->Enabled() && !image->IsBlank() && image->color.a >= kLeastAlpha;
        const bool isLabel = !LabelOf(*node).empty();
        const Rect area = isLabel ? InkOf(*node).Intersection(VisibleArea(*node)) : VisibleArea(*node);
        if (area.Empty() || !(isDrawn || isLabel)) continue;
        if (IsOnABand(*node)) {
            overlay.bands.push_back({node, area});
        } else if (isDrawn && Area(area) >= kBackdropShare * screen) {
            overlay.backdrops.push_back({node, area});
        } else if (isDrawn && Area(area) >= kPanelShare * screen) {
            overlay.panels.push_back({node, area});
        } else if (isLabel || node->TryGet<ClickHandler>() || image->raycastTarget) {
            overlay.controls.push_back({node, area});
        }
    }
    return overlay;
}

Ref<Node> FirstOver(const Rect& area, const std::vector<Drawn>& drawn) {
    for (const auto& [node, covered] : drawn) {
        const Rect both = area.Intersection(covered);
        if (both.Width() > kOverlapSlack && both.Height() > kOverlapSlack) return node;
    }
    return {};
}

Rect ShownBy(const Camera& camera, const Node& node, const Rect& local) {
    if (!(camera.cullingMask & (1 << node.Layer())) || camera.targetTexture) return {};
    Rect shown{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const Vec3 screen = camera.WorldToScreenPoint(node.TransformPoint(Vec3(corner, 0)));
        if (!camera.orthographic && screen.z < 0) return {};
        shown = {glm::min(shown.min, Vec2(screen)), glm::max(shown.max, Vec2(screen))};
    }
    return shown;
}

Faults WorldTextFaults() {
    Faults faults = WorldTextsUnderControls();
    for (const auto& [text, shown] : ShownWorldTexts()) {
        if (IsCutByTheEdge(shown)) faults.push_back(WorldTextFault(*text, "is cut by the screen's edge"));
    }
    return faults;
}

Faults WorldTextsUnderControls() {
    const Overlay overlay = OverlayNow();
    Faults faults;
    for (const auto& [text, shown] : ShownWorldTexts()) {
        // The interface is drawn after the field, so the control stays whole and the text is cut.
        if (const Ref<Node> control = ControlOver(shown, overlay)) {
            faults.push_back(WorldTextFault(*text, "is drawn under " + control->Path()));
        }
    }
    return faults;
}

std::vector<Ref<Node>> VisibleNodes(const Ref<Node>& root) {
    std::vector<Ref<Node>> visible;
    for (const Ref<Node>& top : root ? std::vector{root} : Scene::Roots()) CollectVisible(top, visible);
    return visible;
}

Rect VisibleArea(const Node& node) { return Unmasked(node).Intersection(Screen::Bounds()); }

std::string LabelOf(const Node& node) {
    const auto* text = node.TryGet<Text>();
    if (!text || !text->Enabled()) return {};
    return text->Style().richText ? StripRichText(text->GetText()) : text->GetText();
}

std::vector<Ref<Node>> FindTargets(std::string_view target) {
    if (target.empty()) return {};
    std::vector<Ref<Node>> byPath, byLabel, byPart;
    for (const Ref<Node>& node : VisibleNodes()) {
        if (PathFits(*node, target)) byPath.push_back(node);
        if (const std::string label = LabelOf(*node); label.find(target) != label.npos) {
            (label == target ? byLabel : byPart).push_back(node);
        }
    }
    return !byPath.empty() ? byPath : !byLabel.empty() ? byLabel : byPart;
}

std::optional<Vec2> ReachablePoint(const Ref<Node>& node) {
    const Rect area = VisibleArea(*node);
    if (area.Empty()) return std::nullopt;
    // A point of its own is better than one on a button inside it.
    std::optional<Vec2> onChild;
    for (const float y : kTries) {
        for (const float x : kTries) {
            const Vec2 point = area.min + area.Size() * Vec2(x, y);
            const Ref<Node> hit = EventSystem::Raycast(point);
            if (!Reaches(hit, node)) continue;
            if (HandlerOf(hit) == HandlerOf(node)) return point;
            if (!onChild) onChild = point;
        }
    }
    return onChild;
}

Cover CoverOf(const Ref<Node>& node) {
    Cover cover{.area = VisibleArea(*node)};
    if (!cover.area.Empty()) cover.hits = EventSystem::RaycastAll(cover.area.Center());
    return cover;
}

Ref<Node> ModalOver(const Ref<Node>& node, const Cover& cover) { return ModalAmong(node, cover.hits); }

Ref<Node> ModalOver(const Ref<Node>& node) { return ModalOver(node, CoverOf(node)); }

std::string WhyUnreachable(const Ref<Node>& node) {
    const Rect area = VisibleArea(*node);
    if (area.Empty()) return node->Path() + " is off screen or scrolled out of sight";
    const Ref<Node> hit = EventSystem::Raycast(area.Center());
    if (!hit || !HandlerOf(node)) return node->Path() + " takes no pointer";
    return fmt::format("{} is under {}", node->Path(), hit->Path());
}

std::string DescribeTree() {
    std::string tree;
    for (const Ref<Node>& node : VisibleNodes()) {
        const std::string label = LabelOf(*node);
        const bool isButton = node->TryGet<ClickHandler>();
        if (node->Name().empty() && label.empty() && !isButton) continue;
        int depth = 0;
        for (Ref<Node> above = node->Parent(); above; above = above->Parent()) depth += !above->Name().empty();
        const Rect area = BoundsOf(*node);
        tree += fmt::format("{:{}}{} ({:.0f},{:.0f} {:.0f}x{:.0f}){}{}\n", "", 2 * depth, node->Name(), area.Center().x,
                            area.Center().y, area.Width(), area.Height(), isButton ? " [button]" : "",
                            label.empty() ? "" : " \"" + label + "\"");
    }
    return tree;
}

Faults LayoutFaults(const Ref<Node>& root) {
    Faults faults;
    const std::vector<Ref<Node>> visible = VisibleNodes(root);
    for (const Ref<Node>& node : visible) {
        CheckText(*node, faults);
        CheckButton(node, faults);
    }
    CheckTextsApart(visible, faults);
    return faults;
}

}  // namespace wk::drive
