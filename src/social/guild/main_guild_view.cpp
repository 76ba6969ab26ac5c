#include "social/guild/main_guild_view.h"

#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "lobby/guide/guide_events.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/shell/ui_main_view.h"
#include "net/session/socket_manager.h"
#include "proto/clan/ctl_clan.pb.h"
#include "social/guild/guild_manager.h"
#include "social/guild/guild_war_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using GuildTab = GuildEnum::GuildTab;

const std::map<GuildTab, WindowModel> FucToPanelModelMap{
    {GuildTab::Lobby, WindowModel::GuildLobbyView},      {GuildTab::Warefare, WindowModel::GuildWelfareView},
    {GuildTab::Task, WindowModel::GuildTaskView},        {GuildTab::Donate, WindowModel::GuildDonateView},
    {GuildTab::Shop, WindowModel::GuildShopView},        {GuildTab::Boss, WindowModel::GuildBossView},
    {GuildTab::GuildWar, WindowModel::GuildWarMainView},
};

constexpr const char* kNeedsADay = "加入公会时间超过24小时开放";
constexpr int kWarTipsTitle = 70010;
constexpr int kWarTipsText = 70011;

/// The player's guild, read anew on every use (`m_guildInfo`). The record always stands: one not read yet is an empty
/// guild, so its gated buttons show locked and say why when tapped, rather than doing nothing.
GuildBaseInfoData& MyGuild() { return GuildManager::Instance().GetMyGuildBaseInfo(); }
bool IsInGuild() { return LobbyPlayerDataManager::Instance().IsJoinGuild(); }

}  // namespace

// ---- The window

void MainGuildView::OnInit(const Args& args) {
    isFromUIMainView = args.GetOr(0, true);
    isFromFire = args.GetOr(1, false);
    lobbyPageOnClose_ = args.GetOr(2, EFuncType::None);
}

void MainGuildView::OnShow() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_JOINED_CLAN>({this, &MainGuildView::OnJoinClanCallBack});
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_REMOVED_FROM_CLAN>({this, &MainGuildView::OnRemovedCallBack});
    Listen(kGuideStateChange, [this](EGuideID) { CloseSelf(); });
    Listen(kOnShopPanelOpen, &MainGuildView::CloseSelf);
    RefreshPanel();
}

void MainGuildView::OnHide() { RemoveHandlers(); }

void MainGuildView::OnDestroy() {
    RemoveHandlers();
    // A tab that the lobby turns to brings its own coin bar.
    if (!TurnLobbyBack()) EventDispatcher::Fire(kNeedRefreshCoinBar, CoinBarPageOnClose());
}

/// Turns the lobby back from the base to the tab the player had, unless the lobby has been turned elsewhere meanwhile.
bool MainGuildView::TurnLobbyBack() const {
    const Ref<UIMainView> lobby = UIManager::GetWindow<UIMainView>(WindowModel::UIMainView);
    const bool turned = lobbyPageOnClose_ != EFuncType::None && lobbyPageOnClose_ != EFuncType::Castle;
    if (!turned || !lobby || lobby->NowFuncType() != EFuncType::Castle) return false;
    lobby->OnBottomFuncBtnsClick(lobbyPageOnClose_);
    return true;
}

EFuncType MainGuildView::CoinBarPageOnClose() const {
    if (isFromFire) return EFuncType::Battle;
    // The lobby keeps its page under this window, and its coin bar comes back with it; the castle's without one.
    const Ref<UIMainView> lobby = UIManager::GetWindow<UIMainView>(WindowModel::UIMainView);
    const EFuncType page = lobby ? lobby->NowFuncType() : EFuncType::None;
    return page != EFuncType::None ? page : EFuncType::Castle;
}

void MainGuildView::RemoveHandlers() {
    SocketManager::UnRegisteHandler<md::CMD_NOTICE_JOINED_CLAN>({this, &MainGuildView::OnJoinClanCallBack});
    SocketManager::UnRegisteReplyHandler<md::CMD_NOTICE_REMOVED_FROM_CLAN>({this, &MainGuildView::OnRemovedCallBack});
}

Task<> MainGuildView::RefreshPanel() {
    HideAllPanels();
    if (IsInGuild()) co_await GuildManager::Instance().ReqGetMyGuildBaseInfoAsync();
    // A window closed while the guild was asked opens no page.
    if (IsDestroy()) co_return;
    // Asked again: the player may have left meanwhile.
    const PanelModel page = IsInGuild() ? PanelModel::GuildMainPanel : PanelModel::JoinGuildPanel;
    // Under the window's own root: its `panelContent` is never bound as the parent.
    co_await OpenPanel(page, {isFromUIMainView});
}

void MainGuildView::OnJoinClanCallBack(const md::NoticeJoinedClan& notice) {
    if (!notice.has_clan()) return;
    LobbyPlayerDataManager::Instance().SetGuildUID(notice.clan().id());
    RefreshPanel();
}

// Its body is never read, so one that does not decode still takes the player out.
void MainGuildView::OnRemovedCallBack(const Reply<md::NoticeRemovedFromClan>& notice) {
    if (notice.status != 0) return;
    LobbyPlayerDataManager::Instance().SetGuildUID({});
    RefreshPanel();
}

// ---- The guild home

void GuildMainPanel::OnLoadComplete() {
    BindHomeControls();
    BindFeature(GuildTab::Lobby, "features/btnLobby", RedDotID::guild_Manage);
    BindFeature(GuildTab::Warefare, "features/btnWelfare", RedDotID::guild_Welfare);
    BindFeature(GuildTab::Task, "features/btnTask", RedDotID::guild_Task);
    BindFeature(GuildTab::Donate, "features/btnDonate", RedDotID::guild_Donate);
    BindFeature(GuildTab::Shop, "features/btnShop", {});
    BindFeature(GuildTab::Boss, "features/btnBoss", RedDotID::guild_Boss);
    BindFeature(GuildTab::GuildWar, "features/btnWar", RedDotID::guild_War);
    BindClick("features/btnWar/btnTips", [] {
        const auto& texts = LanguageManager::Instance();
        UIManager::OpenWindow(WindowModel::CommonDescPopView,
                              {texts.GetText(kWarTipsTitle), texts.GetText(kWarTipsText)});
    });
}

void GuildMainPanel::BindFeature(GuildTab tab, const std::string& button, const std::string& redDot) {
    BindClick(button, [this, tab] { OnClickFeature(tab); });
    if (!redDot.empty()) BindRedDot(button + "/RedDotItem", redDot);
    // A window that has no class yet leaves its button out.
    SetActive(button, UIManager::IsRegistered(FucToPanelModelMap.at(tab)));
}

void GuildMainPanel::OnShow() {
    RefreshLockMasks();
    RefreshCoinBar();
}

void GuildMainPanel::OnHide() { curTab = GuildTab::MainView; }

// Each of the three buttons must carry its lock mask: a template without one fails with the child's name rather than
// leaving a gated feature looking open.
Task<> GuildMainPanel::RefreshLockMasks() {
    SetActive("features/btnWelfare/lockMask", !MyGuild().IsGetOpenWelfareCondition());
    const bool bossOpen = co_await MyGuild().IsGetOpenBossBattle();
    // A panel closed while the boss was asked has no masks left to set.
    if (IsDestroy()) co_return;
    SetActive("features/btnBoss/lockMask", !bossOpen);
    SetActive("features/btnWar/lockMask", !MyGuild().IsGetOpenGuildPVPCondition());
}

Task<> GuildMainPanel::OnClickFeature(GuildTab tab) {
    const GuildBaseInfoData& guild = MyGuild();
    if (tab == GuildTab::Warefare && !guild.IsGetOpenWelfareCondition()) {
        ViewHelper::showTipView(guild.guildLevel() > 1 ? kNeedsADay : "公会等级2开放", 1);
        co_return;
    }
    if (tab == GuildTab::GuildWar && !guild.IsGetOpenGuildPVPCondition()) {
        ViewHelper::showTipView(kNeedsADay, 1);
        co_return;
    }
    if (tab == GuildTab::Boss) {
        const bool open = co_await MyGuild().IsGetOpenBossBattle();
        // Closed while the boss was asked: the press is dropped, with neither a toast nor a window.
        if (IsDestroy()) co_return;
        if (!open) {
            const GuildBaseInfoData& now = MyGuild();
            ViewHelper::showTipView(now.guildLevel() < 3      ? "公会等级3开放"
                                    : now.IsJoinOver24Hours() ? "暂未开放"
                                                              : kNeedsADay,
                                    1);
            co_return;
        }
    }
    OpenSubWindow(tab);
}

void GuildMainPanel::OpenSubWindow(GuildTab tab) {
    const auto window = FucToPanelModelMap.find(tab);
    if (window == FucToPanelModelMap.end()) return;
    if (tab == GuildTab::GuildWar && !GuildWarManager::Instance().CheckCanEnterGuildWar(true)) {
        GuildWarManager::Instance().GetClanBattleInfo();
        return;
    }
    curTab = tab;
    UIManager::OpenWindow(window->second);
}

}  // namespace wk
