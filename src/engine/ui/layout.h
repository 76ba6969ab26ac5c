#pragma once

#include <vector>

#include "engine/base/enum.h"
#include "engine/ui/rect_transform.h"

namespace wk {

WK_ENUM(LayoutKind, Row, Column, Grid, Stack);
/// `Start` is the left or the top. `Between` and `Around` spread the room over the gaps.
WK_ENUM(Alignment, Start, Center, End, Stretch, Between, Around);

/// How a container arranges its children.
struct LayoutSettings {
    LayoutKind kind = LayoutKind::Column;
    Vec2 gap;
    /// Along a row or column; sideways in a grid or stack.
    Alignment justify = Alignment::Start;
    /// Across a row or column; up and down in a grid or stack.
    Alignment align = Alignment::Stretch;
    /// Of a grid: zero for as many as fit, and for the size of the largest child.
    int columns = 0;
    Vec2 cell;
    /// Of a grid: where a last row with fewer cells than the others stands.
    Alignment lastRow = Alignment::Start;
};

/// Places a node's active children in sibling order, as a row, column, grid or stack.
class LayoutGroup final : public Widget {
public:
    const LayoutSettings& Settings() const { return settings_; }
    void SetSettings(const LayoutSettings& settings);

    void OnEnable() override { GetRectTransform().MarkLayoutDirty(); }

private:
    LayoutSettings settings_;
};

WK_ENUM(AspectMode, None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent);

/// Keeps its node's width and height in a ratio.
class AspectFitter final : public Widget {
public:
    AspectMode mode = AspectMode::None;
    /// Width over height.
    float ratio = 1;

    void LateUpdate() override;
};

/// Automatic layout: widths first, then heights, and only of the subtrees that changed.
class Layout {
public:
    /// Lays out all that is waiting. The frame does this before it draws.
    static void Flush();
    static bool IsRebuilding();
    /// How many subtrees have been laid out so far.
    static unsigned RebuildCount();

private:
    friend class RectTransform;
    class Pass;

    static void Enqueue(RectTransform& changed);
    /// The same for a change among its children, if its layout depends on them.
    static void EnqueueForChild(RectTransform& parent);
    static void Rebuild(RectTransform& root);
    /// The highest node whose layout a change inside `changed` can reach.
    static RectTransform& RootOf(RectTransform& changed);
};

}  // namespace wk
