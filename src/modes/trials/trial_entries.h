#pragma once

#include <functional>
#include <string>

#include "lobby/battle_tab/main_battle_model_select_view.h"
#include "modes/trials/trail_play_mgr.h"
#include "ui/framework/view_ids.h"

namespace wk {

/// What sets one trial's card apart from the others.
struct TrialCard {
    TrailPlayMgrCore& (*manager)();
    int ticketItem;
    /// The dot of its go button.
    const char* redDot;
    /// Language id of what the info button explains.
    int infoText;
    /// Language id of the "next ticket in" text.
    int countdownText;
    /// Logged when the countdown is asked for before the trial's data has come.
    const char* noDataLine;
    std::function<std::string(const TrailPlayMgrCore&)> stageText;
    std::function<int(const TrailPlayMgrCore&)> shownCount;
    std::function<int(const TrailPlayMgrCore&)> ticketLimit;
    /// The ticket line is cleared whatever the count (else only at the limit, where its countdown stops).
    bool alwaysClearsTime;
    /// Collection and ruins write their stage after the tickets.
    bool stageLast;
    /// What its go button opens, with the trial's type.
    WindowModel window;
};

/// A trial's card in the mode selector: its stage, tickets and the time to the next ticket. The five trials share it,
/// so its steps carry the names of the first of them, the gold rush.
class TrialEntry : public MainModelSelectItem {
public:
    explicit TrialEntry(const TrialCard& card) : card_(card) {}

    void OnHostShow() override;

private:
    void OnInit() override;
    void OnResGameDataRefresh(md::InstanceType type);
    void OnSweepedResGame(md::InstanceType type);
    void OnItemCountChange(int itemId);
    void RefreshGoldRushUI();
    /// An empty stage leaves the text as it stands.
    void RefreshStageText();
    void RefreshGoldRushTicketNum();
    void RefreshGoldRushTicketRecoverTime();
    void OnBtnGoGoldRushClick();
    /// Open, and with a window to go to.
    bool IsShown() const;
    TrailPlayMgrCore& Manager() const { return card_.manager(); }

    const TrialCard& card_;
};

/// The cards of the gold rush, hero, weapon and collection trials.
const TrialCard& GoldRushCard();
const TrialCard& HeroTrialCard();
const TrialCard& WeaponTrialCard();
const TrialCard& CollectionTrialCard();

}  // namespace wk
