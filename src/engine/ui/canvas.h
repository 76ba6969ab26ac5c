#pragma once

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace wk {

class DrawList;

/// What the groups and controls above a graphic do to its colours.
struct Tint {
    Color color{1, 1, 1, 1};
    bool grey = false;
};

/// Something a canvas draws in its node's rectangle.
class Graphic : public Widget {
public:
    /// Draws in the node's space.
    virtual void Draw(DrawList& list, const Tint& tint) = 0;
    /// Whether a pointer inside the rectangle hits it.
    virtual bool Raycast(Vec2 /*screenPoint*/) const { return true; }

    Color color{1, 1, 1, 1};
    bool grey = false;
    /// Whether it catches the pointer, which then reaches nothing beneath.
    bool raycastTarget = true;
    /// Negative values enlarge the area that catches the pointer.
    Insets raycastPadding;
};

/// Draws the graphics below it in tree order. An outermost canvas covers the screen. Canvases that sort themselves are
/// drawn by sorting layer, then by order, then in tree order, and the pointer meets them in the reverse.
class Canvas final : public Widget {
public:
    /// For a nested canvas: whether it has a place of its own in the order, outside its ancestors' clipping.
    bool overrideSorting = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// The nodes that catch the pointer at a point of the screen, bottom first.
std::vector<Ref<Node>> CanvasNodesAt(Vec2 screenPoint);

/// Fades its node's whole subtree, or takes it out of the pointer's reach.
class CanvasGroup final : public Widget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Cuts the drawing and the pointer area of its node's children to its rectangle.
class RectMask final : public Widget {};

}  // namespace wk
