#include "activities/lottery/lucky_turntable_select_view.h"

#include <algorithm>

#include "activities/lottery/lucky_turntable_manager.h"
#include "config/tables/item_config.h"
#include "config/tables/turntable_reward_content.h"
#include "core/text/text_utils.h"
#include "ui/widgets/prop_item.h"

namespace wk {

// The row's item widget is a node of the row and goes with it, so the row has no OnDestroy of its own.
void LuckyTurntableSelectView::RewardSelectItem::SetItemData(const TurntableRow* row) {
    if (!row || row->RewardID <= 0) return;
    itemId = row->RewardID;
    const Ref<PropItem> item = GetWidget<PropItem>("PropItem");  // its propItem, on its rectpPropItem
    item->isEffectOpen = false;
    item->SetData(row->RewardID, row->ItemCount);
    item->SetClickData(false, mClickHandler);
}

void LuckyTurntableSelectView::OnInit(const Args& args) {
    viewData = args.GetOr<LuckyTurntableDataPtr>(0);
    // Opened without a turntable, the window lists nothing to choose.
    if (!viewData) return;
    // The golden eggs choose for the floor they are on; the others among every wheel's big rewards.
    const bool byWheel = viewData->getCurFunctionID() == EFuncType::SmashingGoldenEggs;
    rewardsList = LuckyTurntableManager::getReplaceRewardByTurntableID(
        viewData->getCurTurntableID(), byWheel ? viewData->GetSequenceCurrentRound() : 0);
}

// The large item and the rows are the window's widgets and go with it, which is all its OnDestroy would do.
void LuckyTurntableSelectView::OnLoadComplete() {
    BindClick("btnMask", &LuckyTurntableSelectView::CloseSelf);
    BindClick("Win/Bottom/btnClose", &LuckyTurntableSelectView::CloseSelf);
    BindClick("Win/Bottom/btnSure", &LuckyTurntableSelectView::OnSureBtn);
    // A preview button would do nothing (OnPreviewBtn), so the template has none.
    GetWidget<PropItem>("Win/Top/PropItem");  // its propItem, blank until a reward is chosen
    SetActive("Win/Bottom/btnSure", false);
    SetActive("Win/Bottom/unlockText", false);
    UpdateUnlockText();
}

void LuckyTurntableSelectView::UpdateUnlockText() {
    // Without a turntable neither the button nor the lock line shows.
    if (!viewData) return;
    const bool always = viewData->getCurFunctionID() == EFuncType::SmashingGoldenEggs;
    SetActive("Win/Bottom/btnSure", always || viewData->GetSeleteItem());
    SetActive("Win/Bottom/unlockText", !always && !viewData->GetSeleteItem());
}

void LuckyTurntableSelectView::OnShow() {
    if (rewardsList.empty()) return;
    items.Show(rewardsList, [this](RewardSelectItem& cell, const TurntableRow* row) {
        cell.SetClickCallBack({this, &LuckyTurntableSelectView::OnClickItem});
        cell.SetItemData(row);
        cell.SetSelected(IsMarked(cell.Index()));
    });
    InitSelect();
    if (rewardItem) {
        itemId = rewardItem->RewardID;
        itemNum = rewardItem->ItemCount;
        UpdateView();
    }
}

/// The reward the slot holds now is chosen to begin with; the default one stands first in the list.
void LuckyTurntableSelectView::InitSelect() {
    // No turntable means no slot to choose for: the window closes as for a slot without a choosable big reward.
    const auto* current = viewData ? viewData->GetDataListSeleteItem() : nullptr;
    if (!current) return CloseSelf();
    const auto found = current->GetIsDefaultGrandPrize()
                           ? rewardsList.begin()
                           : std::ranges::find(rewardsList, current->getID(), &TurntableRow::ID);
    if (found == rewardsList.end()) return;
    rewardItem = *found;
    initialMark = static_cast<int>(found - rewardsList.begin());
    ShowChoiceMarks();
}

void LuckyTurntableSelectView::OnClickItem(PropItem& item) {
    itemId = item.ItemId();
    itemNum = item.ItemNum();
    // Of two rows with the same reward, the later is the one chosen.
    for (const auto* row : rewardsList) {
        if (row->RewardID == itemId) rewardItem = row;
    }
    initialMark = -1;
    ShowChoiceMarks();
    UpdateView();
}

// The first mark is the slot's own row only, even where a later row gives the same reward; a tap marks them all.
bool LuckyTurntableSelectView::IsMarked(int index) const {
    if (initialMark >= 0) return index == initialMark;
    return rewardItem && index >= 0 && index < std::ssize(rewardsList) && rewardsList[index]->RewardID == itemId;
}

void LuckyTurntableSelectView::ShowChoiceMarks() const {
    for (const auto& cell : items.Cells()) cell->SetSelected(IsMarked(cell->Index()));
}

void LuckyTurntableSelectView::UpdateView() {
    if (itemId == 0) return;
    const Ref<PropItem> item = GetWidget<PropItem>("Win/Top/PropItem");  // its propItem
    item->isEffectOpen = false;
    item->SetData(itemId, itemNum);
    item->SetClickData(false);
    // A reward item the item table lacks has no name or description to show.
    const auto* config = Configs::ItemConfig().Find(itemId);
    SetText("Win/Top/nameTxt", config ? config->Name : "");
    if (const std::string tips = config ? MyUtils::ChangeStrCode(config->Description) : ""; !tips.empty()) {
        SetText("Win/Top/itemTextTips", tips);
    }
}

void LuckyTurntableSelectView::OnSureBtn() {
    const LuckyTurntableDataPtr data = viewData;
    const TurntableRow* chosen = rewardItem;
    CloseSelf();
    if (data && chosen) data->SendToLuckySelectBigReward(data->getCurTurntableID(), chosen->ID);
}

}  // namespace wk
