#include "tools/drive/in_view.h"

#include <fmt/format.h>

#include "battle/actors/boss.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "tools/drive/sight.h"

namespace wk::drive {
namespace {

constexpr float kLeastAlpha = 0.01f;
/// How far, in screen units, a rectangle may stick out or be overlapped before it counts: an antialiased rim.
constexpr float kSlack = 2;
/// What covers this share of the screen is a backdrop, with the world meant to show through it.
constexpr float kBackdropShare = 0.5f;
/// A sprite or text has a hundred design units to a world unit.
constexpr float kUnitsPerWorldUnit = 100;

float Area(const Rect& rect) { return rect.Empty() ? 0 : rect.Width() * rect.Height(); }

/// What a renderer of the node covers in the node's world units, or nothing when it draws nothing.
Rect DrawnBy(const Node& node) {
    if (const auto* sprite = node.TryGet<SpriteRenderer>();
        sprite && sprite->Enabled() && sprite->sprite && sprite->color.a >= kLeastAlpha) {
        return sprite->LocalBounds();
    }
    if (const auto* text = node.TryGet<TextRenderer>();
        text && text->Enabled() && !text->text.empty() && text->paint.color.a >= kLeastAlpha) {
        const Rect extent = TextLayout(text->text, text->style, Vec2(0)).Extent();
        return {extent.min / kUnitsPerWorldUnit, extent.max / kUnitsPerWorldUnit};
    }
    return {};
}

void AddShown(const Node& node, Rect& shown) {
    if (!node.ActiveSelf() || node.LossyScale().x == 0) return;
    if (const Rect local = DrawnBy(node); !local.Empty()) {
        for (const Camera* camera : Camera::Running()) {
            const Rect seen = ShownBy(*camera, node, local);
            if (!seen.Empty()) shown = shown.Empty() ? seen : shown.Union(seen);
        }
    }
    for (const Ref<Node>& child : node.Children()) AddShown(*child, shown);
}

/// Whether a node of the interface is one a player reads or presses, rather than an empty frame or a backdrop.
bool IsControl(const Node& node) {
    const Rect area = VisibleArea(node);
    if (Area(area) == 0 || Area(area) >= kBackdropShare * Area(Screen::Bounds())) return false;
    if (node.TryGet<ClickHandler>() || !LabelOf(node).empty()) return true;
    const auto* image = node.TryGet<Image>();
    return image && image->Enabled() && !image->IsBlank() && image->color.a >= kLeastAlpha;
}

}  // namespace

Rect ShownOnScreen(std::span<const Ref<Node>> parts) {
    Rect shown;
    for (const Ref<Node>& part : parts) {
        if (part && part->ActiveInHierarchy()) AddShown(*part, shown);
    }
    return shown;
}

std::vector<Ref<Node>> ControlsOver(const Rect& area) {
    std::vector<Ref<Node>> over;
    for (const Ref<Node>& node : VisibleNodes()) {
        const Rect both = VisibleArea(*node).Intersection(area);
        if (both.Width() > kSlack && both.Height() > kSlack && IsControl(*node)) over.push_back(node);
    }
    return over;
}

std::string OutOfView(std::span<const Ref<Node>> parts) {
    const Rect shown = ShownOnScreen(parts);
    if (shown.Empty()) return "no camera shows it";
    const Rect screen{Screen::Bounds().min - kSlack, Screen::Bounds().max + kSlack};
    if (!screen.Contains(shown.min) || !screen.Contains(shown.max)) {
        return fmt::format("the screen's edge cuts it at ({:.0f},{:.0f} {:.0f}x{:.0f})", shown.min.x, shown.min.y,
                           shown.Width(), shown.Height());
    }
    const std::vector<Ref<Node>> over = ControlsOver(shown);
    if (over.empty()) return {};
    const std::string label = LabelOf(*over.front());
    return "it is under " + over.front()->Path() + (label.empty() ? "" : " \"" + label + "\"");
}

std::string OutOfView(const Monster& monster) {
    std::vector<Ref<Node>> parts{monster.obj()};
    if (const auto* boss = dynamic_cast<const Boss*>(&monster)) parts.push_back(boss->Hud());
    if (!parts.front()) return "its body has not loaded";
    return OutOfView(parts);
}

}  // namespace wk::drive
