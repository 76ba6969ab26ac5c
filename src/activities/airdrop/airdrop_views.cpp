#include "activities/airdrop/airdrop_views.h"

#include "activities/airdrop/airdrop_supply_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

AirdropSupplyManager& Airdrop() { return AirdropSupplyManager::Instance(); }

}  // namespace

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
    fetchingOwnCrate_ = true;
    const bool fetched = co_await Airdrop().ReqGetAirDropData();
    fetchingOwnCrate_ = false;
    if (!fetched || IsDestroy()) co_return;
    if (Airdrop().GetRewardList()) RefreshRewardList(*Airdrop().GetRewardList());
}

void AirdropSupplyView::RefreshRewardList(const std::vector<PropData>& list) {
    if (!list.empty()) itemViewList->Show(list);
}

/// Both windows go once the server reports the crate gone; neither closes on a press. When the window's own fetch
/// finds no crate, the tip says when the next one comes.
void AirdropSupplyView::AirdropInfoChangeCallBack(bool isOpen) {
    if (isOpen || IsDestroy()) return;
    if (fetchingOwnCrate_) ViewHelper::showTipView("今日首场胜利后，会有空投补给降落");
    CloseSelf();
}

void AirdropCloseView::OnLoadComplete() {
    BindClick("content/bottom/quitBtn", &AirdropCloseView::OnClickQuitBtn);
    BindClick("content/bottom/recieveBtn", &AirdropCloseView::OnClickRecieveBtn);
    BindClick("content/bottom/closeBtn", &AirdropCloseView::CloseSelf);
    Listen(kAirdropSupplyOpenStateChange, &AirdropCloseView::AirdropInfoChangeCallBack);
}

void AirdropCloseView::OnClickQuitBtn() { Airdrop().ReqTakeAirDropReward(true); }

void AirdropCloseView::OnClickRecieveBtn() { Airdrop().TakeAirDropRewardByAd(); }

void AirdropCloseView::AirdropInfoChangeCallBack(bool isOpen) {
    if (!isOpen) CloseSelf();
}

}  // namespace wk
