/*
 * Shows the piggy bank and takes the player through opening it. Each refresh requests the bank
 * anew; the answer fills the window and is kept in curData_, by which the get button then judges.
 * A tap has to pass the fullness and price checks and a confirmation before the reward is
 * requested. The reward event leads to another refresh, so the amount on show comes from the
 * server and is not worked out here.
 */
#include "commerce/saving_pot/saving_pot_view.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/item_type.h"
#include "core/text/language_manager.h"
#include "engine/base/math.h"
#include "lobby/player/func_common_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// A pattern that takes the reward's quantity, so it goes to LanguageManager directly; the other
// three are fetched through Text, which passes no arguments.
constexpr int kRewardLine = 4001;
constexpr int kHowItFills = 4002;
constexpr int kRulesTitle = 4003;
constexpr int kRules = 4004;
constexpr int kFireCoinJump = 34;

std::string Text(int id) { return LanguageManager::Instance().GetText(id); }

}  // namespace

void SavingPotView::OnLoadComplete() {
    BindClick("btnMask", &SavingPotView::CloseSelf);
    BindClick("boxContent/btnClose", &SavingPotView::CloseSelf);
    BindClick("boxContent/btnGet", &SavingPotView::onbtnGet);
    BindClick("boxContent/btnInfo", &SavingPotView::OnBtnInfo);
    SetText("boxContent/texTip_1", Text(kHowItFills));
    goldBrickItem_->SetItem(ToInt(EItemType::FireCoin));
    goldBrickItem_->SetJumpHandle(kFireCoinJump);
    // No OnDestroy of its own: the item bar goes with its Child holder and the listener with the window.
    Listen(kTakePiggyBankRewardRsp, &SavingPotView::RefreshBtnSavingPot);
}

void SavingPotView::OnShow() { RefreshBtnSavingPot(); }

// Forgets the bank, so that after the next show onbtnGet does nothing until a new answer has come.
void SavingPotView::OnHide() { curData_.reset(); }

void SavingPotView::RefreshBtnSavingPot() {
    FuncCommonManager::RequetSavingPotData({this, &SavingPotView::onRequetSavingPotData});
}

// A null answer is treated like a closed bank, and both close the window. The bar shows the held
// share: 30 of 120 gives 0.25, and 150 of 120 is clamped to 1.
void SavingPotView::onRequetSavingPotData(const md::GetPiggyBankDataRsp* bank) {
    // An answer can arrive after the window is hidden; taking it would refill the curData_ that
    // OnHide has cleared.
    if (!IsShow()) return;
    if (!bank || !bank->isopen()) return CloseSelf();
    curData_ = *bank;
    const md::Reward& reward = bank->rewarditem();
    SetText("boxContent/texTip", LanguageManager::Instance().GetText(kRewardLine, reward.quantity()));
    propItem_->SetData(static_cast<int>(reward.itemid()), static_cast<int>(reward.quantity()));
    costItem_->SetItemAndText(static_cast<int>(bank->costitem().itemid()),
                              static_cast<int>(bank->costitem().quantity()), "", false);
    // A bank of no size reads as empty, or as full once it holds anything, rather than dividing by nothing.
    SetFill("boxContent/boxPG/imgPg2",
            Clamp01(static_cast<float>(bank->depotitemnum()) / static_cast<float>(std::max(bank->maxdepotnum(), 1))));
}

void SavingPotView::onbtnGet() {
    if (!curData_ || !curData_->isopen()) return;
    // Exactly full passes: 120 of 120 goes on, 119 of 120 only gets the message.
    if (curData_->depotitemnum() < curData_->maxdepotnum()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"进度满时才能打开存钱罐"});
        return;
    }
    // Copied out as plain numbers, so the confirmation and the hold use the same price even if a
    // refresh replaces curData_ meanwhile.
    const int costId = static_cast<int>(curData_->costitem().itemid());
    const int costNum = static_cast<int>(curData_->costitem().quantity());
    if (!LobbyPlayerDataManager::Instance().CheckIsEnough(costId, costNum)) {
        return LobbyShopManager::CheckShowQuickRechargePop();
    }
    // Only built here and handed to the confirmation window; up to that point nothing is held or
    // requested.
    const Action open = Own([this, costId, costNum] {
        // The price is held until the answer, so that another spend of it meanwhile is priced on what this leaves.
        const auto spend = LobbyPlayerDataManager::Instance().HoldSpend(costId, costNum);
        // The callback captures the hold without using it, to keep it alive; without that capture
        // it would not outlast this action.
        FuncCommonManager::RequestSavingPotReward(Own<const md::TakePiggyBankRewardRsp*>(
            [this, spend](const md::TakePiggyBankRewardRsp* reward) { onRequestSavingPotReward(reward); }));
    });
    UIManager::OpenWindow(WindowModel::CommonConsumSureView, {CostEntries{{costId, costNum}}, "打开存钱罐", open});
}

// Shows the rewards only. The window's own refresh comes through kTakePiggyBankRewardRsp.
void SavingPotView::onRequestSavingPotReward(const md::TakePiggyBankRewardRsp* reward) {
    if (reward && IsShow()) ViewHelper::showCommonRewardView(reward->rewardlist());
}

void SavingPotView::OnBtnInfo() { ViewHelper::ShowCommonDescPopView(Text(kRulesTitle), Text(kRules)); }

}  // namespace wk
