#pragma once

#include <vector>

#include "activities/lottery/lucky_turntable_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

class PropItem;

/// Where the player picks which of a turntable's big rewards its grand-prize slot holds.
class LuckyTurntableSelectView : public UIWindowBase {
public:
    /// One choosable big reward, marked while chosen.
    class RewardSelectItem : public ListItem {
    public:
        /// Its SetData(itemId, itemNum), both read from the row the list hands it; a row of no item shows nothing.
        void SetItemData(const TurntableRow* row);
        void SetClickCallBack(Delegate<PropItem&> handler) { mClickHandler = std::move(handler); }
        int ItemId() const { return itemId; }
        /// The selected mark, rectSelectImg.
        void SetSelected(bool selected) const { SetActive("selectImg", selected); }

    private:
        Delegate<PropItem&> mClickHandler;
        int itemId = 0;
    };

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    void UpdateUnlockText();
    void InitSelect();
    void OnClickItem(PropItem& item);
    void UpdateView();
    /// Whether the row at `index` carries the selected mark.
    bool IsMarked(int index) const;
    void ShowChoiceMarks() const;
    void OnSureBtn();

private:
    LuckyTurntableDataPtr viewData;
    std::vector<const TurntableRow*> rewardsList;
    const TurntableRow* rewardItem = nullptr;
    int itemId = 0;
    int itemNum = 1;
    /// The row the slot's reward was found at, marked alone until the first tap; -1 after it.
    int initialMark = -1;
    /// Copies of the row template RewardSelectItem under the list's content (itemContent).
    CellList<RewardSelectItem> items{this, "Win/Bottom/Scroll"};
};

}  // namespace wk
