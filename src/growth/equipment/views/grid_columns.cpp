#include "growth/equipment/views/grid_columns.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/recycling_list.h"

namespace wk {

GridColumns::Measure GridColumns::MeasureRow(float width, float leftInset, float cell, float gap) {
    const float pitch = cell + gap;
    // At least one column: a grid narrower than a cell still shows its items one a row, and a template without width
    // gives no pitch to divide by.
    if (pitch <= 0) return {};
    const int columns = std::max(static_cast<int>(std::floor((width - leftInset) / pitch)), 1);
    const float spare = (width - leftInset - (static_cast<float>(columns) * pitch - gap)) * 0.5f;
    return {columns, std::max(spare, 0.0f)};
}

void GridColumns::Fit() {
    if (!grid_) {
        grid_ = owner_.Get<RecyclingGrid>(path_);
        inset_ = grid_->padding;
    }
    if (grid_->cellTemplates.empty() || !grid_->viewport) return;
    const Measure measure = MeasureRow(grid_->viewport->Size().x, inset_.left,
                                       RectTransform::Of(*grid_->cellTemplates.front()).Size().x, grid_->gap.x);
    grid_->columns = measure.columns;
    // The cells keep the template's gap: the block moves by the spare width and the right edge takes the rest.
    grid_->padding.left = inset_.left + measure.shift;
    grid_->padding.right = measure.shift;
}

}  // namespace wk
