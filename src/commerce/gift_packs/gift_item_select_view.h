#pragma once

#include <string_view>
#include <vector>

#include "proto/commerce/ctl_shop.pb.h"
#include "proto/common/db_reward.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// Picks one reward out of a list. Arguments: the choices (`std::vector<md::Reward>`) and the action that takes the
/// chosen item and count (`GiftItemSelectView::Chosen`). The first choice is current when the window opens.
class GiftItemSelectView : public UIWindowBase {
public:
    using Chosen = Delegate<int, int>;

    /// The choices of one slot of a choose-your-own good; none for a slot it does not have.
    static std::vector<md::Reward> ChoicesOf(const md::ShopGoods& goods, int slot);
    /// Whether a choose-your-own good may be bought with `picked` of its `needed` slots chosen; if not, the toast says
    /// why (`missingText` for a slot left open).
    static bool ReadyToBuy(const md::ShopGoods& goods, int picked, int needed, std::string_view missingText);

    /// A choice: its item cell and the mark of the current choice.
    class RewardSelectItem : public ListItem {
    public:
        void SetData(const md::Reward& reward, Delegate<int, int> onClick);
        void SetPicked(int currentItemId) { SetActive("selectImg", itemId == currentItemId); }

    private:
        int itemId = 0;
    };

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnClickItem(int itemId, int count);
    void ShowCurrent();
    void OnSure();

    Child<PropItem> topItem{this, "Win/Top/PropItem"};
    CellList<RewardSelectItem> rows{this, "Win/Bottom/Scroll", "RewardSelectItem"};
    std::vector<md::Reward> rewardsList;
    Chosen callBack;
    int currentItemId = 0;
    int currentCount = 1;
};

}  // namespace wk
