#include "tools/drive/in_view.h"

#include <fmt/format.h>

#include "battle/actors/boss.h"
#include "battle/actors/monster_mgr.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "tools/drive/sight.h"

namespace wk::drive {
namespace {

/// What a renderer of the node covers in the node's world units, or nothing when it draws nothing.
Rect DrawnBy(const Node& node) {
    if (const auto* sprite = node.TryGet<SpriteRenderer>();
        sprite && sprite->Enabled() && sprite->sprite && sprite->color.a >= kLeastAlpha) {
        return sprite->LocalBounds();
    }
    if (const auto* text = node.TryGet<TextRenderer>(); text && text->Enabled() && text->paint.color.a >= kLeastAlpha) {
        return ExtentOf(*text);
    }
    return {};
}

/// Each picture and text below the node, with where a camera shows it: a text by its letters.
void CollectShown(const Ref<Node>& node, std::vector<Drawn>& shown) {
    if (!node->ActiveSelf() || node->LossyScale().x == 0) return;
    if (const Rect local = DrawnBy(*node); !local.Empty()) {
        const bool isText = node->TryGet<TextRenderer>();
        for (const Camera* camera : Camera::Running()) {
            const Rect seen = ShownBy(*camera, *node, local);
            if (!seen.Empty()) shown.push_back({node, isText ? LettersOf(seen) : seen});
        }
    }
    for (const Ref<Node>& child : node->Children()) CollectShown(child, shown);
}

std::vector<Drawn> PartsShown(std::span<const Ref<Node>> parts) {
    std::vector<Drawn> shown;
    for (const Ref<Node>& part : parts) {
        if (part && part->ActiveInHierarchy()) CollectShown(part, shown);
    }
    return shown;
}

/// The HP bars and names of the bosses that are in the field.
std::vector<Ref<Node>> BossHuds() {
    std::vector<Ref<Node>> huds;
    for (const auto& [id, monster] : MonsterMgr::monsters) {
        const auto* boss = dynamic_cast<const Boss*>(monster.get());
        if (boss && !boss->IsGone() && boss->Hud()) huds.push_back(boss->Hud());
    }
    return huds;
}

bool IsBelow(const Node& node, std::span<const Ref<Node>> roots) {
    return std::ranges::any_of(roots, [&node](const Ref<Node>& root) { return node.IsChildOf(root); });
}

}  // namespace

Rect ShownOnScreen(std::span<const Ref<Node>> parts) {
    Rect shown;
    for (const auto& [node, seen] : PartsShown(parts)) shown = shown.Empty() ? seen : shown.Union(seen);
    return shown;
}

// Whatever the interface draws over the field hides what lies beneath, short of a backdrop that is seen through: an
// announcement or a pop-up hides a boss as much as a button does.
std::string OutOfView(std::span<const Ref<Node>> parts) {
    const Rect shown = ShownOnScreen(parts);
    if (shown.Empty()) return "no camera shows it";
    if (!IsOnScreen(shown)) {
        return fmt::format("the screen's edge cuts it at ({:.0f},{:.0f} {:.0f}x{:.0f})", shown.min.x, shown.min.y,
                           shown.Width(), shown.Height());
    }
    const Overlay overlay = OverlayNow();
    for (const auto* drawn : {&overlay.controls, &overlay.bands, &overlay.panels}) {
        if (const Ref<Node> over = FirstOver(shown, *drawn)) {
            const std::string label = LabelOf(*over);
            return "it is under " + over->Path() + (label.empty() ? "" : " \"" + label + "\"");
        }
    }
    return {};
}

Faults WorldTextsCrossing(std::span<const Ref<Node>> parts) {
    const std::vector<Drawn> drawn = PartsShown(parts);
    Faults faults;
    for (const auto& [text, shown] : ShownWorldTexts()) {
        if (IsBelow(*text->GetNode(), parts)) continue;
        // Whichever is drawn last, the one hides some of the other.
        if (const Ref<Node> part = FirstOver(LettersOf(shown), drawn)) {
            faults.push_back(WorldTextFault(*text, "crosses " + part->Path()));
        }
    }
    return faults;
}

Faults TextsOverBossHuds() { return WorldTextsCrossing(BossHuds()); }

std::string OutOfView(const Monster& monster) {
    std::vector<Ref<Node>> parts{monster.obj()};
    if (const auto* boss = dynamic_cast<const Boss*>(&monster)) parts.push_back(boss->Hud());
    if (!parts.front()) return "its body has not loaded";
    return OutOfView(parts);
}

}  // namespace wk::drive
