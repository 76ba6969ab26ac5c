#include "activities/airdrop/airdrop_views.h"

#include "activities/airdrop/airdrop_supply_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

AirdropSupplyManager& Airdrop() { return AirdropSupplyManager::Instance(); }

}  // namespace

// The cells and the listener end with the window, which is all its OnDestroy would do; so for the other window.
void AirdropSupplyView::OnLoadComplete() {
    BindClick("content/bottom/closeBtn", &AirdropSupplyView::OnCloseBtnClick);
    BindClick("content/bottom/recieveBtn", &AirdropSupplyView::OnClickRecieveBtn);
    Listen(kAirdropSupplyOpenStateChange, &AirdropSupplyView::AirdropInfoChangeCallBack);
}

void AirdropSupplyView::OnClickRecieveBtn() { Airdrop().TakeAirDropRewardByAd(); }

void AirdropSupplyView::OnCloseBtnClick() { UIManager::OpenWindow(WindowModel::AirdropCloseView); }

void AirdropSupplyView::OnShow() { RefreshPanel(); }

/// A reply that comes after the window was closed leaves it alone.
Task<> AirdropSupplyView::RefreshPanel() {
    const bool fetched = co_await Airdrop().ReqGetAirDropData();
    if (!fetched || IsDestroy()) co_return;
    if (Airdrop().GetRewardList()) RefreshRewardList(*Airdrop().GetRewardList());
}

void AirdropSupplyView::RefreshRewardList(const std::vector<PropData>& list) {
    // The strip hides every cell, refills the first ones and copies its template for more (HideAllPropItem,
    // createListItem); cells past the list stay hidden.
    if (!list.empty()) itemViewList->Show(list);
}

/// Both windows go once the server reports the crate gone; neither closes on a press.
void AirdropSupplyView::AirdropInfoChangeCallBack(bool isOpen) {
    if (!isOpen && !IsDestroy()) CloseSelf();
}

void AirdropCloseView::OnLoadComplete() {
    BindClick("content/bottom/quitBtn", &AirdropCloseView::OnClickQuitBtn);
    BindClick("content/bottom/recieveBtn", &AirdropCloseView::OnClickRecieveBtn);
    // The "think again" button closes this window only; the template cannot carry an action of its own.
    BindClick("content/bottom/closeBtn", &AirdropCloseView::CloseSelf);
    Listen(kAirdropSupplyOpenStateChange, &AirdropCloseView::AirdropInfoChangeCallBack);
}

void AirdropCloseView::OnClickQuitBtn() { Airdrop().ReqTakeAirDropReward(true); }

void AirdropCloseView::OnClickRecieveBtn() { Airdrop().TakeAirDropRewardByAd(); }

void AirdropCloseView::AirdropInfoChangeCallBack(bool isOpen) {
    if (!isOpen) CloseSelf();
}

}  // namespace wk
