/*
 * Runs the collection shop's stall on top of the shared stall view, adding the coin balance and
 * requests for fresh market and collection data.
 */
#include "growth/collections/collection_shop_view.h"

#include "growth/collections/collect_sys_mgr.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"

namespace wk {

void CollectionShopView::OnLoadComplete() {
    BlackMarketStallView::OnLoadComplete();
    propItem_->SetImgFrameVisible(false);
    // This stall's own share of `AddEvent`: it alone gives way to the shop panel.
    Listen(kOnShopPanelOpen, &CollectionShopView::CloseSelf);
}

void CollectionShopView::OnShow() {
    BlackMarketManager::Instance().OnSendGetBlackMarketData(kMarket);
    RefreshAll();
}

void CollectionShopView::OnBuySucess() {
    CollectSysMgr::Instance().GetUserCollectDataReq();
    RefreshAll();
}

void CollectionShopView::RefresConsumeContent() {
    // The widget is given 0 as its number; the amount held goes into a text of its own.
    propItem_->SetData(kCurrency, 0);
    SetText("win/top/diamondBox/consumeItemNum",
            std::to_string(LobbyPlayerDataManager::Instance().GetItemOwnNums(kCurrency)));
}

}  // namespace wk
