#include "activities/black_market/black_market_main_view.h"

#include "config/enums/item_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/view_helper.h"

namespace wk {

void BlackMarketMainView::OnLoadComplete() {
    BlackMarketStallView::OnLoadComplete();
    BindClick("win/top/diamondBox/btn_addDiamand", &BlackMarketMainView::OnClickAdd);
    SetActive("win/top/diamondBox/btn_addDiamand", PlatformManager::IsSupportPay());
}

void BlackMarketMainView::OnShow() {
    // Never stored: nothing else fetches this stall, so without asking here the window could never open.
    // Spent: shown as kept, it would offer replaced goods that every buy refuses, with no countdown left to renew them.
    if (!Stall() || Stall()->IsOverTime()) {
        FetchThenShow();
    } else {
        ShowOrClose();
    }
}

Task<> BlackMarketMainView::FetchThenShow() {
    co_await BlackMarketManager::Instance().FetchStall(kBlackMarketWindow);
    if (!IsDestroy()) ShowOrClose();
}

void BlackMarketMainView::ShowOrClose() {
    if (Stall() && Stall()->GetIsOpen()) return RefreshAll();
    ViewHelper::showTipView("暂未开放");
    CloseSelf();
}

void BlackMarketMainView::OnHide() {
    if (Stall() && Stall()->GetIsRed()) Stall()->SetIsRedInInit();
}

void BlackMarketMainView::RefreshDiamondCount() {
    diamondCostItem->SetItemAndText(
        ToInt(EItemType::FireCoin),
        std::to_string(LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::FireCoin))));
}

void BlackMarketMainView::OnClickAdd() {
    CloseSelf();
    LobbyPlayerDataManager::FireBuyNotEngougJumpEvent(ToInt(EItemType::FireCoin), false);
}

}  // namespace wk
