#include "ui/widgets/prop_strip.h"

namespace wk {

void PropStrip::Show(const std::vector<PropData>& props, Decorator decorate) {
    cells_.Show(props, [this, decorate = std::move(decorate)](PropItem& cell, const PropData& prop) {
        cell.isEffectOpen = isEffectOpen;
        cell.SetItemData(prop);
        if (decorate) decorate(cell, prop);
    });
}

}  // namespace wk
