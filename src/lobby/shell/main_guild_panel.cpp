#include "lobby/shell/main_guild_panel.h"

#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/session/socket_manager.h"
#include "proto/clan/ctl_clan.pb.h"

namespace wk {

// The tab shows and hides as the others do, its screen with it. "panelContent" is reached by path (no InitComp).
void MainGuildPanel::OnShow() {
    AddEvent();
    RefreshPanel();
}

// The notices are heard only while the tab is shown: the hiding takes them back (RemoveEvent).
void MainGuildPanel::AddEvent() {
    const auto onJoined = Own<const md::NoticeJoinedClan&>(&MainGuildPanel::OnJoinClanCallBack);
    const auto onRemoved = Own<const Reply<md::NoticeRemovedFromClan>&>(&MainGuildPanel::OnRemovedCallBack);
    SocketManager::RegisteHandler<md::CMD_NOTICE_JOINED_CLAN>(onJoined);
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_REMOVED_FROM_CLAN>(onRemoved);
    OnRelease([onJoined, onRemoved] {
        SocketManager::UnRegisteHandler<md::CMD_NOTICE_JOINED_CLAN>(onJoined);
        SocketManager::UnRegisteReplyHandler<md::CMD_NOTICE_REMOVED_FROM_CLAN>(onRemoved);
    });
}

Task<> MainGuildPanel::RefreshPanel() {
    const auto& player = LobbyPlayerDataManager::Instance();
    HideAllPanels();
    // The guild's record (GuildManager::ReqGetMyGuildBaseInfoAsync, through its port); its outcome does not matter.
    if (player.IsJoinGuild()) co_await ports::FetchMyGuild();
    // The lobby may have closed the tab while the guild was asked for; it has no content left to fill.
    if (IsDestroy()) co_return;
    // Asked again, since the player may have left the guild meanwhile.
    const PanelModel screen = player.IsJoinGuild() ? PanelModel::GuildMainPanel : PanelModel::JoinGuildPanel;
    co_await OpenPanel(screen, {}, Get("panelContent"));
    // A screen missing from this build, or one that failed, leaves a placeholder rather than a blank tab.
    if (!IsDestroy()) SetActive("rectClosed", !GetPanel(screen));
}

// The socket manager hands on only a notice of status 0 whose body decodes, so neither is asked here.
void MainGuildPanel::OnJoinClanCallBack(const md::NoticeJoinedClan& notice) {
    if (!notice.has_clan()) return;
    LobbyPlayerDataManager::Instance().SetGuildUID(notice.clan().id());
    RefreshPanel();
}

// Its body is never read, so one that does not decode still takes the player out.
void MainGuildPanel::OnRemovedCallBack(const Reply<md::NoticeRemovedFromClan>& notice) {
    if (notice.status != 0) return;
    LobbyPlayerDataManager::Instance().SetGuildUID({});
    RefreshPanel();
}

}  // namespace wk
