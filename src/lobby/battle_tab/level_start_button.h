#pragma once

#include "lobby/levels/lobby_change_power_manager.h"
#include "lobby/shell/lobby_slots.h"

namespace wk {

/// One energy multiplier of the power-rate box.
class ChangePowerItem : public ListItem {
public:
    /// Binds the cell to a choice (_data); its tap (OnClick) runs `onChosen`, the choice's click action (its
    /// _clickAction, handed over with each fill rather than kept by SetClickAction). The list's index, which a cell
    /// would not use, is not taken.
    void SetItemData(const ChangePowerItemData& data, Action onChosen);
};

/// The battle tab's start button with its cost, and the power-rate box that a points competition adds to it. The
/// tab's (MainBattlePanel's) OnBtnStart is this widget's.
class LevelStartButton : public LobbySlot {
public:
    void OnHostShow() override { powerBox_.SetActive(false); }
    void Refresh() override { RefreshStartBtns(); }
    void RefreshStartBtns();

private:
    void OnInit() override;
    bool CanStart() const;
    void RefreshCost(bool multiplied);
    /// Leaves room on the right of the cost for the power-rate button.
    void SetBtnStartRect(int nowX);
    void RefreshQuickBattleTitle();

    /// A press: first asks whether the level can be won without a battle.
    Task<> OnBtnStart();
    /// Turns presses away for a while.
    void StartCooldown(float seconds);
    /// Starts the selected level.
    void OnBtnStartClick();
    void StartElite();

    /// True when the competition's tip was shown in place of a start.
    bool ShowCompetitionTip();
    void OnBtnChangePowerClick();
    void OnBtnChangePowerBlockClick();
    void RefreshChangePowerScroll();
    void ClickChangePowerItem(int ratio);
    void UpdateChangePower();

    Child<> powerButton_{this, "btnStart/btnChangePower"};
    Child<> powerCountdown_{this, "btnStart/btnChangePower/textChangePower"};
    Child<> powerBox_{this, "btnChangePowerBlock"};
    /// Its cells keep the choices last bound (itemList).
    CellList<ChangePowerItem> changePowerpowerScroll{this, "btnChangePowerBlock/changePowerBox/changePowerScroll"};
    /// The power-rate countdown's timer, 0 while none runs rather than -1: the shared countdown answers 0 when it left
    /// no timer.
    int changePowerID = 0;
    bool isCooldown = false;
    /// The rates have been listed once; a later listing shows the end of the list.
    bool isInitChangePowerBox = false;
};

}  // namespace wk
