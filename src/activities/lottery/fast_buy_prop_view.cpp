#include "activities/lottery/fast_buy_prop_view.h"

#include "activities/lottery/lucky_turntable_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "core/format.h"
#include "engine/ui/toggle.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

constexpr char item_0[] = "boxContent/hor/Item_0";
constexpr char item_1[] = "boxContent/hor/Item_1";

}  // namespace

void FastBuyPropView::OnInit(const Args& args) {
    const auto* price = args.Find<md::LuckyPriceData>(0);
    if (!price) return;
    info = *price;
    // A doom treasure is kept among the tabs, not by its function: looked up by function alone, its price offer
    // would come with a buy button that does nothing.
    viewData = LuckyTurntableManager::Instance().getViewDataByTurntableID(price->id());
    if (!viewData) viewData = LuckyTurntableManager::Instance().GetOpenManyViewDataByTurntableID(price->id());
}

void FastBuyPropView::OnShow() {
    if (!info) return CloseSelf();
    initView();
    BindClick("btnMask", &FastBuyPropView::CloseSelf);
    BindClick("boxContent/buyBtn", &FastBuyPropView::onBuyBtn);
}

void FastBuyPropView::initView() {
    SetText("boxContent/textTitle", "购买抽奖券");
    // The draw items the purchase stands for, and what they cost, side by side.
    const Ref<CostItem> costItem1 = GetWidget<CostItem>(item_0);
    const Ref<CostItem> costItem2 = GetWidget<CostItem>(item_1);
    costItem1->SetCanClick(true);
    costItem2->SetCanClick(true);
    costItem1->SetItemAndText(static_cast<int>(info->needcost().itemid()),
                              Format("X{0}，是否消耗", info->needcost().quantity()));
    costItem2->SetItemAndText(static_cast<int>(info->replaceitem().itemid()),
                              Format("X{0}", info->replaceitem().quantity()));
}

void FastBuyPropView::onBuyBtn() {
    if (!info || !viewData) return;
    const auto& price = info->replaceitem();
    if (LobbyPlayerDataManager::Instance()
            .CheckEnoughTip(static_cast<int>(price.itemid()), static_cast<int>(price.quantity()))
            .empty()) {
        // The reply comes after this window has gone: the turntable's id travels with the request.
        const int turntableId = info->id();
        viewData->BuyLuckyItem(Get<Toggle>("boxContent/Toggle")->IsOn(), [turntableId](bool bought) {
            if (bought) EventDispatcher::Fire(kLuckyTurntableQuickBuySuccess, turntableId);
        });
    } else {
        LobbyShopManager::CheckShowQuickRechargePop();
    }
    CloseSelf();
}

}  // namespace wk
