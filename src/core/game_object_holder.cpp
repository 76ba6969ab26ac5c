/*
 * Registers `GameObjectHolder` as a template component and reads its nodes and two settings from
 * the template's attributes.
 */
#include "core/game_object_holder.h"

#include "engine/template/registry.h"

namespace wk {

WK_TEMPLATE_COMPONENT(GameObjectHolder, [](GameObjectHolder& holder, const Attributes& in) {
    in.Read("keys", holder._keys);
    in.Read("objects", holder._objects);
    in.Read("ViewPath", holder.ViewPath);
    in.Read("ExtendClass", holder.ExtendClass);
});

}  // namespace wk
