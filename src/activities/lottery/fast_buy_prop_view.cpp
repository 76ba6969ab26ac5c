#include "activities/lottery/fast_buy_prop_view.h"

#include "activities/lottery/lucky_turntable_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "core/format.h"
#include "engine/ui/toggle.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/widgets/cost_item.h"

namespace wk {

void FastBuyPropView::OnInit(const Args& args) {
    const auto* price = args.Find<md::LuckyPriceData>(0);
    if (!price) return;
    info = *price;
    // A doom treasure is kept among the tabs, not by its function: looked up by function alone, its price offer
    // would come with a buy button that does nothing.
    viewData = LuckyTurntableManager::Instance().getViewDataByTurntableID(price->id());
    if (!viewData) viewData = LuckyTurntableManager::Instance().GetOpenManyViewDataByTurntableID(price->id());
}

void FastBuyPropView::OnLoadComplete() { initViewVar(); }

void FastBuyPropView::initViewVar() {
    textTitle = Get("boxContent/textTitle");
    toggle = Get<Toggle>("boxContent/Toggle");
    buyBtn = Get("boxContent/buyBtn");
    btnMask = Get("btnMask");
    item_0 = Get("boxContent/hor/Item_0");
    item_1 = Get("boxContent/hor/Item_1");
}

// The cost widgets are the template's own nodes, so they go with the window and need no destroying of their own.
void FastBuyPropView::OnShow() {
    if (!info) return CloseSelf();
    initView();
    addEvent();
}

void FastBuyPropView::initView() {
    SetText(textTitle, "购买抽奖券");
    // The draw items the purchase stands for, and what they cost, side by side: the widget on a node is what
    // PropHelper::getCostItem makes.
    costItem1 = GetWidget<CostItem>(item_0);
    costItem2 = GetWidget<CostItem>(item_1);
    costItem1->SetCanClick(true);
    costItem2->SetCanClick(true);
    costItem1->SetItemAndText(static_cast<int>(info->needcost().itemid()),
                              Format("X{0}，是否消耗", info->needcost().quantity()));
    costItem2->SetItemAndText(static_cast<int>(info->replaceitem().itemid()),
                              Format("X{0}", info->replaceitem().quantity()));
}

void FastBuyPropView::addEvent() {
    BindClick(btnMask, &FastBuyPropView::CloseSelf);
    BindClick(buyBtn, &FastBuyPropView::onBuyBtn);
}

void FastBuyPropView::onBuyBtn() {
    if (!info || !viewData) return;
    const auto& price = info->replaceitem();
    auto& purse = LobbyPlayerDataManager::Instance();
    const int priceId = static_cast<int>(price.itemid()), priceNum = static_cast<int>(price.quantity());
    if (purse.CheckEnoughTip(priceId, priceNum).empty()) {
        // The reply comes after this window has gone: the turntable's id travels with the request, and the price is
        // held with it, so that another spend of it meanwhile is priced on what this leaves.
        const int turntableId = info->id();
        viewData->BuyLuckyItem(toggle->IsOn(), [turntableId, spend = purse.HoldSpend(priceId, priceNum)](bool bought) {
            if (bought) EventDispatcher::Fire(kLuckyTurntableQuickBuySuccess, turntableId);
        });
    } else {
        LobbyShopManager::CheckShowQuickRechargePop();
    }
    CloseSelf();
}

}  // namespace wk
