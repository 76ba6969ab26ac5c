/*
 * Fills the cells from the records, then narrows a centred grid to the number shown.
 * `FitCellsToWidth` is a step of its own for scrolling rows and measures the cells that `Show` has
 * made, so it has to follow it.
 */
#include "ui/widgets/prop_strip.h"

#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"

namespace wk {

void PropStrip::Show(const std::vector<PropData>& props, Decorator decorate) {
    cells_.Show(props, [this, decorate = std::move(decorate)](PropItem& cell, const PropData& prop) {
        // Set before the fill, since it counts only for glows that follow.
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
    // The settings may hold an earlier narrowing, so the widest count seen is kept: 5 columns cut
    // to 3 for three items return to 5 for seven.
    fullColumns_ = std::max(fullColumns_, settings.columns);
    settings.columns = Clamp(count, 1, fullColumns_);
    grid->SetSettings(settings);
}

void PropStrip::FitCellsToWidth() {
    const auto cells = cells_.Cells();
    const ScrollRect* scroll = GetNode()->TryGet<ScrollRect>();
    if (cells.empty() || !scroll) return;
    const LayoutGroup* row = scroll->content->GetNode()->TryGet<LayoutGroup>();
    if (!row || row->Settings().kind != LayoutKind::Row) return;
    if (cellSize_ <= 0) cellSize_ = RectTransform::Of(*cells.front()->GetNode()).Width();
    // Back to full size first, so a row shrunk earlier recovers when it now fits or must scroll.
    for (const auto& cell : cells) RectTransform::Of(*cell->GetNode()).SetSize(Vec2(cellSize_));
    RectTransform::Of(*GetNode()).RebuildLayout();
    const float count = static_cast<float>(cells_.Count());
    const float room =
        scroll->viewport->Width() - scroll->content->Rules().padding.Sum(Axis::X) - row->Settings().gap.x * (count - 1);
    const float fit = room / count;
    // With full cells of 100, a fit of 92 shrinks them, while 70 leaves them at 100.
    if (fit >= cellSize_ || fit < cellSize_ * kLeastFit) return;
    for (const auto& cell : cells) RectTransform::Of(*cell->GetNode()).SetSize(Vec2(fit));
}

}  // namespace wk
