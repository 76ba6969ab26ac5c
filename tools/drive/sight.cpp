#include "tools/drive/sight.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/template/theme.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace wk::drive {
namespace {

constexpr float kLeastAlpha = 0.01f;
/// How far, in screen units, a rectangle may stick out before it counts.
constexpr float kSlack = 2;
/// How far, in screen units, a text may fall short of the least size before it counts.
constexpr float kSizeSlack = 0.5f;
/// What covers this share of the screen is a backdrop, with other things meant to lie on it.
constexpr float kBackdropShare = 0.5f;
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

bool IsOnScreen(const Rect& area) {
    const Rect screen{Screen::Bounds().min - kSlack, Screen::Bounds().max + kSlack};
    return screen.Contains(area.min) && screen.Contains(area.max);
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
    // Shrunk to fit or scaled with its node, a text can end up smaller than a small window shows legibly.
    const float shown = lines.FontSize() * node.LossyScale().y;
    if (const float least = Theme::Get().ParseNumber("tiny"); shown < least - kSizeSlack) {
        report(fmt::format("is drawn at {:.0f}, below the least size of {:.0f}", shown, least));
    }
    if (label.find("{0") != label.npos || label.find("{1") != label.npos) report("has an unfilled placeholder");
    if (const Rect area = Unmasked(node); !area.Empty() && !IsOnScreen(area)) report("is off screen");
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

}  // namespace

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

Ref<Node> ModalOver(const Ref<Node>& node) {
    const Rect area = VisibleArea(*node);
    return area.Empty() ? Ref<Node>{} : ModalAmong(node, EventSystem::RaycastAll(area.Center()));
}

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
    for (const Ref<Node>& node : VisibleNodes(root)) {
        CheckText(*node, faults);
        CheckButton(node, faults);
    }
    return faults;
}

}  // namespace wk::drive
