#pragma once

#include <optional>

#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_desc_data.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// Describes a tapped item, skill or monster trait, at the height where it was tapped. Argument: a `PropDescData`.
class PropDescTipView : public UIWindowBase {
public:
    /// A select box opens from its button or its cell.
    void UpdateOpenBtnStatus();
    /// From the open button, or from the cell when the button is shown; the cell is not read.
    void OnOpenBtn(PropItem& cell);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void ShowItem();
    void ShowTrait(const TraitDesc& trait);
    void Place(const Ref<Node>& section);

    /// On the item section's `propItemView`.
    Child<PropItem> propItemScr{this, "root/itemTip/rectTop/PropItem"};
    std::optional<PropDescData> _data;
};

}  // namespace wk
