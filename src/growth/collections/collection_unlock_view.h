#pragma once

#include <string>
#include <vector>

#include "growth/collections/collection_cells.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {

/// One collectible of the player's collection: unlock it, level it up, raise its star. Arguments: its id, the host.
class CollectionUnlockView : public CollectBrowseView {
public:
    enum class EMenuTag { Unlock, LvUp, LvUpQuality };

    /// One bonus line: its value now and, with an arrow, its value after the step.
    class AttrItem : public UIResBase {
    public:
        /// An empty or unchanged `next` shows the value now alone.
        void SetTexts(const std::string& now, const std::string& next);
    };

    void AutoSelectTag();
    void RefreshMenuTagBtnsSelectStatus();
    void RefreshMenuTagRed();
    void RefreshAllUI() override;
    void RefreshNowUI();
    void RefreshCostsUI();
    void OnBtnMaskClick() { CloseSelf(); }
    void OnBtnUnlockClick();
    void OnBtnLvUpClick();
    void OnBtnLvUpQualityClick();
    void OnBtnUnlockGrayClick();
    void OnBtnLvUpGrayClick();
    void OnBtnLvUpQualityGrayClick();
    void OnBtnGroupClick();
    /// The unlock tab follows the collectible's state alone: a press on it changes nothing.
    static void OnBtnTagUnlockClick() {}
    void OnBtnTagLvUpClick();
    void OnBtnTagLvUpQualityClick();
    void OnToggleAutoMergeChange(bool on);
    void OnCollectItemDataChange(int id);
    void OnGetCollectMainInfo();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshButtons();
    void RefreshAttrs();
    Costs TabCosts() const;
    std::string LevelUpRefusal() const;
    void GoToTag(EMenuTag tag);

    EMenuTag menuTag = EMenuTag::Unlock;

    Child<CollectionItem> collectionItem{this, "Win/rectCollectItemHor/CollectionItem"};
    Child<CollectionItem> collectionItemNext{this, "Win/rectCollectItemHor/CollectionItemNext"};
    // The window lights its own markers; they are not on the red-dot tree.
    Child<> unlockRedDotItem{this, "Win/btnUnlock/RedDotItem"};
    Child<> lvUpRedDotItem{this, "Win/btnLvUp/RedDotItem"};
    Child<> lvUpQualityRedDotItem{this, "Win/btnLvUpQuality/RedDotItem"};
    Child<> btnTagUnlockRedDotItem{this, "Win/rectBottomTags/btnTagUnlock/RedDotItem"};
    Child<> btnTagLvUpRedDotItem{this, "Win/rectBottomTags/btnTagLvUp/RedDotItem"};
    Child<> btnTagLvUpQualityRedDotItem{this, "Win/rectBottomTags/btnTagLvUpQuality/RedDotItem"};
    Child<AttrItem> baseAttrItem{this, "Win/rectAttrsItem/rectBasicAttrs/item"};
    Child<AttrItem> extraAttrItem{this, "Win/rectAttrsItem/recAddAttrs/item"};
    Child<CostItemWithProp> costItems[3] = {{this, "Win/rectAttrsItem/bottom/hor/costItem1"},
                                            {this, "Win/rectAttrsItem/bottom/hor/costItem2"},
                                            {this, "Win/rectAttrsItem/bottom/hor/costItem3"}};
    Child<PropItemBar> propItemBars_[4] = {{this, "Win/rectCoinsHor/itemBar1"},
                                           {this, "Win/rectCoinsHor/itemBar2"},
                                           {this, "Win/rectCoinsHor/itemBar3"},
                                           {this, "Win/rectCoinsHor/itemBar4"}};
};

}  // namespace wk
