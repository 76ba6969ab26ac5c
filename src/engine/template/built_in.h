#pragma once

#include "engine/template/attributes.h"
#include "engine/ui/rect_transform.h"

namespace wk {

/// Registers the interface's components, and the engine's others.
void RegisterBuiltInComponents();
/// Reads the attributes of each built-in class that the component is or derives from.
void ReadBuiltInAttributes(Component& component, const Attributes& in);

/// Reads size, anchors, margins and the like. `group` is for a node that only groups its children.
void ReadRect(RectTransform& rect, const Attributes& in, bool group);
/// Reads "all", "vertical horizontal" or "top right bottom left".
Insets ReadInsets(const Attributes& in, std::string_view name);
/// Fails a font size, in design units, that is set and below the theme's `tiny`.
void CheckLegible(const Attributes& in, std::string_view name, float size);

}  // namespace wk
