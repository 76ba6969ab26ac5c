#pragma once

#include "lobby/battle_tab/main_battle_model_select_view.h"
#include "modes/arena/arena_data.h"
#include "modes/leaderboard/leader_board_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The arena's card in the mode selector: sign-up, or the tier, place, challenges left and the season countdown.
class ArenaEntry : public MainModelSelectItem {
public:
    void OnHostShow() override { RefreshArenaUI(); }

private:
    void OnInit() override;
    Task<> RefreshArenaUI();
    Task<> OnBtnSignUpClick();
};

/// A row of the arena's board: place or medal, player, fight value and score.
class ArenaLeaderBoardItem : public ListItem {
public:
    void SetItemData(const LeaderBoardItemData& row, int index);
};

/// The arena's home: tier, place, forecast, board, challenges left and the ways to the pass, rewards, records, shop.
class ArenaMainView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> ShowAsync();
    void RefreshPanel();
    void RefreshEndTime(int64_t endTime);
    Task<> OnClickChallengeBtn();
    Task<> PurchaseCallBack();

    CellList<ArenaLeaderBoardItem> rankScroll{this, "content/rankListContent/rankScroll"};
    Child<ArenaLeaderBoardItem> mineRankItem{this, "content/rankListContent/mineContent/mineItem"};
    int m_timerId = 0;
};

/// Between a match and the duel: both sides, a roll of rivals, then the battle on the fourth second.
class ArenaLoadingView : public UIWindowBase {
    void OnShow() override;
    void RefreshSide(const char* side, const RoleBaseData& role);
    void ShowRival(const LeaderBoardItemData& row);
    Task<> ShowPainting(const char* image, std::string path, int* request);
    Task<> PlayImageLoop();
    Task<> ShowMatchEnemyAnim();
    void LoadingOver();

    int m_timerId = 0;
    int m_time = 0;
    int selfAvatarPicTaskId = 0;
    int enemyAvatarPicTaskId = 0;
};

/// One duel of the player's.
class ArenaRecordItem : public ListItem {
public:
    void SetItemData(const ArenaRecordSingleData& record, int index);
};

/// The player's latest duels.
class ArenaRecordView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> Load();
    void RefreshPanel();
    void RefreshRecordList(const std::vector<ArenaRecordSingleData>& records);

    CellList<ArenaRecordItem> list_{this, "Win/rankScroll"};
};

/// A tier tab of the reward window.
class ArenaRankTabItem : public ListItem {
public:
    void SetItemData(const ArenaRankTabData& tier, bool selected, Action onClick);
};

/// A range of places and what it pays.
class ArenaRankRewardItem : public ListItem {
public:
    void SetItemData(const ArenaRewardItemData& row, ArenaRewardType type);
};

/// What each tier's places pay each day and at the season's end, and what the player's own place pays.
class ArenaRewardView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }
    void RefreshPanel();
    void RefreshRankTabList();
    void RefreshRewardList();
    void RefreshMyRewardList();
    void RefreshTimeTips();
    void RefreshCountDown();
    void SetEndTimeText(int64_t end);
    void RefreshMyRewardContentVisible();
    void RefreshTips();
    void RefreshBtnSelectBg(ArenaRewardType type);
    void OnClickRankTabItem(int rankId);
    void OnClickDailyBtn();
    void OnClickSeasonBtn();

    CellList<ArenaRankTabItem> tabs_{this, "Win/rankTabList"};
    CellList<ArenaRankRewardItem> rows_{this, "Win/rewardDetailContent/rewardList"};
    int curSelectRankId = 0;
    int myRankId = 0;
    int myRankIndex = 0;
    ArenaRewardType curSelectedType = ArenaRewardType::Daily;
    int m_timerId = 0;
};

}  // namespace wk
