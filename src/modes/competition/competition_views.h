#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "lobby/shell/lobby_slots.h"
#include "modes/competition/short_point_competition_manager.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "ui/framework/ui_base.h"
#include "ui/reward_list.h"

namespace wk {

/// Whether a battle of the campaign level (from 0) earns points: the first unpassed one, and any not yet won with
/// three stars.
bool LevelCountsForCompetition(int index);

/// The battle tab's competition button: the play competition's banner, its countdown and rate, and arrows to the
/// nearest levels that count.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ShortPointBtnView : public LobbySlot {
public:
    void Refresh() override { RefreshView(); }
    /// Shows the button while the selected level counts, sets the arrows and the selected competition's rate.
    void RefreshView();
    /// What an arrow does with the level it points to; by default the battle tab selects it.
    void SetRefreshShortPoint(std::function<void(int)> selectLevel) { RefreshShortPoint = std::move(selectLevel); }
    /// The level that the battle tab has selected.
    void SetCurSelect(LobbyLevelType type, int levelIndex);
    /// Whether a start of the selected level earns points: a level that counts, outside the elite mode.
    bool IsOpenCompetition() const;
    /// Whether the selected level, `curSelectLevelIndex`, counts for the competition.
    bool BranchNowLevelIsShortPoint() const;
    /// Starts the timers that are not running.
    void InitTimer();
    void OnBtnShortPoint();
    void OnBtnLShortPointLevel();
    void OnBtnRShortPointLevel();

private:
    void OnInit() override;
    // Both read the selected level, `curSelectLevelIndex`.
    int CalculateNearstRightCanInShortPointLevel() const;
    int CalculateNearstLeftCanInShortPointLevel() const;
    void StopTimers();
    Task<> UpdateShortPointMsg();
    void ProcessLogic(const ShortPointCompetitionData* competition);
    void UpdateShortPointTimerContinue();

    std::function<void(int)> RefreshShortPoint;
    LobbyLevelType curSelectBattleType = LobbyLevelType::None;
    int curSelectLevelIndex = 0;
    /// The rotation and countdown timers, 0 when not running: no timer has id 0, and a stopped one never ticks again,
    /// so the ticks need not test their id.
    int shortTimerID = 0;
    int shortTimerTimeContinueID = 0;
    int timerMax = 0;
    int nearstLeftShortPointLevel = -1;
    int nearstRightShortPointLevel = -1;
};

/// A row of a competition's board: place or medal, player, points and the rewards of the place.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ShortPointRankItem : public ListItem, private RankedRow {
public:
    ShortPointRankItem();
    void SetItemData(const LeaderBoardItemData& row, int index);

private:
    void OnInit() override;
};

/// A competition: its board with the rewards of each place, the player's row, its theme and its countdown. It shows the
/// selected competition (its `nowData`), which every opener selects first, so it takes no argument.
class ShortPointMainView : public UIWindowBase {
public:
    void OnClickHelp();
    void OnGetItemByIndex(ShortPointRankItem& cell, int index);
    void RefreshUI();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    void OnReqRankInfoSucc(md::LB_TYPE type);
    void StartToTimer();
    void RemoveToTimer();

    /// The competition's board, kept by the leaderboard manager.
    LeaderBoardPanelBaseData* rankInfo = nullptr;
    int shortTimerID = -1;
    CellList<ShortPointRankItem> rankScroll{this, "Win/rankList"};
    Child<ShortPointRankItem> mineItemView{this, "Win/mineContent/mineItem"};
};

/// A competition of the summary's list.
class ShortPointSelectItem : public ListItem {
public:
    void SetItemData(const md::CompetitionRankDetail& detail, int index);

    std::function<void(const md::CompetitionRankDetail&)> OnClickAction;
    void OnClick();

private:
    void OnInit() override;

    md::CompetitionRankDetail _data;
};

/// After a battle: what it earned in each competition, by monster kind or by attribute, the multipliers, the points
/// and the places gained. Argument: the standings of the battle.
class ShortPointSummaryView : public UIWindowBase {
public:
    void OnAgreeBtn();
    void OnClickSelectItem(const md::CompetitionRankDetail& detail);
    void SetContent();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void SetBasicPoint(const md::CompetitionRankDetail& detail);
    void SetBeiAdd(const md::CompetitionRankDetail& detail);
    void SetSummaryPoint(const md::CompetitionRankDetail& detail);
    void SetCompetitionIndex(const md::CompetitionRankDetail& detail);
    /// The banner, the title image and, for a damage competition, its attribute's icon.
    void RefreshUI(const md::CompetitionRankDetail& detail);
    void RefreshRankScroll();
    void OnGetItemByIndex(ShortPointSelectItem& cell, int index);
    void ShowPart(int index, int64_t value, const std::string& label);

    std::vector<md::CompetitionRankDetail> competitionDetailList;
    md::CompetitionRankDetail nowChooseCompetition;
    /// Base points by monster kind, for score competitions.
    std::map<int, int32_t> basicPointDic;
    CellList<ShortPointSelectItem> rankScroll{this, "Win/competeList"};
};

/// A competition is over: the place held and its rewards, claimed on closing. Argument: the end notice.
class ShortPointFinishView : public UIWindowBase {
public:
    void CloseToDo();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnDestroy() override;
    /// The title image and banner of the ended competition's season, and its attribute's icon.
    void RefreshUI();
    static Task<> Claim(md::NoticeCompetitionSummary notice);

    /// Its id, reward list and detail are the window's `competitionID`, `rewardList` and `detail`.
    md::NoticeCompetitionSummary notice_;
    RewardList nowRewardList;
    bool closing_ = false;
};

/// A running competition of the list.
class ShortPointGeneralItem : public ListItem {
public:
    void SetRefreshAction(Action onOver) { refreshAction = std::move(onOver); }
    void SetItemData(const ShortPointCompetitionData* competition, int index);
    bool IsCountingDown() const { return _competitionTimer > 0; }
    void OnClick() const;

private:
    void OnInit() override;
    void UpdateCountdown();
    void OnDestroy() override;

    /// The end of the competition shown, kept by value: a data reply replaces the records that the list was given.
    int64_t overTime_ = 0;
    /// The group id of the competition shown, which a tap selects.
    int groupId_ = 0;
    int _competitionTimer = -1;
    Action refreshAction;
};

/// The running competitions, when there are several.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ShortPointGeneralView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnGetItemByIndex(ShortPointGeneralItem& cell, int index);

    std::vector<const ShortPointCompetitionData*> list;
    CellList<ShortPointGeneralItem> rankScroll{this, "content/rankScroll"};
};

/// The pages of a competition's instructions, one shown at a time.
class InstructionItem {
public:
    explicit InstructionItem(Ref<Node> pages) : pages_(std::move(pages)) {}
    void RefreshAllUI(int pageCount);
    void AddPageIndex(int pageCount);
    void DeletePageIndex(int pageCount);

    int boxIndex = 0;

private:
    Ref<Node> pages_;
};

/// How a competition works, a page at a time. Argument: the competition.
class ShortPointInstructionView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnDestroy() override;
    Task<> LoadPages();
    void ForgetPages();
    void RefreshBox();

    std::string pagesPath_;
    Ref<Node> pages_;
    std::optional<InstructionItem> _instructionItem;
    int pageIndex = 0;
    int pageCount_ = 0;
    int descPage_ = 0;
};

/// Overtaking another player: the two rows swap places and fade out.
class ShortPointCompeteView : public UIWindowBase {
    void OnLoadComplete() override;
    void PlayAnimation();

    static constexpr char topBox[] = "content/topBox";
    static constexpr char downBox[] = "content/downBox";
    static constexpr char topHead[] = "content/topBox/TopHead";
    static constexpr char downHead[] = "content/downBox/downHead";
    // downName, downIndex, downImg, downChangeNum and their top twins show what the layout gives them: none is bound.
};

/// Offers the stamina multiplier before a start; either button runs the offer. Argument: the action of the offer.
class ShortPointTipsView : public UIWindowBase {
public:
    void ClosePage();

private:
    void OnInit(const Args& args) override { onClickAction = args.GetOr<Action>(0); }
    void OnLoadComplete() override;

    Action onClickAction;
};

}  // namespace wk
