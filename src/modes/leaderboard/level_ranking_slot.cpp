#include "modes/leaderboard/level_ranking_slot.h"

#include "core/format.h"
#include "core/text/text_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

/// The `EveryBattleLevel` board.
constexpr auto kBoard = md::LB_TYPE_EVERY_BATTLE_LEVEL;

LeaderBoardPanelBaseData& Board() { return LeaderBoardManager::Instance().getPanelData(kBoard); }

}  // namespace

void LevelRankingHead::SetItemData(const LeaderBoardItemData& row, int) {
    const auto head = GetWidget<HeadItem>("HeadItem");
    head->extraParams = {"showTips"};
    head->SetDataByRoleInfo(row.getRoleInfo());
    // Players choose their names: markup in one is shown as typed, never applied.
    SetText("nameText", PlainText(row.getName()));
    SetColor("nameText", LobbyPlayerDataManager::getUserNameColor(row.getRoleBaseInfo()));
}

void LevelRankingSlot::OnInit() {
    SetActive(true);
    SetActive("emptyText", false);
    // Heard from load to the window's end, shown or not: a re-show on the same level does not ask again.
    Listen(kGetLeaderBoardDataSuccess, &LevelRankingSlot::OnBoard);
}

void LevelRankingSlot::Refresh() {
    const std::string param = Format("{0}|{1}", SelectedLevel(), ToInt(Selection().Mode()));
    // A re-open on the level already shown keeps the board that came for it rather than asking again. Until one has
    // come each show asks again: a request that failed must not leave the level without a board for the window's life.
    if (param == shownParam_) return;
    askedParam_ = param;
    // The board emptied below is no longer the one shown: going back to its level before this one comes asks again.
    shownParam_.clear();
    // The board's pages are appended, so another level's players must go first. It is emptied here, before each
    // request, rather than when the window closes: rows left between two openings are never shown. The list is
    // emptied with it, as a new window's is, so that no player of another level stands there until the board comes.
    Board().clearData();
    heads_.Show(LeaderBoardRows());
    SetActive("emptyText", false);
    LeaderBoardManager::Instance().GetLeaderBoardData(kBoard, -1, 1, md::LB_REGION_TYPE_UNKNOWN, param,
                                                      md::LB_TIME_RANGE_UNKNOWN);
}

void LevelRankingSlot::OnBoard(md::LB_TYPE type) {
    if (type != kBoard) return;
    shownParam_ = askedParam_;
    const LeaderBoardRows& rows = Board().GetAllListData();
    SetActive("emptyText", rows.empty());
    // An empty board empties the list as well, so that no player of the level shown before stays under the text.
    heads_.Show(rows);
    if (!rows.empty()) heads_.ScrollTo(1);
}

}  // namespace wk
