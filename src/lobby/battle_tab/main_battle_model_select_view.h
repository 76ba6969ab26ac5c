#pragma once

#include <functional>

#include "lobby/shell/lobby_slots.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// The base of one mode's card in the selector. The mode's feature derives from it and claims the card's slot.
class MainModelSelectItem : public LobbySlot {
public:
    /// What the info button explains; nothing while the content is empty.
    void SetBtnInfoStr(std::string title, std::string content);
    /// The same from two language ids.
    void SetBtnInfoStr(int titleId, int contentId);
    void OnBtnInfoClick() const;
    /// Covers the card with its lock, which says `textMaskTip`.
    void SetShowMask(bool show);

protected:
    // The card's children, found below its own node (itemRect). Those that nothing writes (textOwnNumText, levelText,
    // rectLimitOpen) are left out, and one overlay (rectMask) does the work of two (rectMask2).
    static constexpr char textCanChallenge[] = "textCanChallenge";
    static constexpr char textNextRecoverTime[] = "timeText";
    static constexpr char imgNumBg[] = "imgNumBg";
    static constexpr char rectCostItemHor[] = "imgNumBg/CostItemHor";
    static constexpr char btnGo[] = "btnGo";
    static constexpr char redDotItem[] = "btnGo/RedDotItem";
    static constexpr char btnInfo[] = "btnInfo";
    static constexpr char btnLeaderBoard[] = "btnLeaderBoard";
    static constexpr char textRankIndex[] = "btnLeaderBoard/textRankIndex";
    static constexpr char rectMask[] = "rectMask";
    static constexpr char textMaskTip[] = "rectMask/textMaskTip";

    void ShowRank(int rankIndex);
    /// Counts down to a time of the server's clock, in place of any countdown that runs, when at least `minSecondsLeft`
    /// are left; otherwise the label is cleared. The label is cleared at the end too.
    void StartCountdown(int64_t endTime, std::function<std::string(int64_t secondsLeft)> text, Action onEnd = {},
                        int64_t minSecondsLeft = 1);
    void StopCountdown();

    /// A widget of the card's template, which goes with the card, so no OnDestroy destroys it.
    Child<CostItem> costItem_{this, rectCostItemHor};

private:
    std::string infoTitleStr;
    std::string infoContentStr;
    /// The card's one countdown, whichever mode it counts for (challengeRecoverTimerId, m_ArenaTimerId,
    /// m_BackpackSynTimerId, goldRecoverTimerId, heroRecoverTimerId, weaponRecoverTimerId, collectionRecoverTimerId,
    /// ruinsRecoverTimerId).
    int countdownId_ = 0;
};

/// The card of a mode that needs a sign-up before it can be entered: until then its sign-up button stands in for the
/// go button.
class MainModelSelectNeedSignUpItem : public MainModelSelectItem {
protected:
    static constexpr char btnSignUp[] = "btnSignUp";
    static constexpr char signUpRedDotObj[] = "btnSignUp/RedDotItem";

    /// Shows the go button with `signedUpParts`, or the sign-up button alone.
    void ShowSignedUp(bool signedUp, std::initializer_list<const char*> signedUpParts);
};

/// The list of the side modes, a card for each that is open.
class MainBattleModelSelectView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    /// Draws the cards that have a record already at once, so that a card shown again never waits for its reply with
    /// the template's texts.
    void OnRefresh() override { slots_.Refresh(); }
    void OnDestroy() override { slots_.Destroy(); }

    LobbySlots slots_;
};

}  // namespace wk
