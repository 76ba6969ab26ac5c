#pragma once

#include <vector>

#include "core/item/prop_helper.h"
#include "ui/framework/cell_list.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// Rewards as item cells: `<PropStrip>`, `<PropGrid>`, or any container or list whose first child is a `<PropItem>`.
class PropStrip : public UIResBase {
public:
    /// Runs for each cell after it has been filled.
    using Decorator = std::function<void(PropItem& cell, const PropData& prop)>;

    void Show(const std::vector<PropData>& props, Decorator decorate = {});
    /// Any list of `md::Reward`.
    template <class Rewards>
    void ShowRewards(const Rewards& rewards, Decorator decorate = {}) {
        Show(PropHelper::getPropDataByRewardList(rewards), std::move(decorate));
    }
    /// A table's [[item, count, lifetime?], ...] column.
    void ShowEntries(std::span<const PropHelper::Entry> entries, Decorator decorate = {}) {
        Show(PropHelper::GetPropDatasWithCfgs(entries), std::move(decorate));
    }
    std::vector<Ref<PropItem>> Cells() const { return cells_.Cells(); }
    /// Shrinks the cells of a row that is too long for its strip, so that a few items are seen whole rather than
    /// cut by the edge; a row that would need cells under `kLeastFit` of their size scrolls instead.
    void FitCellsToWidth();

    /// Whether the items that glow may do so.
    bool isEffectOpen = true;

private:
    /// A centred grid with less than one row gets fewer columns, so that its cells stand in the middle.
    void CentreShortRow(int count);

    static constexpr float kLeastFit = 0.75f;

    CellList<PropItem> cells_{this, ""};
    int fullColumns_ = 0;
    /// The size that the template gives a cell, kept before any is shrunk.
    float cellSize_ = 0;
};

namespace Utils {
/// Fills a row of item cells from records: cells are copied from the row's template as needed, and those left over
/// are hidden. The strip holds the cells, their template and their parent, so only it is passed, and it fills each
/// cell from the whole record, its lifetime too, as every item row of the game does.
inline void RefreshNeedPropItemList(const std::vector<PropData>& props, PropStrip& cells) { cells.Show(props); }
}  // namespace Utils

}  // namespace wk
