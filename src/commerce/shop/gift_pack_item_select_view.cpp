#include "commerce/shop/gift_pack_item_select_view.h"

#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

const Color kSureReady{1, 1, 1, 1}, kSureWaiting{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// A slot of the picker.

// The base's cell is left as it is here: every fill (SetData) shows or hides it before the slot is seen.
void ShopEmptySelectItem::OnInit() {
    BindClick("btnSelect", &ShopEmptySelectItem::OnBtnSelect);
    GetWidget<PropItem>("btnSelect/PropItem")->SetClickData(false, Own<PropItem&>([this](PropItem&) {
                                                                OnBtnSelect();
                                                            }));
    BindClick("btnDelete", &ShopEmptySelectItem::OnBtnDelete);
}

void ShopEmptySelectItem::OnBtnSelect() {
    if (selectCallBack) selectCallBack(emptyIndex);
}

void ShopEmptySelectItem::OnBtnDelete() {
    if (deleteCallBack) deleteCallBack(emptyIndex);
}

void ShopEmptySelectItem::SetData(const std::optional<PropDataBase>& pick, int slot, const Picks& picks) {
    ShopEmptySelectBaseItem::SetData(pick, slot, picks);
    SetActive("btnSelect/changeImg", false);
    SetActive("btnDelete", pick.has_value());
}

/// The current slot's highlight, rectSelectImg.
void ShopEmptySelectItem::SetSelectImg(int currentSlot) { SetActive("selectImg", currentSlot == emptyIndex); }

/// What callBack2 does: the description of the slot's cell.
void ShopEmptySelectItem::ClickPopItem() {
    if (Get("btnSelect/PropItem")->ActiveSelf()) GetWidget<PropItem>("btnSelect/PropItem")->ShowPropItemDesc();
}

// A candidate.

void GiftPackItemSelectView::RewardSelectItem::SetData(int id, int count, Delegate<int, int> onClick) {
    if (id <= 0) return;
    // Its position is the cell's Index(), and its count goes with the tap, so only the id is kept.
    itemId = id;
    const auto cell = GetWidget<PropItem>("PropItem");  // on its rectpPropItem
    cell->isEffectOpen = false;
    // A tap on the cell is its OnBtnSelectClick, which hands the candidate to the window (mClickHandler).
    cell->SetClickData(false, [onClick, id, count](PropItem&) { onClick(id, count); });
    cell->SetData(id, count);
    SetPicked(false);
}

// The picker.

void GiftPackItemSelectView::OnInit(const Args& args) {
    if (const auto* goods = args.Find<md::ShopGoods>(0)) shopGoodsData = *goods;
    if (const auto* picks = args.Find<ShopEmptySelectBaseItem::Picks>(1))
        selectedItemsDic.insert(picks->begin(), picks->end());
    saveCallBack = args.GetOr<ShopEmptySelectBaseItem::SaveCallBack>(2);
    curSelectIndex = args.GetOr<int>(3);
}

// titleTxt and nameTxt keep the template's texts.
void GiftPackItemSelectView::OnLoadComplete() {
    BindClick("btnMask", &GiftPackItemSelectView::CloseSelf);
    BindClick("Win/Bottom/btnClose", &GiftPackItemSelectView::CloseSelf);
    BindClick("Win/Bottom/btnSure", &GiftPackItemSelectView::OnSureBtn);
    // A preview button would do nothing (OnPreviewBtn), so the template has none.
}

void GiftPackItemSelectView::OnShow() {
    // Opened without goods, which no slot does, it shows no slot and no candidate: there is nothing to pick.
    needSelectNum = shopGoodsData.selectitemmap_size();
    RefreshSureBtn();
    UpdateTop();
    UpdateBottom();
}

void GiftPackItemSelectView::UpdateTop() {
    shopEmptySelectItems.Show(needSelectNum, [this](ShopEmptySelectItem& slot, int index) {
        slot.SetOnClickCallBack(Own<int>(&GiftPackItemSelectView::OnClickShopEmptySelectItem));
        slot.SetOnDeleteCallBack(Own<int>(&GiftPackItemSelectView::OnClickShopSlotDelete));
        const auto pick = selectedItemsDic.find(index);
        slot.SetData(pick != selectedItemsDic.end() ? std::optional(pick->second) : std::nullopt, index,
                     selectedItemsDic);
        slot.SetSelectImg(curSelectIndex);
    });
}

void GiftPackItemSelectView::UpdateBottom() {
    std::vector<md::Reward> rewardsList;
    for (const auto& entry : shopGoodsData.selectitemmap()) {
        if (entry.key() == curSelectIndex)
            rewardsList.assign(entry.value().rewardlist().begin(), entry.value().rewardlist().end());
    }
    items.Show(rewardsList, [this](RewardSelectItem& cell, const md::Reward& reward) {
        cell.SetData(static_cast<int>(reward.itemid()), reward.quantity(),
                     Own<int, int>(&GiftPackItemSelectView::OnClickItem));
    });
}

void GiftPackItemSelectView::HighlightPickOf(int slot) {
    const auto pick = selectedItemsDic.find(slot);
    const int picked = pick != selectedItemsDic.end() ? pick->second.propID : 0;
    for (const Ref<RewardSelectItem>& cell : items.Cells()) cell->SetPicked(picked > 0 && cell->ItemId() == picked);
}

void GiftPackItemSelectView::OnClickItem(int itemId, int count) {
    selectedItemsDic[curSelectIndex] = {itemId, count};
    UpdateTop();
    HighlightPickOf(curSelectIndex);
    RefreshSureBtn();
}

void GiftPackItemSelectView::OnClickShopEmptySelectItem(int slot) {
    if (slot == curSelectIndex && selectedItemsDic.contains(slot)) {
        for (const Ref<ShopEmptySelectItem>& cell : shopEmptySelectItems.Cells()) {
            if (cell->Index() == slot) cell->ClickPopItem();
        }
        return;
    }
    curSelectIndex = slot;
    UpdateTop();
    UpdateBottom();
    HighlightPickOf(slot);
}

void GiftPackItemSelectView::OnClickShopSlotDelete(int slot) {
    selectedItemsDic.erase(slot);
    UpdateTop();
    UpdateBottom();
    RefreshSureBtn();
}

void GiftPackItemSelectView::RefreshSureBtn() {
    const bool isComplete = static_cast<int>(selectedItemsDic.size()) >= needSelectNum;
    // Only the button's own plate darkens, by half, while picks are missing.
    SetColor("Win/Bottom/btnSure", isComplete ? kSureReady : kSureWaiting);
    SetInteractable("Win/Bottom/btnSure", isComplete);
}

// A pick always holds an item and its count, so only the number of picks can fall short.
void GiftPackItemSelectView::OnSureBtn() {
    if (static_cast<int>(selectedItemsDic.size()) < needSelectNum) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"请选择想要的道具"});
        return;
    }
    if (saveCallBack) saveCallBack(selectedItemsDic);
    UIManager::OpenWindow(WindowModel::CommonMsgView, {"保存成功"});
    CloseSelf();
}

}  // namespace wk
