#include "commerce/gift_packs/gift_bag_select_activity_view.h"

#include <algorithm>

#include "activities/framework/lobby_acticity_manager.h"
#include "commerce/gift_packs/gift_item_select_view.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr const char* kSelectItems = "rewardList/Viewport/propContent/selectItems/";

std::string SlotButton(int slot) { return Format("{0}emptySlot{1}", kSelectItems, slot + 1); }

std::string ChosenItem(int slot) { return Format("{0}PropItem{1}", kSelectItems, slot + 1); }

}  // namespace

// A pack row.

// The row's Init, once per cell.
void GiftBagSelectItem::OnInit() {
    mainItem->isEffectOpen = false;
    BindClick("rectBuy/buyBtn", &GiftBagSelectItem::OnBtnBuyClick);
    for (int slot = 0; slot < kSlots; ++slot) {
        chosenItems[slot] = GetWidget<PropItem>(ChosenItem(slot));
        chosenItems[slot]->SetActive(false);
        chosenItems[slot]->SetClickData(false, Own<PropItem&>([this, slot](PropItem&) { OnSelectSlot(slot); }));
        BindClick(SlotButton(slot), [this, slot] { OnSelectSlot(slot); });
    }
}

void GiftBagSelectItem::SetItemData(const md::ShopGoods& goods) {
    // A recycled cell that now shows another good must not send the last good's choices with it.
    if (!data || data->goodsid() != goods.goodsid()) selectedDataDic.clear();
    data = goods;
    mainItem->SetData(static_cast<int>(goods.itemid()), static_cast<int>(goods.itemcount()));
    needSelectNum = goods.selectitemmap_size();
    // A good the tables do not know is still sold, untitled and without slots to fill.
    const auto* cfg = Configs::ShopConfig().Find(static_cast<int>(goods.goodsid()));
    SetText("textTitle", cfg ? cfg->ItemName : "");
    slotCount = cfg ? std::min(static_cast<int>(cfg->SelectItemConfig.Count()), kSlots) : 0;
    ShowSlots();

    const bool priced = goods.pricelist_size() > 0 && goods.pricelist(0).itemid() >= 1;
    SetActive("rectBuy/buyBtn/costBuy", priced);
    if (priced) costItem->SetItemAndText(goods.pricelist(0).itemid(), goods.pricelist(0).num(), "", false);
    // A negative count is no limit: no limit text, never sold out.
    const int limit = goods.limititemamount();
    const int left = goods.canbuyitemcount();
    SetActive("rectBuy/limitText", limit > 0);
    if (limit > 0) SetText("rectBuy/limitText", Format("今日限购{0}/{1}", limit - std::max(left, 0), limit));
    SetActive("rectBuy/imgSoldOut", left == 0);
    SetActive("rectBuy/buyBtn", left != 0);
}

// Each slot shows its button or its chosen item, never both: the item stands in the button's place, and a widget
// shown before a choice would hold the item of another good.
void GiftBagSelectItem::ShowSlots() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto choice = selectedDataDic.find(slot);
        const bool chosen = slot < slotCount && choice != selectedDataDic.end();
        SetActive(SlotButton(slot), slot < slotCount && !chosen);
        chosenItems[slot]->SetActive(chosen);
        if (chosen) chosenItems[slot]->SetData(choice->second.itemid(), choice->second.num());
    }
}

// A slot beyond the good's own loses its click; a cell not yet filled has none to open.
void GiftBagSelectItem::OnSelectSlot(int emptyIndex) {
    if (!data || emptyIndex >= slotCount) return;
    const GiftItemSelectView::Chosen onChosen =
        Own<int, int>([this, emptyIndex](int itemId, int count) { SetSlotChoice(emptyIndex, itemId, count); });
    UIManager::OpenWindow(WindowModel::GiftItemSelectView,
                          {GiftItemSelectView::ChoicesOf(*data, emptyIndex), onChosen});
}

void GiftBagSelectItem::SetSlotChoice(int slot, int itemId, int count) {
    md::SelectedItem& choice = selectedDataDic[slot];
    choice.set_itemid(itemId);
    choice.set_num(count);
    ShowSlots();
}

ShopSelections GiftBagSelectItem::SelectedItems() const {
    ShopSelections picks;
    for (const auto& [slot, choice] : selectedDataDic) picks.push_back(choice);
    return picks;
}

void GiftBagSelectItem::OnBtnBuyClick() {
    if (!data) return;  // a cell not yet filled sells nothing
    if (!GiftItemSelectView::ReadyToBuy(*data, static_cast<int>(std::ssize(selectedDataDic)), needSelectNum,
                                        "还有礼包未选择"))
        return;
    const int goodsId = static_cast<int>(data->goodsid());
    const ShopSelections picks = SelectedItems();
    const auto onBought = Own<const ReplyOf<md::CMD_USER_SHOPPING>&>(&GiftBagSelectItem::OnBought);
    // A pack listed without a price tests an empty cost, which any player can pay; the server prices the purchase.
    const md::ShopPrice price = data->pricelist_size() > 0 ? data->pricelist(0) : md::ShopPrice();
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        price.itemid(), price.num(),
        [goodsId, picks, onBought] {
            LobbyShopManager::Instance().GetUserShoppingReq(goodsId, md::SHOP_BUY_TYPE_ITEM, 1, picks, onBought);
        },
        [] { UIManager::CloseWindow(WindowModel::GiftBagSelectActivityView); }, false);
}

void GiftBagSelectItem::OnBought(const ReplyOf<md::CMD_USER_SHOPPING>& reply) {
    if (!reply) return;
    selectedDataDic.clear();
    ShowSlots();
}

// The window.

void GiftBagSelectActivityView::OnInit(const Args& args) {
    funcId = args.GetOr<int>(0);
    const auto* row = Configs::Activity().FindIf([this](const auto& item) { return item.FunctionId == funcId; });
    shopIdex = row ? row->ShopIdex : 0;
    actId = row ? row->ID : 0;
}

void GiftBagSelectActivityView::OnLoadComplete() {
    BindClick("btnMask", &GiftBagSelectActivityView::CloseSelf);
    BindClick("win/btnReturn", &GiftBagSelectActivityView::CloseSelf);
    Listen(kOnGetShopGoodsListRsp, &GiftBagSelectActivityView::RefreshList);
    Listen(kOnUserShoppingRsp, &GiftBagSelectActivityView::RefreshList);
    // A view timer (its secondTimerId), stopped with the window.
    ShowEverySecond(*this, "win/TitlePanel/txt_refresh", [this] { return LeftTimeText(); });
}

void GiftBagSelectActivityView::OnShow() { LobbyShopManager::Instance().GetGiftBagSelectGoodsListReq(shopIdex); }

void GiftBagSelectActivityView::RefreshList() {
    shopGoodsList.clear();
    const auto& pages = LobbyShopManager::Instance().data;
    if (!pages) return;
    const auto page = pages->find(shopIdex);
    if (page == pages->end() || page->second.empty()) return;
    shopGoodsList = page->second;
    goodsList.Show(shopGoodsList, [](GiftBagSelectItem& row, const md::ShopGoods& goods) { row.SetItemData(goods); });
}

/// The activity's record may come after the window opens, so it is looked up at each tick.
std::string GiftBagSelectActivityView::LeftTimeText() const {
    const md::SysActivityItem* activity = LobbyActicityManager::Instance().FindActivity(actId);
    const int64_t left = activity ? activity->enableendtime() - ServerManager::ServerTime() : 0;
    return left >= 1 ? "活动剩余时间：" + TimeUtils::FormatSecondToDDHHMMSS(left) : "";
}

}  // namespace wk
