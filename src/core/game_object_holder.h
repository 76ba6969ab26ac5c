#pragma once

#include <string>

#include "core/object_holder.h"
#include "engine/base/enum.h"

namespace wk {

/// What kind of view a holder's template is.
WK_ENUM(ViewType, None = 0, View = 1, Panel = 2, ChildrenView = 3, ListItemView = 4)

/// The named nodes of a view template, with the template's own settings. Templates give `keys`, `objects`,
/// `ViewPath` and `ExtendClass`; nothing in the game reads the two settings.
class GameObjectHolder : public ObjectHolder<Node> {
public:
    std::string ViewPath;
    ViewType ExtendClass = ViewType::View;
};

}  // namespace wk
