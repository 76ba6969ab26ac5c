#pragma once

#include "config/array.h"
#include "engine/tween/tween.h"
#include "lobby/shell/lobby_slots.h"
#include "ui/controls/list_view.h"

namespace md {
class BattleLevelData;
}

namespace wk {

/// One level of the carousel: its land with its boss, the player's record, and the three star chests.
class LevelCell : public UIResBase {
public:
    void Show(int index, LobbyLevelType mode);
    void OpenKeypad() const;
    /// Claims the chest if it is ready, and otherwise shows what it holds. The cell knows its level and the chest's
    /// place, so only the stars are given.
    void OnBoxRewardBtnClick(int stars) const;

    int Index() const { return level_ - 1; }

private:
    void OnInit() override;
    void OnLevelInfoBtnClick() const;
    void ShowLand(const std::string& face, bool reached);
    void RefershLevelItemBossPic(const std::string& image, const Configs::Array<Configs::Array<int>>& bosses);
    void ShowChests(const md::BattleLevelData* record);

    int level_ = 0;
    LobbyLevelType mode_ = LobbyLevelType::None;
};

/// The battle tab's row of levels. The one nearest to the middle is the selected one.
class LevelCarousel : public LobbySlot {
public:
    /// Whole blocks of five, up to the block of the first level not yet passed.
    static int LevelCount();

    /// Redraws the cells where they stand, so that a snap under way runs on.
    void Refresh() override;
    /// Brings the selected level to the middle at once.
    void CenterSelection();
    /// Points the guide at the selected level and at the right arrow.
    void FindGuideNode();
    /// Scales the cells by their distance from the middle, and returns the index of the nearest.
    int RefreshListItemsSize();
    void OnSwitchBtnClick(int index);
    void OnBtnSwitchLClick();
    void OnBtnSwitchRClick();
    void OnBtnCanGetRewardLClick();
    /// The keypad's choice.
    void OnLobbySelectLevelJump(int index);
    void RefreshSwitchBtns();
    void RefreshTextLevel();

private:
    void OnInit() override;
    void OnScrolled();
    void OnEndDrag();
    int Selected() const { return Selection().CurSelectLevelIndex(); }

    /// On the element "Scroll View" (rectScroll, scrollView).
    Child<ListView> mLevelListView{this, "Scroll View"};
    /// The snap to the nearest cell after a drag.
    Tween mAutoCenterTweener;
    /// The selection is following the list, which must not be moved to it in turn.
    bool following_ = false;
};

}  // namespace wk
