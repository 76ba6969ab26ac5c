/*
 * Sizes and places rectangles by their layout rules, in rebuilds that are put off until a flush.
 * Enqueue finds the outermost ancestor that a change can affect and queues that one; Flush, run in
 * the frame's layout phase or on demand, rebuilds what is still marked. A rebuild makes one Pass
 * along X and then one along Y over the subtree, since heights may depend on settled widths. A
 * Pass measures from the children up and places from the parent down. AspectFitter stands apart
 * and sets its own rectangle in LateUpdate.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/scope_exit.h"
#include "engine/engine.h"

namespace wk {
namespace {

/// Keeps a grid from losing a column to rounding.
constexpr float kSlack = 0.5f;

std::vector<Ref<RectTransform>> waiting;
// While this is set, Enqueue and Flush return at once, so changes made by a pass cannot queue or
// start another.
bool rebuilding = false;
unsigned rebuildCount = 0;
// Gives each Pass its own number, which marks the measurements that belong to it.
unsigned lastStamp = 0;

// Null without a group or with a disabled one; the children then keep to their own anchors and
// sizes.
const LayoutSettings* SettingsOf(const RectTransform& rect) {
    const LayoutGroup* group = rect.GetNode()->TryGet<LayoutGroup>();
    return group && group->Enabled() ? &group->Settings() : nullptr;
}

bool FitsContent(const LayoutRules& rules) {
    return rules.width.mode == SizeRule::Fit || rules.height.mode == SizeRule::Fit;
}

/// Whether what is inside a node can change the room that it takes in its parent.
bool PassesContentUp(const LayoutRules& rules) {
    return !rules.floating && (rules.width.mode != SizeRule::Fixed || rules.height.mode != SizeRule::Fixed);
}

// The minimum wins over a smaller maximum: 50 with a maximum of 40 and a minimum of 60 gives 60.
float Limit(float size, const SizeRule& rule) { return std::max(std::min(size, rule.max), rule.min); }

/// How much of the spare room goes before the content.
float Lead(Alignment alignment, float spare) {
    // What is neither Start nor End is centred, Stretch, Between and Around included. Negative
    // spare then overflows equally on both sides.
    return alignment == Alignment::Start ? 0 : alignment == Alignment::End ? spare : spare / 2;
}

template <class Visit>
void ForEachChild(const RectTransform& parent, const Visit& visit) {
    for (const auto& child : parent.GetNode()->ChildList()) {
        RectTransform* rect = child->ActiveSelf() ? child->TryGet<RectTransform>() : nullptr;
        if (rect) visit(*rect);
    }
}

// Gathers the children that a container places. A transparent child is replaced by its own
// children, at any depth, so they line up as if they stood directly in the parent; floating ones
// are left out.
void CollectFlow(const RectTransform& parent, std::vector<RectTransform*>& flow) {
    ForEachChild(parent, [&](RectTransform& child) {
        if (child.Rules().transparent) return CollectFlow(child, flow);
        if (!child.Rules().floating) flow.push_back(&child);
    });
}

}  // namespace

/// Sizes and places a subtree along one axis.
class Layout::Pass {
public:
    explicit Pass(Axis axis) : axis_(axis), stamp_(++lastStamp) {}

    /// For a node that no container places.
    void ArrangeFree(RectTransform& rect) {
        // Other modes keep the size that their anchors give them; a fixed size comes here only to
        // have its limits applied.
        if (Rule(rect).mode == SizeRule::Fit || (Rule(rect).mode == SizeRule::Fixed && Rule(rect).min > 0)) {
            const RectTransform* covered = Rule(rect).coversParent ? rect.Parent() : nullptr;
            const float size = std::max(Measure(rect), covered ? Along(covered->size_, axis_) : 0);
            // Corrects by the difference, because the anchors may contribute to the size. With a
            // size of 100, a delta of -20 and a wish for 130, the delta becomes 10.
            Along(rect.sizeDelta_, axis_) += size - Along(rect.size_, axis_);
            rect.Resolve(rect.AnchoredPosition());
        }
        // Comes after the rectangle's own size is settled, since the children are placed within
        // it.
        Arrange(rect);
    }

    void Arrange(RectTransform& rect) {
        const LayoutSettings* settings = SettingsOf(rect);
        if (settings) PlaceFlow(rect, *settings);
        Descend(rect, settings != nullptr);
    }

private:
    using Flow = std::vector<RectTransform*>;

    /// A stretch of the axis, from the parent's left or top.
    struct Span {
        float start = 0;
        float size = 0;
    };

    const SizeRule& Rule(const RectTransform& rect) const { return rect.rules_.Size(axis_); }
    float Margins(const RectTransform& rect) const { return rect.rules_.margin.Sum(axis_); }
    bool IsMainAxis(LayoutKind kind) const { return kind == (axis_ == Axis::X ? LayoutKind::Row : LayoutKind::Column); }
    float Gaps(const LayoutSettings& settings, std::size_t count) const {
        // Zero children must be caught here, as `count - 1` would wrap round in an unsigned type.
        return count > 0 ? Along(settings.gap, axis_) * static_cast<float>(count - 1) : 0;
    }

    void Descend(RectTransform& rect, bool placed) {
        // Clears the queue mark on the way down, so that Flush skips a descendant which this
        // rebuild has covered.
        rect.queued_ = nullptr;
        ForEachChild(rect, [&](RectTransform& child) {
            // `placed` is handed on, because the children of a transparent node were placed by the
            // container above it.
            if (child.rules_.transparent) return Descend(child, placed);
            placed && !child.rules_.floating ? Arrange(child) : ArrangeFree(child);
        });
    }

    // Gives the wanted size without margins. A size that is not fixed is the larger of what the
    // children and the node's widgets ask for, within the limits: children of 80 and a widget of
    // 120 under a maximum of 100 give 100.
    float Measure(RectTransform& rect) {
        if (Rule(rect).mode == SizeRule::Fixed) return Limit(Along(rect.size_, axis_), Rule(rect));
        // Ancestors measure the same node again on the way down, so the result is kept for as long
        // as the stamp matches.
        if (rect.measuredStamp_ != stamp_) {
            float size = MeasureChildren(rect);
            for (const auto& component : rect.GetNode()->ComponentList()) {
                const auto* widget = dynamic_cast<const Widget*>(&*component);
                if (widget) size = std::max(size, widget->PreferredSize(axis_));
            }
            rect.measured_ = Limit(size, Rule(rect));
            rect.measuredStamp_ = stamp_;
        }
        return rect.measured_;
    }

    float Largest(const Flow& flow) {
        float largest = 0;
        for (RectTransform* child : flow) largest = std::max(largest, Measure(*child) + Margins(*child));
        return largest;
    }

    float MeasureChildren(RectTransform& rect) {
        Flow flow;
        CollectFlow(rect, flow);
        const LayoutSettings* settings = SettingsOf(rect);
        // Without a container the padding is part of the children's margins.
        if (!settings) return Largest(flow);

        const float padding = rect.rules_.padding.Sum(axis_);
        if (settings->kind == LayoutKind::Grid) {
            // With no set number of columns, the wanted width is that of a single row.
            const std::size_t inOneLine = settings->columns > 0 ? settings->columns : flow.size();
            const std::size_t cells = axis_ == Axis::X ? inOneLine : RowCount(rect, *settings, flow);
            return padding + static_cast<float>(cells) * CellSize(*settings, flow) + Gaps(*settings, cells);
        }
        if (!IsMainAxis(settings->kind)) return padding + Largest(flow);
        // A row with a padding of 20 in total, a gap of 10 and children of 50 and 70 without
        // margins comes to 20 + 10 + 120 = 150.
        float total = padding + Gaps(*settings, flow.size());
        for (RectTransform* child : flow) total += Measure(*child) + Margins(*child);
        return total;
    }

    void PlaceFlow(RectTransform& rect, const LayoutSettings& settings) {
        Flow flow;
        CollectFlow(rect, flow);
        // PlaceGrid relies on this: it subtracts one from the number of children.
        if (flow.empty()) return;
        const Insets& padding = rect.rules_.padding;
        const Span inner{padding.Start(axis_), Along(rect.size_, axis_) - padding.Sum(axis_)};
        if (settings.kind == LayoutKind::Grid) return PlaceGrid(rect, settings, flow, inner);
        if (IsMainAxis(settings.kind)) return PlaceLine(settings, flow, inner);

        const bool stack = settings.kind == LayoutKind::Stack;
        // A stack has no main axis, so both passes end up here: `justify` serves across and
        // `align` serves down.
        const Alignment alignment = stack && axis_ == Axis::X ? settings.justify : settings.align;
        for (RectTransform* child : flow)
            PlaceWithin(*child, inner, alignment, stack || alignment == Alignment::Stretch);
    }

    void PlaceWithin(RectTransform& child, Span span, Alignment alignment, bool stretch) {
        const SizeRule& rule = Rule(child);
        const float room = span.size - Margins(child);
        const bool fills = rule.mode == SizeRule::Fill || (rule.mode == SizeRule::Auto && stretch);
        float size = fills ? Limit(room, rule) : Measure(child);
        // Across, a child is squeezed into the room unless its minimum forbids it; 300 in a room
        // of 200 becomes 200. Downwards it keeps its height and may overflow.
        if (axis_ == Axis::X && rule.mode != SizeRule::Fixed) size = Limit(std::min(size, room), rule);
        Place(child, {span.start + Lead(alignment, room - size), size});
    }

    void PlaceLine(const LayoutSettings& settings, const Flow& flow, Span inner) {
        std::vector<float> sizes;
        float spare = inner.size - Gaps(settings, flow.size());
        for (RectTransform* child : flow) {
            // Children that fill start from nothing, so that `spare` is the room they share in
            // Grow.
            sizes.push_back(Rule(*child).mode == SizeRule::Fill ? 0 : Measure(*child));
            spare -= sizes.back() + Margins(*child);
        }
        spare = Grow(flow, sizes, spare);
        // Only rows shrink; a column that is too long overflows.
        if (spare < 0 && axis_ == Axis::X) spare = Shrink(flow, sizes, spare);

        const auto count = static_cast<float>(flow.size());
        float gap = Along(settings.gap, axis_);
        float position = inner.start + Lead(settings.justify, spare);
        // Three children with 60 to spare and a gap of 10 end up 40 apart. A lone child falls
        // through and stays centred by Lead.
        if (spare > 0 && count > 1 && settings.justify == Alignment::Between) {
            gap += spare / (count - 1);
            position = inner.start;
        } else if (spare > 0 && settings.justify == Alignment::Around) {
            // The same 60 among three children widens each gap by 20 and leaves 10 before the
            // first child.
            gap += spare / count;
            position = inner.start + spare / count / 2;
        }
        for (std::size_t i = 0; i < flow.size(); ++i) {
            Place(*flow[i], {position, sizes[i]});
            position += sizes[i] + Margins(*flow[i]) + gap;
        }
    }

    /// Shares the spare room among the children that fill, and gives what is left of it.
    float Grow(const Flow& flow, std::vector<float>& sizes, float spare) const {
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < flow.size(); ++i) {
            if (Rule(*flow[i]).mode == SizeRule::Fill) open.push_back(i);
        }
        while (!open.empty()) {
            float weights = 0;
            for (const std::size_t i : open) weights += flow[i]->rules_.grow;
            // With weights that add up to zero the shares are 0, which avoids the division, and
            // the children get their minimum.
            const auto share = [&](std::size_t i) { return weights > 0 ? spare * flow[i]->rules_.grow / weights : 0; };
            // One that runs into a limit is settled first, since that changes the others' shares.
            auto next = std::ranges::find_if(open, [&](auto i) { return Limit(share(i), Rule(*flow[i])) != share(i); });
            // When no share meets a limit the last child is settled, and the shares of the rest
            // stay as they were. With 300 for two equal weights, one with a maximum of 100, that
            // one is settled at 100 and the other gets 200.
            if (next == open.end()) --next;
            sizes[*next] = Limit(share(*next), Rule(*flow[*next]));
            spare -= sizes[*next];
            open.erase(next);
        }
        return spare;
    }

    /// Narrows the widest children that have no width of their own until the row fits, so that their texts wrap.
    float Shrink(const Flow& flow, std::vector<float>& sizes, float spare) const {
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < flow.size(); ++i) {
            if (Rule(*flow[i]).mode != SizeRule::Auto) continue;
            open.push_back(i);
            // Adding the sizes back turns the shortage into the room that these children may
            // share.
            spare += sizes[i];
        }
        // Going from the narrowest up lets room that a small child does not need pass to the wider
        // ones. Sizes of 40, 100 and 160 in a room of 200 become 40, 80 and 80.
        std::ranges::sort(open, {}, [&](std::size_t i) { return sizes[i]; });
        auto remaining = static_cast<float>(open.size());
        for (const std::size_t i : open) {
            sizes[i] = Limit(std::min(sizes[i], spare / remaining--), Rule(*flow[i]));
            spare -= sizes[i];
        }
        return spare;
    }

    float CellSize(const LayoutSettings& settings, const Flow& flow) {
        return Along(settings.cell, axis_) > 0 ? Along(settings.cell, axis_) : Largest(flow);
    }

    static std::size_t ColumnCount(const RectTransform& rect, const LayoutSettings& settings, const Flow& flow) {
        if (settings.columns > 0) return settings.columns;
        // The column count depends on the cell width even in the Y pass, hence a separate X pass.
        // Its own stamp keeps its measurements apart from this pass's. The floor of 1 prevents a
        // division by zero.
        const float pitch = std::max(Pass(Axis::X).CellSize(settings, flow) + settings.gap.x, 1.0f);
        // One gap is added because n columns have only n - 1 gaps: 320 wide with cells of 100 and
        // gaps of 10 gives 330.5 / 110, so 3 columns.
        const float room = rect.size_.x - rect.rules_.padding.Sum(Axis::X) + settings.gap.x + kSlack;
        return static_cast<std::size_t>(std::max(room / pitch, 1.0f));
    }

    static std::size_t RowCount(const RectTransform& rect, const LayoutSettings& settings, const Flow& flow) {
        const std::size_t columns = ColumnCount(rect, settings, flow);
        // Rounds up, so 7 children in 3 columns take 3 rows.
        return (flow.size() + columns - 1) / columns;
    }

    void PlaceGrid(const RectTransform& rect, const LayoutSettings& settings, const Flow& flow, Span inner) {
        const bool across = axis_ == Axis::X;
        const std::size_t columns = ColumnCount(rect, settings, flow);
        const std::size_t cells = across ? columns : RowCount(rect, settings, flow);
        const float room = inner.size - Gaps(settings, cells);
        // A set number of columns without a cell width divides the whole room among the columns.
        const bool spread = across && settings.columns > 0 && settings.cell.x <= 0;
        const float cell = spread ? room / static_cast<float>(cells) : CellSize(settings, flow);
        const float spare = room - cell * static_cast<float>(cells);
        const float start = inner.start + Lead(across ? settings.justify : settings.align, spare);
        const float pitch = cell + Along(settings.gap, axis_);
        // For 7 children in 3 columns the last row starts at index 6 and misses 2 cells. Centred,
        // it is moved by half of two pitches and so stands under the middle column.
        const std::size_t lastRowStart = (flow.size() - 1) / columns * columns;
        const std::size_t missing = columns - (flow.size() - lastRowStart);
        const float lastRowLead = across ? Lead(settings.lastRow, static_cast<float>(missing) * pitch) : 0;
        for (std::size_t i = 0; i < flow.size(); ++i) {
            const auto step = static_cast<float>(across ? i % columns : i / columns);
            const float lead = i >= lastRowStart ? lastRowLead : 0;
            PlaceWithin(*flow[i], {start + lead + step * pitch, cell}, Alignment::Center, true);
        }
    }

    /// `span` starts before the child's margin.
    void Place(RectTransform& child, Span span) const {
        const float start = span.start + child.rules_.margin.Start(axis_);
        Vec2 position = child.AnchoredPosition();
        if (axis_ == Axis::X) {
            position.x = start + child.pivot_.x * span.size;
        } else {
            // The offset from the top is negated because positions grow upwards: a start of 10, a
            // height of 40 and a pivot of 0.5 give -30.
            position.y = -start - (1 - child.pivot_.y) * span.size;
        }
        // Both anchors meet at the parent's left or top edge, so `sizeDelta_` is the size itself.
        Along(child.anchorMin_, axis_) = Along(child.anchorMax_, axis_) = axis_ == Axis::X ? 0 : 1;
        Along(child.sizeDelta_, axis_) = span.size;
        child.Resolve(position);
    }

    Axis axis_;
    unsigned stamp_;
};

void Layout::Flush() {
    if (rebuilding) return;
    // Enqueue adds nothing during a rebuild, so the list does not grow under this loop.
    for (const Ref<RectTransform>& rect : waiting) {
        // The layout of an ancestor may have covered it already.
        if (rect && rect->queued_ == &*rect) Rebuild(*rect);
    }
    waiting.clear();
}

bool Layout::IsRebuilding() { return rebuilding; }

unsigned Layout::RebuildCount() { return rebuildCount; }

void Layout::Enqueue(RectTransform& changed) {
    if (rebuilding || !changed.GetNode()->ActiveInHierarchy()) return;
    RectTransform& root = RootOf(changed);
    // The mark is the node's own address, so another node's address in this field does not count
    // as queued.
    if (root.queued_ == &root) return;
    [[maybe_unused]] static const bool hooked = (Engine::On(FramePhase::Layout).Add(&Layout::Flush), true);
    root.queued_ = &root;
    waiting.emplace_back(&root);
}

void Layout::EnqueueForChild(RectTransform& parent) {
    // A parent that neither places nor fits, and has no such ancestor within reach of the change,
    // needs no rebuild for a child.
    if (SettingsOf(parent) || FitsContent(parent.rules_) || &RootOf(parent) != &parent) Enqueue(parent);
}

// Climbs for as long as a change can alter the room a node takes, and remembers the last ancestor
// that places children or fits them. For a text in an automatic row inside a fixed panel with a
// group, that is the panel, where the climb ends.
RectTransform& Layout::RootOf(RectTransform& changed) {
    RectTransform* root = &changed;
    for (RectTransform* rect = root; PassesContentUp(rect->rules_);) {
        rect = rect->Parent();
        if (!rect) break;
        if (SettingsOf(*rect) || FitsContent(rect->rules_)) root = rect;
    }
    return *root;
}

void Layout::Rebuild(RectTransform& root) {
    if (rebuilding) return;
    rebuilding = true;
    // Resets the flag even if a widget throws while it is measured; otherwise no later layout
    // would run.
    const ScopeExit finish([] { rebuilding = false; });
    ++rebuildCount;
    root.queued_ = nullptr;
    // X comes first: the number of grid rows, for one, is worked out from the final width.
    Pass(Axis::X).ArrangeFree(root);
    Pass(Axis::Y).ArrangeFree(root);
}

void LayoutGroup::SetSettings(const LayoutSettings& settings) {
    settings_ = settings;
    GetRectTransform().MarkLayoutDirty();
}

void AspectFitter::LateUpdate() {
    RectTransform& rect = GetRectTransform();
    // A ratio of zero or less would give a division by zero or a negative size.
    if (mode == AspectMode::None || ratio <= 0) return;
    if (mode == AspectMode::WidthControlsHeight) return rect.SetHeight(rect.Width() / ratio);
    if (mode == AspectMode::HeightControlsWidth) return rect.SetWidth(rect.Height() * ratio);
    if (const RectTransform* parent = rect.Parent()) {
        // The two candidates are the parent's width and the width at which the height matches the
        // parent's. For a parent of 400 by 200 and a ratio of 1 they are 400 and 200, so fitting
        // inside gives 200 by 200 and the other mode 400 by 400.
        const auto [inside, around] = std::minmax({parent->Width(), parent->Height() * ratio});
        const float width = mode == AspectMode::FitInParent ? inside : around;
        rect.SetSize({width, width / ratio});
    }
}

}  // namespace wk
