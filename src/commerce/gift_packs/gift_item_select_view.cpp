/*
 * Lets the player choose one reward for a slot of a pack and hands its item id and count to the
 * opener's callback. The opener gets the list from ChoicesOf and passes it with the callback;
 * OnShow fills the rows and selects the first. Each tap goes through OnClickItem, which holds the
 * current pick until OnSure delivers it. ReadyToBuy is separate from the window's state and gates
 * the purchase itself.
 */
#include "commerce/gift_packs/gift_item_select_view.h"

#include "config/tables/item_config.h"
#include "core/text/text_utils.h"
#include "ui/framework/ui_manager.h"

namespace wk {

// Slots match by the entry's key, not its position in the map field; a slot without an entry gives
// an empty list.
std::vector<md::Reward> GiftItemSelectView::ChoicesOf(const md::ShopGoods& goods, int slot) {
    for (const auto& entry : goods.selectitemmap()) {
        if (entry.key() == slot) return {entry.value().rewardlist().begin(), entry.value().rewardlist().end()};
    }
    return {};
}

void GiftItemSelectView::RewardSelectItem::SetData(const md::Reward& reward, Delegate<int, int> onClick) {
    itemId = static_cast<int>(reward.itemid());
    const auto cell = GetWidget<PropItem>("PropItem");
    cell->isEffectOpen = false;
    // A choice without an item stays blank and cannot be chosen.
    cell->SetActive(itemId > 0);
    if (itemId <= 0) return;
    const int count = reward.quantity();
    // The click keeps its own copies of id and count, since `reward` is only a reference and the
    // tap comes later.
    cell->SetClickData(false, [onClick, id = itemId, count](PropItem&) { onClick(id, count); });
    cell->SetData(itemId, count);
}

void GiftItemSelectView::OnInit(const Args& args) {
    if (const auto* choices = args.Find<std::vector<md::Reward>>(0)) rewardsList = *choices;
    callBack = args.GetOr<Chosen>(1);
}

void GiftItemSelectView::OnLoadComplete() {
    BindClick("btnMask", &GiftItemSelectView::CloseSelf);
    BindClick("Win/Bottom/btnClose", &GiftItemSelectView::CloseSelf);
    BindClick("Win/Bottom/btnSure", &GiftItemSelectView::OnSure);
    BindClick("Win/Bottom/btnPreview", [] {});
    topItem->isEffectOpen = false;
    topItem->SetClickData(false);
}

void GiftItemSelectView::OnShow() {
    rows.Show(rewardsList, [this](RewardSelectItem& row, const md::Reward& reward) {
        row.SetData(reward, Own<int, int>(&GiftItemSelectView::OnClickItem));
        row.SetPicked(currentItemId);
    });
    if (rewardsList.empty()) return;
    // Confirming without a tap takes the first choice; showing the window again also resets an
    // earlier pick to it.
    OnClickItem(static_cast<int>(rewardsList.front().itemid()), rewardsList.front().quantity());
}

void GiftItemSelectView::OnClickItem(int itemId, int count) {
    currentItemId = itemId;
    currentCount = count;
    for (const Ref<RewardSelectItem>& row : rows.Cells()) row->SetPicked(currentItemId);
    ShowCurrent();
}

void GiftItemSelectView::ShowCurrent() {
    topItem->SetData(currentItemId, currentCount);
    const auto* item = Configs::ItemConfig().Find(currentItemId);
    if (!item) return;  // an item the tables lack has no name or description to show
    SetText("Win/Top/nameTxt", item->Name);
    // An item without a description keeps the text shown before.
    if (!item->Description.empty()) SetText("Win/Top/itemTextTips", Utils::ChangeStrCode(item->Description));
}

/// A list without choices has nothing to confirm: the slot would be filled with no item.
void GiftItemSelectView::OnSure() {
    if (currentItemId <= 0) return;
    // Closing may end the window and its fields, so the callback and the pick are copied first and
    // only locals are used afterwards.
    const Chosen chosen = callBack;
    const int itemId = currentItemId;
    const int count = currentCount;
    CloseSelf();
    if (chosen) chosen(itemId, count);
}

// Missing choices are reported before the limit: with 2 of 3 picked, a sold-out pack still shows
// `missingText`.
bool GiftItemSelectView::ReadyToBuy(const md::ShopGoods& goods, int picked, int needed, std::string_view missingText) {
    if (picked < needed) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string(missingText)});
        return false;
    }
    // A negative count is no limit.
    if (goods.canbuyitemcount() == 0) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"已达到购买上限"});
        return false;
    }
    return true;
}

}  // namespace wk
