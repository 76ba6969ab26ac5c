#include "lobby/battle_tab/main_battle_model_select_view.h"

#include "core/ports.h"
#include "core/text/language_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/framework/countdown.h"
#include "ui/view_helper.h"

namespace wk {

void MainModelSelectItem::SetBtnInfoStr(std::string title, std::string content) {
    infoTitleStr = std::move(title);
    infoContentStr = std::move(content);
    BindClick(btnInfo, &MainModelSelectItem::OnBtnInfoClick);
}

void MainModelSelectItem::SetBtnInfoStr(int titleId, int contentId) {
    const LanguageManager& texts = LanguageManager::Instance();
    SetBtnInfoStr(texts.GetText(titleId), texts.GetText(contentId));
}

void MainModelSelectItem::OnBtnInfoClick() const {
    if (!infoContentStr.empty()) ViewHelper::ShowCommonDescPopView(infoTitleStr, infoContentStr);
}

void MainModelSelectItem::SetShowMask(bool show) {
    SetActive(rectMask, show);
    SetInteractable(btnInfo, !show);
}

void MainModelSelectItem::ShowRank(int rankIndex) {
    SetText(textRankIndex, rankIndex < 1 ? "未上榜" : std::to_string(rankIndex));
}

void MainModelSelectItem::StartCountdown(int64_t endTime, std::function<std::string(int64_t)> text, Action onEnd,
                                         int64_t minSecondsLeft) {
    StopCountdown();
    // Compared without a difference: the end comes from the server and may be any number.
    if (endTime < ports::ServerTime() + minSecondsLeft) return;
    const auto ended = [this, onEnd] {
        countdownId_ = 0;
        onEnd();
    };
    countdownId_ =
        ShowCountdown(*this, textNextRecoverTime, endTime, "{0}", std::move(text), {.run = ended, .text = ""});
}

void MainModelSelectItem::StopCountdown() {
    StopTimer(std::exchange(countdownId_, 0));
    SetText(textNextRecoverTime, "");
}

void MainModelSelectNeedSignUpItem::ShowSignedUp(bool signedUp, std::initializer_list<const char*> signedUpParts) {
    for (const char* part : signedUpParts) SetActive(part, signedUp);
    SetActive(btnSignUp, !signedUp);
}

void MainBattleModelSelectView::OnLoadComplete() {
    BindClick("Bot/btnClose", &MainBattleModelSelectView::CloseSelf);
    // Each mode's feature claims its card (challengeItem on rectChallenge, arenaItem on rectArenaItem, worldBossItem on
    // rectItemWorldBoss, backPackSynItem on rectItemBackpackSyn, goldRushItem on rectItemGoldRush, heroTrialItem on
    // rectItemHeroTrial, weaponTrialItem on rectItemWeaponTrial, collectionTrialItem on rectItemCollectionTrial,
    // ruinsTrialItem on rectItemRuinsTrial).
    slots_.Create(SlotHost::ModeSelector, *this);
}

// Each card asks for its own data as the view shows, in the order the cards are bound, so the arena's and the
// backpack's asks come among the first rather than after the world boss's. The arena, world-boss and backpack cards
// redraw there too, which is the selector's RefreshUI.
void MainBattleModelSelectView::OnShow() {
    Listen(kOnShopPanelOpen, &MainBattleModelSelectView::CloseSelf);
    slots_.OnHostShow();
}

}  // namespace wk
