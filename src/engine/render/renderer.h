#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wk {

class DrawList;

/// Where a sorting layer is painted, lowest first: "Bottom", "Default", then the window layers up to "Top".
/// Throws for a name that is none of them.
int SortingLayerRank(std::string_view name);

/// Base of everything that a camera draws. Painting goes by sorting layer, then order, then from far to near, then
/// as the nodes stand in the tree. Under a canvas, the canvas draws it instead, in the canvas's units.
class Renderer : public Component {
public:
    /// Marks the kind for `Component::Draws`.
    static constexpr bool kDraws = true;

    /// The list's transform is already the node's.
    virtual void Draw(DrawList& list) = 0;
    /// True while it has nothing to draw, which spares it the sorting.
    virtual bool IsBlank() const { return false; }
    /// Solid things are drawn before all others and hide each other by depth.
    virtual bool IsSolid() const { return false; }
    /// True if it draws its node's descendants too, so that cameras leave them alone.
    virtual bool DrawsChildren() const { return false; }
    /// Draws at once, in world space, a batch that it leads (see `batched`); the members are all of its kind. False
    /// leaves each member to its own `Draw`.
    virtual bool DrawBatch(DrawList& list, std::span<Renderer* const> members) { return false; }

    std::string_view SortingLayer() const;
    int SortingRank() const { return sortingRank_; }
    void SetSortingLayer(std::string_view name);

    int sortingOrder = 0;
    /// Faces the camera, however the node is turned.
    bool billboard = false;
    /// Joins the other batched renderers of its kind, sorting layer, order and render layer that a camera sees, and is
    /// drawn with them at the place in the painting order of the first of them: a crowd of small things that look
    /// alike costs the cameras one renderer. Billboards are never batched.
    bool batched = false;

private:
    int sortingRank_ = SortingLayerRank("Default");
};

}  // namespace wk
