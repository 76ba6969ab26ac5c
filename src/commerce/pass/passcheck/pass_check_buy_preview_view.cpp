#include "commerce/pass/passcheck/pass_check_buy_preview_view.h"

#include <exception>

#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "commerce/pass/passcheck/track_purchase.h"
#include "core/log/log.h"

namespace wk {

void PassCheckBuyPreviewView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    try {
        passId = args.Get<int>(0);
    } catch (const std::exception& error) {
        Log::LogError(error.what());
    }
}

void PassCheckBuyPreviewView::OnLoadComplete() {
    BindClick("btnMask", &PassCheckBuyPreviewView::CloseSelf);
    BindClick("Win/btnBuy", &PassCheckBuyPreviewView::OnBtnBuyClick);
}

void PassCheckBuyPreviewView::OnShow() {
    cfg = Configs::BattlePass().Find(passId);
    if (!cfg) return;
    // A monthly track is bought for the month; any other for good.
    SetText("Win/textTip", (cfg->Frequency < 1 ? "解锁" : "解锁本月") + cfg->Name);
    // A row without an activation shows a price of nothing rather than read past the list.
    const auto& price = cfg->Activation.empty() ? Configs::Array<int>() : cfg->Activation[0];
    priceId = price.ValueOr(0, 0);
    priceNum = price.ValueOr(1, 0);
    costItem->SetItemAndText(priceId, priceNum, "", false);
    // A gear the level table lacks has no levels: its grid stands empty under its title and price.
    mListView.Show(LobbyPassCheckManager::Instance().MaxLevel(passId),
                   [this](PropItem& cell, int index) { ListViewUpdateFunc(index, cell); });
}

void PassCheckBuyPreviewView::ListViewUpdateFunc(int index, PropItem& cell) const {
    ShowFirstAward(cell, LobbyPassCheckManager::Instance().FindLevel(passId, index + 1));
}

void PassCheckBuyPreviewView::OnBtnBuyClick() {
    if (passId < 1 || !cfg) return;
    SellTrackForItems(priceId, priceNum, cfg->Name, [gearId = passId, name = cfg->Name] { Unlock(gearId, name); });
}

void PassCheckBuyPreviewView::Unlock(int gearId, std::string name) {
    LobbyPassCheckManager::Instance().UnLockBattlePassReq(
        gearId, OnTrackUnlocked(std::move(name), WindowModel::PassCheckBuyPreviewView));
}

}  // namespace wk
