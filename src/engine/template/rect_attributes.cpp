/*
 * Turns the size, margin and anchor attributes of an element into the anchors, pivot, offset and
 * layout rules of its RectTransform. ReadRect first gathers the rules, with ReadSize choosing a
 * mode for each axis, and then works out a placement from them for a node that no container
 * arranges. It looks at the parents' rules and the node's own scale, so parents must be read first
 * and the scale must be set before it.
 */
#include "engine/template/built_in.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"

namespace wk {
namespace {

/// In reading order, so that the nine points form a three by three grid.
WK_ENUM(Anchor, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Fill);

// Here x grows to the right and y upwards: Left is number 3, which gives 0 and 0.5, and TopRight
// is 2, which gives 1 and 1. Fill is no point of the grid and counts as the centre.
Vec2 PointOf(Anchor anchor) {
    if (anchor == Anchor::Fill) anchor = Anchor::Center;
    return {static_cast<float>(ToInt(anchor) % 3) / 2, 1 - static_cast<float>(ToInt(anchor) / 3) / 2};
}

SizeRule ReadSize(const Attributes& in, std::string_view name, float& size) {
    const std::string text = in.Get<std::string>(name);
    if (text == "fit" || text == "cover") return {.mode = SizeRule::Fit, .coversParent = text == "cover"};
    if (text == "fill") return {SizeRule::Fill};
    return {in.Read(name, size) || in.Has("size") ? SizeRule::Fixed : SizeRule::Auto};
}

/// A parent that is no container has its padding applied through its children's margins.
void AddParentPadding(const RectTransform& rect, Insets& margin) {
    const RectTransform* parent = rect.Parent();
    while (parent && parent->Rules().transparent) parent = parent->Parent();
    // A container applies its own padding, so adding it here would count it twice.
    if (!parent || parent->GetNode()->TryGet<LayoutGroup>()) return;
    const Insets& pad = parent->Rules().padding;
    margin = {margin.top + pad.top, margin.right + pad.right, margin.bottom + pad.bottom, margin.left + pad.left};
}

/// A scaled node of a known size takes the room that it is seen in.
void AddScaling(const RectTransform& rect, Vec2 size, LayoutRules& rules) {
    // Scaled by 1.5, a width of 100 is seen as 150, so each side gains 25. A scale below 1 gives
    // negative margins.
    const Vec2 growth = (Vec2(rect.GetNode()->LocalScale()) - 1.0f) * size / 2.0f;
    if (rules.width.mode == SizeRule::Fixed) {
        rules.margin.left += growth.x;
        rules.margin.right += growth.x;
    }
    if (rules.height.mode == SizeRule::Fixed) {
        rules.margin.top += growth.y;
        rules.margin.bottom += growth.y;
    }
}

}  // namespace

Insets ReadInsets(const Attributes& in, std::string_view name) {
    const auto sides = in.Get<std::vector<float>>(name);
    // The order is top, right, bottom, left; with two numbers the first is for top and bottom, so
    // "10 20" gives 20 on the left and right.
    switch (sides.size()) {
        case 0: return {};
        case 1: return {sides[0], sides[0], sides[0], sides[0]};
        case 2: return {sides[0], sides[1], sides[0], sides[1]};
        case 4: return {sides[0], sides[1], sides[2], sides[3]};
        default: in.Fail(name, "needs 1, 2 or 4 numbers");
    }
}

void ReadRect(RectTransform& rect, const Attributes& in, bool group) {
    Vec2 size = in.Get<Vec2>("size");
    LayoutRules rules{.width = ReadSize(in, "w", size.x),
                      .height = ReadSize(in, "h", size.y),
                      .grow = in.Get("grow", 1.0f),
                      .margin = ReadInsets(in, "margin"),
                      .padding = ReadInsets(in, "pad"),
                      .floating = in.Has("anchor"),
                      .transparent = group};
    in.Read("minW", rules.width.min);
    in.Read("maxW", rules.width.max);
    in.Read("minH", rules.height.min);
    in.Read("maxH", rules.height.max);
    if (!rules.floating && !group) {
        AddParentPadding(rect, rules.margin);
        AddScaling(rect, size, rules);
    }

    // A container overwrites all this for the children in its flow.
    const Anchor anchor = in.Get("anchor", Anchor::Fill);
    const Vec2 point = PointOf(anchor);
    Vec2 pivot = in.Get("pivot", point);
    // What is turned, or shrinks when it is pressed, does so about its middle.
    const bool centred = !in.Has("pivot") && (in.Has("rotation") || rect.GetNode()->TryGet<Selectable>());
    const Vec2 low(rules.margin.left, rules.margin.bottom), high(rules.margin.right, rules.margin.top);
    Vec2 min = point, max = point;
    // Margins push away from the edge that the anchor is on: 10 on the left gives +10 at x 0, 10
    // on the right gives -10 at x 1, and in the centre half their difference counts.
    Vec2 position = low * (1.0f - point) - high * point;
    for (const Axis axis : {Axis::X, Axis::Y}) {
        SizeRule& rule = rules.Size(axis);
        if (rule.mode == SizeRule::Auto && anchor != Anchor::Fill) rule.mode = SizeRule::Fit;
        if (rule.mode == SizeRule::Fixed) rule = {};
        if (rule.mode == SizeRule::Fixed && centred) {
            Along(pivot, axis) = 0.5f;
            Along(position, axis) += Along((pivot - point) * size, axis);
        }
        if (rule.coversParent) Along(min, axis) = Along(max, axis) = Along(pivot, axis);
        if (rule.mode == SizeRule::Fixed || rule.mode == SizeRule::Fit) continue;
        // Stretches over the parent less the margins. With 10 on the left and 20 on the right, a
        // parent of 200 leaves 170; at a pivot of 0.5 the offset is -5, which puts the middle at
        // 95.
        Along(min, axis) = 0;
        Along(max, axis) = 1;
        Along(size, axis) = -rules.margin.Sum(axis);
        Along(position, axis) = Along(low * (1.0f - pivot) - high * pivot, axis);
    }
    rect.SetPivot(pivot);
    rect.SetAnchors(min, max);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position + Vec2(in.Get("x", 0.0f), in.Get("y", 0.0f)));
    rect.SetRules(rules);
}

}  // namespace wk
