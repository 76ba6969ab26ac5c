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

/// Without a crate the window closes at once; the tip says when the next one comes.
Task<> AirdropSupplyView::RefreshPanel() {
    if (!co_await Airdrop().ReqGetAirDropData()) co_return;
    if (!Airdrop().IsOpen()) ViewHelper::showTipView("今日首场胜利后，会有空投补给降落");
    if (Airdrop().GetRewardList()) RefreshRewardList(*Airdrop().GetRewardList());
}

void AirdropSupplyView::RefreshRewardList(const std::vector<PropData>& list) {
    if (!list.empty()) itemViewList->Show(list);
}

/// Both windows go once the server reports the crate gone; neither closes on a press.
void AirdropSupplyView::AirdropInfoChangeCallBack(bool isOpen) {
    if (!isOpen) CloseSelf();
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
