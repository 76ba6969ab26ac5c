#include "ui/widgets/prop_strip.h"

#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"

namespace wk {

void PropStrip::Show(const std::vector<PropData>& props, Decorator decorate) {
    cells_.Show(props, [this, decorate = std::move(decorate)](PropItem& cell, const PropData& prop) {
        cell.SetEffectActive(isEffectOpen);
        cell.SetItemData(prop);
        if (decorate) decorate(cell, prop);
    });
    CentreShortRow(cells_.Count());
}

void PropStrip::CentreShortRow(int count) {
    const ScrollRect* scroll = GetNode()->TryGet<ScrollRect>();
    LayoutGroup* grid = (scroll ? scroll->content->GetNode() : GetNode())->TryGet<LayoutGroup>();
    if (!grid) return;
    LayoutSettings settings = grid->Settings();
    if (settings.kind != LayoutKind::Grid || settings.justify != Alignment::Center || settings.columns == 0) return;
    fullColumns_ = std::max(fullColumns_, settings.columns);
    settings.columns = Clamp(count, 1, fullColumns_);
    grid->SetSettings(settings);
}

}  // namespace wk
