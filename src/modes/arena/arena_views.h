#pragma once

#include "lobby/battle_tab/main_battle_model_select_view.h"
#include "modes/arena/arena_data.h"
#include "modes/leaderboard/leader_board_data.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace wk {

/// The arena's card in the mode selector: sign-up, or the tier, place, challenges left and the season countdown.
class ArenaEntry : public MainModelSelectNeedSignUpItem {
public:
    void OnHostShow() override { RefreshArenaUI(); }

private:
    void OnInit() override;
    Task<> RefreshArenaUI();
    Task<> OnBtnSignUpClick();
};

/// A row of the arena's board: place or medal, player, fight value and score.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ArenaLeaderBoardItem : public ListItem {
public:
    void SetItemData(const LeaderBoardItemData& itemData, int index);
};

/// The arena's home: tier, place, forecast, board, challenges left and the ways to the pass, rewards, records, shop.
class ArenaMainView : public UIWindowBase {
public:
    void RefreshPanel();
    void OnReqRankInfoSucc(md::LB_TYPE type);
    Task<> OnClickChallengeBtn();
    void OnClickInfoBtn();
    void OnClickBattlePassBtn();
    void OnClickRewardBtn();
    void OnClickRecordBtn();
    void OnClickShopBtn();
    void OnClickItemBtn();
    Task<> PurchaseCallBack();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> ShowAsync();
    void RefreshEndTime(int64_t endTime);
    void OnGetItemByIndex(ArenaLeaderBoardItem& cell, int index);
    void OnDestroy() override;

    /// The arena's board and standing, borrowed from the manager while shown.
    ArenaRankData* rankData = nullptr;
    CellList<ArenaLeaderBoardItem> rankScroll{this, "content/rankListContent/rankScroll"};
    Child<ArenaLeaderBoardItem> mineRankItem{this, "content/rankListContent/mineContent/mineItem"};
    int m_timerId = 0;

    static constexpr char textNum[] = "content/Bot/item/itemNum";
};

/// Between a match and the duel: both sides, a roll of rivals, then the battle on the fourth second.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ArenaLoadingView : public UIWindowBase {
public:
    void RefreshPanel();
    void RefreshMySelfInfo(const RoleBaseData& role);
    Task<> RefreshMySelfPaiting(std::string path);
    void ShowEnemyInfo(const RoleBaseData& role);
    void RefreshEnemyInfo(const RoleBaseData& role);
    Task<> PlayImageLoop();
    /// Rolls rivals from the board past the enemy side, then settles on `opponent`.
    Task<> ShowMatchEnemyAnim(RoleBaseData opponent);
    void LoadingOver();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void ShowRival(const LeaderBoardItemData& row);
    Task<> ShowPainting(const char* image, std::string path, int* request);

    /// The match being shown, borrowed from the manager.
    const ArenaMatchData* matchData = nullptr;
    /// The frames of the flashing loop, in child order.
    std::vector<Ref<Node>> m_AnimImgs;
    int m_timerId = 0;
    int m_time = 0;
    int selfAvatarPicTaskId = 0;
    int enemyAvatarPicTaskId = 0;
    Ref<HeadItem> myHeadItemView;
    Ref<HeadItem> enemyHeadItemView;

    static constexpr char myInfo[] = "content/info/myInfo";
    static constexpr char myName[] = "content/info/myInfo/myName";
    static constexpr char myFightValue[] = "content/info/myInfo/fightBox/myFightValue";
    static constexpr char enemyInfo[] = "content/info/enemyInfo";
    static constexpr char enemyName[] = "content/info/enemyInfo/enemyName";
    static constexpr char enemyFightValue[] = "content/info/enemyInfo/fightBox/enemyFightValue";
};

/// One duel of the player's. Its parts are found by path as it fills, so it needs no Init, and it holds nothing that an
/// OnDestroy would drop: the record shown (its data) is handed to each fill and not kept.
class ArenaRecordItem : public ListItem {
public:
    void SetItemData(const ArenaRecordSingleData& record, int index);
    void RefreshHeadItem(const RoleBaseData* role);
    void RefreshPlayerName(const std::string& name);
    void RefreshFightText(int32_t fightValue);
    void RefreshTimeText(const std::string& time);
    void RefreshResultText(bool win);
    void RefreshChanllengeIcon(bool attacker);
    void RefreshScoreChangeLabel(const std::string& change);
};

/// The player's latest duels.
class ArenaRecordView : public UIWindowBase {
public:
    void RefreshPanel();
    void RefreshRecordList(const std::vector<const ArenaRecordSingleData*>& records);
    void OnGetItemByIndex(ArenaRecordItem& cell, int index);

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override { recordData = nullptr; }
    Task<> Load();

    /// The player's duels, borrowed from the manager while shown.
    ArenaRecordData* recordData = nullptr;
    CellList<ArenaRecordItem> recordList{this, "content/rewardDetailContent/recordList"};
};

/// A tier tab of the reward window. Like the reward row below, it finds its parts by path as it fills, so it has no
/// Init and keeps no data; its fill takes the selection too, which it marks (SetSelect) with the rest.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ArenaRankTabItem : public ListItem {
public:
    void SetOnClick(Action onClick);
    void SetItemData(const ArenaRankTabData& tier, bool selected);
    void SetSelect(bool selected);
    void RefreshRankName(const std::string& name);
    void RefreshRankIcon(const std::string& path);
    void RefreshMyRankNoteIcon(bool mine);
};

/// A range of places and what it pays.
class ArenaRankRewardItem : public ListItem {
public:
    void SetRewardType(ArenaRewardType type) { rewardType = type; }
    void SetItemData(const ArenaRewardItemData& row);
    /// The rewards go to the prop strip `propScroll`, which makes and reuses their widgets (`itemViewList`,
    /// `createListItem`) from its `propItem` template under `propContent`.
    void RefreshRewardList(const std::vector<PropData>& rewards);
    void RefreshTop3Bg(bool top3, const std::string& path);
    void RefreshRankLevelDesc(const std::string& text);
    void HideAllPropItem();
    /// Lets go of the reward cells.
    void ClearItemViewList() { HideAllPropItem(); }

private:
    void OnDestroy() override { ClearItemViewList(); }

    ArenaRewardType rewardType = ArenaRewardType::Daily;
};

/// What each tier's places pay each day and at the season's end, and what the player's own place pays.
class ArenaRewardView : public UIWindowBase {
public:
    void RefreshPanel();
    void RefreshRankTabList();
    void RefreshRewardList();
    void RefreshMyRank();
    /// The own rewards go to a prop strip, which makes and reuses their widgets (`itemViewList`, `createListItem`).
    void RefreshMyRewardList();
    void HideAllPropItem();
    void RefreshTimeTips();
    void RefreshCountDown();
    void SetEndTimeText(int64_t end);
    void RefreshMyRewardContentVisible();
    void RefreshTips();
    void RefreshBtnSelectBg(const char* button);
    void OnGetItemByIndex(ArenaRankRewardItem& cell, int index);
    void OnGetRankItemByIndex(ArenaRankTabItem& cell, int index);
    void OnClickRankTabItem(int rankId);
    void OnClickDailyBtn();
    void OnClickSeasonBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    /// The reward table, borrowed from the manager while shown.
    ArenaRewardData* arenaRewardData = nullptr;
    std::vector<ArenaRankTabData> rankTabs_;
    std::vector<const char*> buttonList;
    CellList<ArenaRankTabItem> rankTabList{this, "content/tabContent/rankTabList"};
    CellList<ArenaRankRewardItem> rewardScrollView{this, "content/rewardDetailContent/rewardScrollView"};
    int curSelectRankId = 1001;  // the first tier, until the window opens on the player's own
    int myRankId = 0;
    int myRankIndex = 0;
    ArenaRewardType curSelectedType = ArenaRewardType::Daily;
    int m_timerId = 0;
};

}  // namespace wk
