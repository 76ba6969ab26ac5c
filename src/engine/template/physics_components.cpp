// The overlap shapes as template tags.

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_2d.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

// Works on the base of both 2D shapes, so a field added here becomes an attribute of the collider
// and the trigger alike.
void ReadBox(BoxShape2D& box, const Attributes& in) {
    in.Read("size", box.size);
    in.Read("offset", box.offset);
}

WK_TEMPLATE_COMPONENT(BoxCollider2D, ReadBox);
WK_TEMPLATE_COMPONENT(BoxTrigger2D, ReadBox);
WK_TEMPLATE_COMPONENT(BoxCollider, [](BoxCollider& box, const Attributes& in) {
    in.Read("center", box.center);
    in.Read("size", box.size);
});

}  // namespace
}  // namespace wk
