#include "activities/lottery/lucky_turntable_items.h"

#include "ui/view_helper.h"
#include "ui/widgets/prop_item.h"

namespace wk {

// Both widgets' item widgets are nodes of their holders and go with them, so neither has an OnDestroy of its own.

void LuckyTurntableItemView::updateView(const LuckyTurntableData* viewData) {
    // A slot made empty is drawn once its owner gives it data (`UpdateData`); until then it keeps the template's look.
    if (!itemData) return;
    SetActive("Rotation/light", itemData->getIsSelected());
    SetActive("Rotation/alreadyGet", itemData->GetIsGrandPrize());
    SetText("propName", itemData->getTitleStr());
    ShowItem(viewData);
}

void LuckyTurntableItemView::UpdateViewInSummer(const LuckyTurntableData* viewData,
                                                const std::map<int, const char*>& backgrounds) {
    if (!viewData || !itemData) return;
    // The summer slot does not turn, so it has no "Rotation": its light and its quality background (what the main
    // look's `alreadyGet` holds) stand at its root, as "light" and "bg".
    SetActive("light", itemData->getIsSelected());
    if (const auto background = backgrounds.find(itemData->GetQuality()); background != backgrounds.end())
        SetSprite("bg", background->second);
    ShowItem(viewData);
}

void LuckyTurntableItemView::ShowItem(const LuckyTurntableData* viewData) {
    if (!propItemView) {
        propItemView = GetWidget<PropItem>("propItem");
        // The frame (`imgFrame`) goes at once, so that a slot whose item is unknown shows none either.
        propItemView->SetImgFrameVisible(false);
        SetActive("propItem/Root/imgFrame", false);
    }
    const auto prop = itemData->getPropInfo();
    if (!prop) return;
    propItemView->isEffectOpen = false;
    propItemView->SetData(prop->propID, prop->count, "");
    // While a draw runs the big reward shows its tip like any item, so that no tap leaves the wheel mid-draw.
    if (itemData->GetIsGrandPrize() && (!viewData || !viewData->isLuckyIng)) {
        propItemView->SetClickData(false, {this, &LuckyTurntableItemView::OnClickGrandPrize});
    } else {
        propItemView->SetClickData(true);
    }
}

void LuckyTurntableItemView::OnClickGrandPrize(PropItem& /*item*/) {
    // An empty slot leads nowhere.
    if (itemData && itemData->getGotoId() > 0) ViewHelper::jumpTo(itemData->getGotoId(), true);
}

bool LuckyTurntableTotalItemView::ShowAll(const std::vector<Ref<LuckyTurntableTotalItemView>>& cells,
                                          const LuckyTurntableDataPtr& turntable,
                                          const std::function<void()>& refresh) {
    const auto& totals = turntable->GetTotalItemDatas();
    if (totals.empty()) return false;
    for (int i = 0; i < std::ssize(cells); ++i) {
        const auto& view = cells[i];
        view->SetActive(i < std::ssize(totals));
        if (i >= std::ssize(totals)) continue;
        view->SetTurntable(turntable);
        view->OnRefreshAll = refresh;
        view->SetData(totals[i], i);
    }
    return true;
}

void LuckyTurntableTotalItemView::SetData(const LuckyTurntableTotalItemData& data, int /*index*/) {
    const bool collectable = data.GetIsCanCollect();
    OnSetPropData(data.GetPropData(), collectable);
    OnSetGotTagActive(data.GetIsReceived());
    OnSetCountText(data.GetTurntableCount());
}

void LuckyTurntableTotalItemView::OnSetPropData(const PropData& propData, bool isCanCollect) {
    if (!m_PropItemView) m_PropItemView = GetWidget<PropItem>("propItem");
    m_PropItemView->SetItemData(propData);
    if (isCanCollect) {
        m_PropItemView->SetClickData(false, {this, [this] { OnTakeLuckyTotalRewardAsync(); }});
    } else {
        m_PropItemView->SetClickData(true);
    }
    if (const auto dot = FindComponent("reddot")) dot->SetActive(isCanCollect);
}

void LuckyTurntableTotalItemView::OnSetGotTagActive(bool received) const {
    if (const auto got = FindComponent("img_got")) got->SetActive(received);
}

void LuckyTurntableTotalItemView::OnSetCountText(int count) const {
    if (const auto text = FindComponent("countText")) SetText(text, count);
}

Task<> LuckyTurntableTotalItemView::OnTakeLuckyTotalRewardAsync() {
    if (!m_TurntableData) co_return;
    co_await m_TurntableData->OnReqTakeLuckyExtraReward();
    if (OnRefreshAll) OnRefreshAll();
}

}  // namespace wk
