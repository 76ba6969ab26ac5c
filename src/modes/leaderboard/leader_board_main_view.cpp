/*
 * Runs the leaderboard window: the first showing clones a tab for each configured board, and
 * `onRechangeBtn` is the one path that switches boards, for the opening choice as for a click.
 * Each page is built when its board is first chosen, then kept and only shown or hidden. Which
 * board is selected is kept as a flag on the manager's board data, and the tabs draw their
 * highlight from it. The board data outlives the window, so closing it empties the rows
 * explicitly.
 */
#include "modes/leaderboard/leader_board_main_view.h"

#include "base/plunder/season_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "modes/leaderboard/leader_board_ruins.h"
#include "modes/leaderboard/leader_board_tiered_panels.h"
#include "modes/leaderboard/leader_board_world_boss.h"
#include "modes/leaderboard/rank_reward_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// Where each board's page sits in the window.
constexpr const char* leaderBoardLevelPanel = "panelContent/LeaderBoardLevelPanel";
constexpr const char* leaderBoardCombatPanel = "panelContent/LeaderBoardCombatPanel";
constexpr const char* leaderBoardChallengePanel = "panelContent/LeaderBoardChallengePanel";
constexpr const char* leaderBoardHardLevelPanel = "panelContent/LeaderBoardHardLevelPanel";
constexpr const char* leaderBoardSeasonRankPanel = "panelContent/LeaderBoardSeasonRankPanel";
constexpr const char* leaderBoardWorldBossPanel = "panelContent/LeaderBoardWorldBossPanel";
constexpr const char* ruinsRankPanel = "panelContent/RuinsRankPanel";

LeaderBoardManager& Boards() { return LeaderBoardManager::Instance(); }

// Open means listed by the server, which is separate from being unlocked by the player's level.
bool IsOpen(md::LB_TYPE type) { return std::ranges::count(Boards().getOpenListData(), type) > 0; }

}  // namespace

// `SetBoard` must have run, since the board is read without a null check.
void LeaderBoardMainTab::updateView() {
    constexpr char nameText[] = "text";
    SetText(nameText, itemData->getName());
    SetActive("icon", itemData->getIsSelected());
    SetActive("lockIcon", !itemData->isUnlock());
}

void LeaderBoardMainView::OnInit(const Args& args) {
    // Openers pass the board as its enumerator or as its number.
    const auto first = args.GetOr<md::LB_TYPE>(0, static_cast<md::LB_TYPE>(args.GetInt(0)));
    // Without a positive type `initShowType` stays unknown, and `FirstBoard` picks the fallback.
    if (first > 0) initShowType = first;
}

void LeaderBoardMainView::OnShow() {
    // This check also guarantees a non-empty open list, which `FirstBoard` relies on when it takes
    // `front()`.
    if (!Boards().isEffective()) return CloseSelf();
    // Built on the first showing only: another would clone every tab a second time.
    if (std::exchange(built_, true)) return;
    for (LeaderBoardPanelBaseData* board : Boards().getPanelList()) {
        const Ref<Node> button = Instantiate("tabScroll/Viewport/tabContent/btn1");
        const auto tab = GetWidget<LeaderBoardMainTab>(button);
        tab->SetBoard(*board);
        tabItemViewList.push_back(tab);
        // The type is captured by value, because `board` changes with each turn of the loop.
        BindClick(button, [this, type = board->getLbType()] { onRechangeBtn(type); });
    }
    BindClick("Bot/btnReturn", &LeaderBoardMainView::CloseSelf);
    BindClick("Bot/btnShowReward", [] {
        // The selected rank id is read at the click, not when the button is bound, so the reward
        // window gets the current choice.
        UIManager::OpenWindow(WindowModel::RankRewardInfoView, {RankRewardManager::Instance().getSelectRankID()});
    });
    onRechangeBtn(FirstBoard());
}

// No requested board, or one that is locked, gives the battle level board if it is open and
// otherwise the first open one. A requested board that is unlocked but not open goes straight to
// the first open one, even when the battle level board is open.
md::LB_TYPE LeaderBoardMainView::FirstBoard() const {
    const md::LB_TYPE fallback =
        IsOpen(md::LB_TYPE_RANK_BATTLE_LEVEL) ? md::LB_TYPE_RANK_BATTLE_LEVEL : Boards().getOpenListData().front();
    if (initShowType == md::LB_TYPE_UNKNOWN || !Boards().isUnlockByType(initShowType)) return fallback;
    return IsOpen(initShowType) ? initShowType : Boards().getOpenListData().front();
}

void LeaderBoardMainView::onRechangeBtn(md::LB_TYPE type) {
    // The lock is checked before anything changes, so clicking a locked tab shows the tip and
    // leaves the current page and highlight alone.
    if (!Boards().isUnlockByType(type)) return ViewHelper::showTipView(Boards().getPanellockTip(type));
    if (type == curShowType) return;
    curShowType = type;
    // The flags must be set before the tabs redraw, since `updateView` reads them.
    Boards().setPanelIsSelected(type);
    for (const Ref<LeaderBoardMainTab>& tab : tabItemViewList) tab->updateView();
    ShowPages();
    SetActive("Bot/btnShowReward", false);
}

Ref<LeaderBoardBasePanel> LeaderBoardMainView::BuildPage(LeaderBoardPanelBaseData& data) {
    // The page class cannot be deduced from the path, so each case names it through `operator()`.
    // A class used here needs an `Init` that takes the board data, and must convert to the base
    // panel's `Ref`.
    const auto build = [&]<class Page>(const char* path) -> Ref<LeaderBoardBasePanel> {
        const auto page = GetWidget<Page>(path);
        page->Init(data);
        return page;
    };
    switch (data.getLbType()) {
        case md::LB_TYPE_RANK_BATTLE_LEVEL: return build.operator()<LeaderBoardLevelPanel>(leaderBoardLevelPanel);
        case md::LB_TYPE_RANK_FIGHT_VALUE: return build.operator()<LeaderBoardCombatPanel>(leaderBoardCombatPanel);
        case md::LB_TYPE_RANK_CHALLENGE_LEVEL:
            return build.operator()<LeaderBoardChallengePanel>(leaderBoardChallengePanel);
        case md::LB_TYPE_RANK_HARD_BATTLE_LEVEL:
            return build.operator()<LeaderBoardHardLevelPanel>(leaderBoardHardLevelPanel);
        case md::LB_TYPE_RANK_LVRANK: return build.operator()<LeaderBoardSeasonRankPanel>(leaderBoardSeasonRankPanel);
        case md::LB_TYPE_RANK_WORLD_BOSS: return build.operator()<LeaderBoardWorldBossPanel>(leaderBoardWorldBossPanel);
        case md::LB_TYPE_RANK_RUIN_INSTANCE: return build.operator()<RuinsRankPanel>(ruinsRankPanel);
        default: return {};
    }
}

void LeaderBoardMainView::ShowPages() {
    const bool built =
        std::ranges::any_of(panelViewDic, [this](const auto& page) { return page.first == curShowType; });
    // A null page is stored too, so a board without a page is looked up once and not tried again
    // on each switch.
    if (!built) panelViewDic.emplace_back(curShowType, BuildPage(Boards().getPanelData(curShowType)));
    for (const auto& [type, page] : panelViewDic) {
        // A configured board that has no page of its own here shows nothing, and its tab selects an empty window.
        if (!page) continue;
        type == curShowType ? page->showPanel() : page->hidePanel();
    }
}

void LeaderBoardMainView::OnDestroy() {
    // Pages and tabs are let go before the rows they draw from are cleared. The boards themselves
    // stay with the manager, as do plain boards' rows by rank id, which `clearData` does not
    // touch.
    panelViewDic.clear();
    tabItemViewList.clear();
    Boards().clearAllPanelData();
    RankRewardManager::Instance().clearSelectRankID();
    SeasonManager::Instance().Data().clearSelectRankID();
}

}  // namespace wk
