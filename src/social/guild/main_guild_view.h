#pragma once

#include <map>

#include "lobby/player/func_type.h"
#include "net/session/reply.h"
#include "social/guild/guild_enum.h"
#include "social/guild/guild_home_panel.h"
#include "ui/framework/ui_base.h"

namespace md {
class NoticeJoinedClan;
class NoticeRemovedFromClan;
}  // namespace md

namespace wk {

/// The guild's window: the guild home for a member, the page to join one for anybody else, swapped when that changes.
/// Arguments, optional: whether its pages behave as part of the lobby (true); a second one, whether it opened on the
/// way back from a battle (false), which brings the battle page's coin bar back on close; a third, the lobby's tab to
/// turn back to on close, when the window was opened over the base for the player.
class MainGuildView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    Task<> RefreshPanel();
    void OnJoinClanCallBack(const md::NoticeJoinedClan& notice);
    void OnRemovedCallBack(const Reply<md::NoticeRemovedFromClan>& notice);
    /// Removes the two notice handlers; one that is not registered is passed over.
    void RemoveHandlers();
    EFuncType CoinBarPageOnClose() const;
    bool TurnLobbyBack() const;

    bool isFromUIMainView = true;
    /// Opened on the way back from a battle: the battle page's coin bar comes back on close.
    bool isFromFire = false;
    EFuncType lobbyPageOnClose_ = EFuncType::None;
};

/// A member's guild home: one button per feature, with their gates, locks and red dots.
class GuildMainPanel : public GuildHomePanel {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;

    Task<> RefreshLockMasks();
    void BindFeature(GuildEnum::GuildTab tab, const std::string& button, const std::string& redDot);
    Task<> OnClickFeature(GuildEnum::GuildTab tab);
    /// Takes the tab alone: each press comes from the button that `BindFeature` bound, so there is no button to check.
    void OpenSubWindow(GuildEnum::GuildTab tab);

    GuildEnum::GuildTab curTab = GuildEnum::GuildTab::MainView;
};

}  // namespace wk
