#include "activities/summer/summer_select_view.h"

#include "activities/lottery/lucky_turntable_manager.h"
#include "config/tables/turntable_reward_content.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "growth/equipment/lobby_chip_manager.h"

namespace wk {

void SummerSelectBigRewardItem::Init() { BindClick(GetNode(), &SummerSelectBigRewardItem::OnClickRewardItem); }

void SummerSelectBigRewardItem::SetItemData(const TurntableRow* row) {
    cfg = row;
    if (cfg) RefreshReward();
}

void SummerSelectBigRewardItem::RefreshReward() {
    const auto prop = PropHelper::getPropDataByID(cfg->RewardID);
    if (!prop) return;
    SetSprite("rewardIcon", prop->propIcon);
    SetText("rewardName", Format(LobbyChipManager::GetQualityColorFormatStr(cfg->Quality), prop->propName));
}

void SummerSelectBigRewardItem::RefreshIsSelectBg(int selectedId) {
    if (!cfg) return;
    const bool selected = cfg->ID == selectedId;
    SetActive("selectBg", selected);
    SetActive("EffectNode", selected);
    SetActive("Bg", !selected);
}

void SummerSelectBigRewardItem::OnClickRewardItem() {
    // An entry beyond the selectable rows keeps its template look and offers nothing.
    if (cfg && clickAction) clickAction(*cfg);
}

void SummerTurnTableSelectView::OnInit(const Args& args) {
    // Opened without its wheel the window marks nothing, and confirming only closes it.
    if (const auto* data = args.empty() ? nullptr : args.Find<LuckyTurntableDataPtr>(0)) viewData = *data;
}

void SummerTurnTableSelectView::OnLoadComplete() {
    BindClick("Win/sureBtn", &SummerTurnTableSelectView::OnClickSureBtn);
    // A tap beside the dialog puts it away with no choice sent, as the confirm button is the only way to send one.
    BindClick("btnMask", &SummerTurnTableSelectView::CloseSelf);
    for (const Ref<Node>& child : Get("Win/rewardContent")->Children()) {
        const auto entry = GetWidget<SummerSelectBigRewardItem>(child);
        entry->Init();
        entry->SetClickCallBack({this, &SummerTurnTableSelectView::OnClickSelectItem});
        selectRewardItemViewList.push_back(entry);
    }
}

void SummerTurnTableSelectView::OnShow() {
    if (viewData) {
        curSelectId = viewData->SelectBigPriceRewardId();
        const auto rows = LuckyTurntableManager::getReplaceRewardByTurntableID(viewData->getCurTurntableID(), 0);
        if (curSelectId < 1 && !rows.empty()) curSelectId = rows.front()->ID;
    }
    RefreshView();
}

void SummerTurnTableSelectView::OnDestroy() {
    // The entries are this window's widgets and end with it; only the references are let go here.
    selectRewardItemViewList.clear();
    viewData = nullptr;
}

void SummerTurnTableSelectView::RefreshView() {
    if (IsDestroy() || !viewData) return;
    rewardsList = LuckyTurntableManager::getReplaceRewardByTurntableID(viewData->getCurTurntableID(), 0);
    for (size_t i = 0; i < rewardsList.size() && i < selectRewardItemViewList.size(); ++i) {
        selectRewardItemViewList[i]->SetItemData(rewardsList[i]);
        selectRewardItemViewList[i]->RefreshIsSelectBg(curSelectId);
    }
}

void SummerTurnTableSelectView::OnClickSelectItem(const TurntableRow& row) {
    curSelectId = row.ID;
    RefreshView();
}

/// The window does not wait for the server: the wheel redraws when the choice is taken.
void SummerTurnTableSelectView::OnClickSureBtn() {
    if (viewData && curSelectId >= 1) viewData->SendToLuckySelectBigReward(viewData->getCurTurntableID(), curSelectId);
    CloseSelf();
}

}  // namespace wk
