/*
 * Shows a guild leaderboard with a podium, a scrolling list and the player's own row, switchable
 * between season and week. Everything drawn comes from the leaderboard manager's stored data for
 * one board, where the rank kind serves as the id of the rows wanted. A refresh may send a
 * request, but it draws at once from what is stored; the reply arrives as an event and draws again
 * without asking. Closing the window clears the stored board.
 */
#include "social/guild/guild_pvp_rank_view.h"

#include "core/text/language_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/platform/platform_manager.h"
#include "social/guild/guild_home_panel.h"
#include "social/guild/guild_manager.h"
#include "social/guild/guild_war_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr md::LB_TYPE kBoard = md::LB_TYPE_RANK_CLAN_BATTLE;
constexpr int kRulesText = 70012;
constexpr int kRulesTitle = 70013;
/// The podium places, first, second and third (`topItemGoList`; their views are its `topItemViewList`).
constexpr const char* topItemGoList[] = {"content/top1", "content/top2", "content/top3"};

// A reference to the manager's own data, not a copy: the clearing in OnDestroy acts on the store
// itself.
LeaderBoardPanelBaseData& Board() { return LeaderBoardManager::Instance().getPanelData(kBoard); }
int RankId(GuildPVPRankType kind) { return static_cast<int>(kind); }

std::string PlaceText(const LeaderBoardItemData& row) {
    // Places count from 1, so an index of 0 or below reads as unranked.
    return row.getIndex() < 1 ? std::string("未上榜") : std::to_string(row.getIndex());
}

/// The badge, name and stars of a row's guild.
void ShowClan(UIResBase& view, const LeaderBoardItemData& row, const std::string& prefix) {
    // Dereferenced unchecked: callers must have made sure that the row has a guild.
    const md::Clan& clan = *row.GetClan();
    // Without a badge path the sprite stays as it is, while name and stars are still written.
    if (const std::string badge = GuildManager::GetGuildIconById(clan.icon()); !badge.empty()) {
        view.SetSprite(prefix + "guildBadge", badge);
    }
    view.SetText(prefix + "nameText", PlainText(clan.name()));
    view.SetText(prefix + "scoreText", row.getBattleLevel());
}

}  // namespace

void GuildPVPRankItem::SetItemData(const LeaderBoardItemData& data, int) {
    if (!data.GetClan()) return;
    SetText("rankText", PlaceText(data));
    ShowClan(*this, data, {});
}

void GuildPVPTopRankItem::SetData(const LeaderBoardItemData& data) {
    // Switched before the guild check, so that a place without a guild still changes to its empty
    // look.
    SetActive("hasInfo", !data.isNoInfo());
    SetActive("noInfo", data.isNoInfo());
    if (!data.GetClan()) return;
    SetText("rankText", PlaceText(data));
    ShowClan(*this, data, "hasInfo/");
    if (const md::RoleBaseInfo* role = data.getRoleBaseInfo()) {
        SetColor("hasInfo/nameText", LobbyPlayerDataManager::getUserNameColor(role));
    }
}

void GuildPVPRankView::OnLoadComplete() {
    BindClick("btnReturn", &GuildPVPRankView::CloseSelf);
    BindClick("content/btnSeason", [this] { SelectKind(GuildPVPRankType::Season); });
    BindClick("content/btnWeek", [this] { SelectKind(GuildPVPRankType::Week); });
    BindClick("content/btnReward", [this] {
        auto& bands = GuildWarManager::Instance().GetGuildWarData().m_GuildPVPRankData;
        // The kind is read at the click, so the prizes follow the tab selected at that moment.
        UIManager::OpenWindow(WindowModel::MazeRankRewardView, {bands.GetRewardListByType(curRankType)});
    });
    BindClick("content/btnInfo", [] {
        const auto& texts = LanguageManager::Instance();
        UIManager::OpenWindow(WindowModel::CommonDescPopView, {texts.GetText(kRulesTitle), texts.GetText(kRulesText)});
    });
    // Below a notch, the content moves down and the podium's backdrop reaches up by as much.
    for (const char* place : topItemGoList) SetActive(place, true);
    if (PlatformManager::GetSafeAreaTop() != 0) FitBelowSafeArea(*this, "content", "content/topBg");
    Listen(kGetLeaderBoardDataSuccess, [this](md::LB_TYPE type) {
        // The event is shared by all boards, hence the type check. False matters here: asking
        // again on each reply would make every reply cause the next request.
        if (type == kBoard) RefreshPanel(false);
    });
    Listen(kGuildRemovedNotice, &GuildPVPRankView::CloseSelf);
}

void GuildPVPRankView::OnShow() { RefreshPanel(true); }

void GuildPVPRankView::OnDestroy() {
    curRankType = GuildPVPRankType::Season;
    isFirstEnter = true;
    // Every opening starts from an empty board.
    Board().clearDicData();
}

void GuildPVPRankView::SelectKind(GuildPVPRankType kind) {
    if (kind == curRankType) return;
    curRankType = kind;
    // The selected mark over the kind buttons (`buttonList`: season, week).
    SetActive("content/btnSeason/icon", kind == GuildPVPRankType::Season);
    SetActive("content/btnWeek/icon", kind == GuildPVPRankType::Week);
    // The exchange runs only when Week is chosen, as the && stops before it for Season. Going
    // Season, Week, Season, Week therefore asks once, at the first Week; the other switches draw
    // from the stored rows. Season needs no such flag, since OnShow asks for the kind selected
    // when the window opens.
    const bool firstWeek = kind == GuildPVPRankType::Week && std::exchange(isFirstEnter, false);
    RefreshPanel(firstWeek);
}

void GuildPVPRankView::RefreshPanel(bool isNeedReq) {
    const int rankId = RankId(curRankType);
    if (isNeedReq) {
        // Not waited for: the lines below draw the rows already stored, possibly none, and the
        // listener for the reply draws the new ones.
        LeaderBoardManager::Instance().GetLeaderBoardData(kBoard, rankId, 1, md::LB_REGION_TYPE_UNKNOWN, {},
                                                          md::LB_TIME_RANGE_UNKNOWN);
    }
    if (IsDestroy()) return;
    const LeaderBoardPanelBaseData& rankInfo = Board();
    rankList.Show(rankInfo.getLeftListData(rankId));
    // Uses the list's own count, so it has to follow Show.
    SetActive("content/noDataText", rankList.Count() == 0);
    const LeaderBoardItemData* mine = rankInfo.getMineData(rankId);
    SetActive("content/mine", mine != nullptr);
    // The player's row has no position in the list; SetItemData ignores the index, so -1 only
    // fills the argument.
    if (mine) myRankItem->SetItemData(*mine, -1);
    // A board that does not give all three places leaves the podium as it stands.
    const LeaderBoardRows podium = rankInfo.getTop3Data(rankId);
    if (podium.size() != std::size(topItemGoList)) return;
    for (size_t i = 0; i < podium.size(); ++i) {
        // Paired by position: podium[0] goes to "content/top1", podium[2] to "content/top3".
        GetWidget<GuildPVPTopRankItem>(topItemGoList[i])->SetData(podium[i]);
    }
}

}  // namespace wk
