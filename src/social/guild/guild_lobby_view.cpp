#include "social/guild/guild_lobby_view.h"

#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/scene/node_utils.h"
#include "core/text/text_utils.h"
#include "engine/ui/image.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "social/guild/guild_home_panel.h"
#include "social/guild/guild_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using GuildLobbyTab = GuildEnum::GuildLobbyTab;

GuildBaseInfoData& MyGuild() { return GuildManager::Instance().GetMyGuildBaseInfo(); }

}  // namespace

// ---- Rows

void GuildMemberListItem::OnInit() {
    headItemView->canClick = false;
    BindClick("HeadItem", &GuildMemberListItem::OnClickHeadItem);
}

void GuildMemberListItem::SetItemData(const GuildMemberPtr& data, int) {
    itemData = data;
    if (!itemData || !itemData->RoleData() || !itemData->RoleStatus()) return;
    const RoleBaseData& role = *itemData->RoleData();
    headItemView->SetDataByRoleBaseData(role);
    // Names and the notice are the players' own text, shown as typed so that no markup in them is read.
    SetText("memberName", PlainText(role.RoleName()));
    SetColor("memberName", LobbyPlayerDataManager::getUserNameColor(role.RoleBaseInfo()));
    SetText("memberType", itemData->GetMemberTypeStr());
    SetText("statu", itemData->RoleStatus()->GetStatuStr());
    SetText("activeNum", Format("{0}/{1}", itemData->DayContributionVal(), itemData->TotalContributionVal()));
    SetText("fightPower/text", role.BestFightValue());
    SetActive("selfBg", itemData->IsMySelf());
}

void GuildMemberListItem::OnClickHeadItem() {
    if (!itemData || !itemData->RoleData()) return;
    UIManager::OpenWindow(WindowModel::GuildMemberOPTipView, {itemData, Get("tipRoot")->Position()});
}

// Nothing reads a line after it is drawn, so the row keeps none (data).
void GuildHistoryListItem::SetItemData(const GuildHistoryPtr& data, int) {
    if (!data) return;
    SetText("message", PlainText(data->GetMessageContent()));
    SetText("time", data->GetMessageTimeStr());
}

// ---- The lobby

void GuildLobbyView::OnLoadComplete() {
    BindClick("content/bottom/closeBtn", &GuildLobbyView::CloseSelf);
    // The dialog's background mask closes it, as every dialog of the kit does.
    BindClick("maskBg", &GuildLobbyView::CloseSelf);
    BindClick("content/bottom/memberInfoBtn", [this] { SelectTab(GuildLobbyTab::Member); });
    BindClick("content/bottom/histroyInfoBtn", [this] { SelectTab(GuildLobbyTab::History); });
    BindClick("content/top/manageBtn", [] { UIManager::OpenWindow(WindowModel::ManageGuildView); });
    BindClick("content/top/infoBtn", [] { UIManager::OpenWindow(WindowModel::GuildLevelDetailView); });
    BindClick("content/top/quitBtn", &GuildLobbyView::OnClickQuit);
    SetActive("content/top/quitBtn", false);
    SetActive("content/top/manageBtn", false);
    BindRedDot("content/top/manageBtn/RedDotItem", RedDotID::guild_Manage);
    Listen(kGuildRemovedNotice, &GuildLobbyView::CloseSelf);  // its OnRemovedCallBack
    Listen(kGuildInfoUpdate, &GuildLobbyView::GuildNoticeCallBack);
}

void GuildLobbyView::OnShow() { RefreshPanel(true); }

void GuildLobbyView::GuildNoticeCallBack(md::CLAN_CHANGE change) {
    if (change == md::CLAN_CHANGE_CLAN) RefreshPanel(false);
    if (change == md::CLAN_CHANGE_MEMBER || change == md::CLAN_CHANGE_CAPTAIN) RefreshPanel(true);
}

void GuildLobbyView::SelectTab(GuildLobbyTab tab) {
    curTab = tab;
    // The tab buttons' highlight (RefreshBtnSelectBg over its buttonList): a button without one is passed over.
    MyUtils::SetActive(FindComponent("content/bottom/memberInfoBtn/selectBg"), tab == GuildLobbyTab::Member);
    MyUtils::SetActive(FindComponent("content/bottom/histroyInfoBtn/selectBg"), tab == GuildLobbyTab::History);
    RefreshPanel(false);
}

// The guild (`m_guildInfo`) is read from the manager at each use, after every await too.
Task<> GuildLobbyView::RefreshPanel(bool isNeedReq) {
    // Without a guild there is nothing to show, and the lobby keeps what it shows.
    if (MyGuild().GuildUID().empty()) co_return;
    co_await RefreshListAsync(isNeedReq);
    if (IsDestroy()) co_return;
    const GuildBaseInfoData& guild = MyGuild();
    SetText("content/top/guildName", PlainText(guild.guildName()));
    SetText("content/top/guildLevel", guild.GetLevelStr());
    SetText("content/top/noticeBg/guildNotice", PlainText(guild.guildSlogan()));
    RefreshGuildMemberCount(guild.memberCount(), guild.maxMemberCount());
    RefreshGuildBadgeAsync(guild.guildBadge());
    SetFill("content/top/progressBg/progressBar", guild.GetGuildExpRate());
    SetText("content/top/progressText", guild.GetGuildExpStr());
    RefreshManageBtnVisible(guild.GetMySelfMemberInfoData());
}

Task<> GuildLobbyView::RefreshListAsync(bool isNeedReq) {
    GuildBaseInfoData& guild = MyGuild();
    const bool members = curTab == GuildLobbyTab::Member;
    if (members && isNeedReq) co_await guild.InitMemberListAsync();
    // The first visit's flag goes as its request is sent, not once it is answered, so that a second tap on the tab
    // while the request is out sends no second one.
    if (!members && (isNeedReq || std::exchange(isFirstEnter, false))) {
        co_await GuildManager::Instance().ReqGetClanEventHistoryAsync(guild.GuildUID());
        isFirstEnter = false;
    }
    if (IsDestroy()) co_return;
    if (members) {
        RefreshMemberList(guild);
    } else {
        RefreshHistoryList(guild);
    }
    SetActive("content/middle/memberList", members);
    SetActive("content/middle/titleBg", members);
    SetActive("content/middle/historyList", !members);
}

// The rows fill themselves (the list's `OnGetItemByIndex` is each row's SetItemData).
void GuildLobbyView::RefreshMemberList(const GuildBaseInfoData& guild) {
    memberList.Show(guild.GetAllMemberInfos());
    // Each redraw starts again at the top, where the player's own row stands.
    memberList.ScrollTo(0);
}

void GuildLobbyView::OnGetHistoryItemByIndex(GuildHistoryListItem& cell, const GuildHistoryPtr& line) {
    cell.SetItemData(line, cell.Index());
}

void GuildLobbyView::RefreshHistoryList(const GuildBaseInfoData& guild) {
    historyList.Show(guild.GetGuildHistoryDataList(), &GuildLobbyView::OnGetHistoryItemByIndex);
    // The newest line comes first; the list opens at its far end, where the guild began.
    if (!guild.GetGuildHistoryDataList().empty()) historyList.ScrollTo(historyList.Count() - 1);
}

void GuildLobbyView::RefreshGuildMemberCount(int current, int maximum) {
    SetText("content/middle/titleBg/guildMemberCount", Format("公会成员({0}/{1})", current, maximum));
}

Task<> GuildLobbyView::RefreshGuildBadgeAsync(std::string badge) {
    const std::string path = GuildManager::GetGuildIconById(badge);
    if (path.empty()) co_return;
    const std::shared_ptr<Sprite> sprite = co_await ResComp()->LoadSpriteAsyncByAtlas(path);
    if (!IsDestroy() && sprite) Get<Image>("content/top/badgeIcon")->SetSprite(sprite);
}

void GuildLobbyView::RefreshManageBtnVisible(const GuildMemberPtr& self) {
    if (!self) return;
    const bool officer = self->IsCaptain() || self->IsSubCaptain();
    // A build without the management window offers no button that would open nothing.
    SetActive("content/top/manageBtn", officer && UIManager::IsRegistered(WindowModel::ManageGuildView));
    SetActive("content/top/quitBtn", !officer);
}

void GuildLobbyView::OnClickQuit() {
    const std::string guildId = MyGuild().GuildUID();
    if (guildId.empty()) return;
    ViewHelper::showComfirmView(Format("确定要退出公会吗？再次加入需要{0}小时冷却!", GuildEnum::QUIT_GUILD_CD_TIEM),
                                [guildId, window = nWinId] {
                                    GuildManager::Instance().ReqQuitGuildAsync(guildId);
                                    UIManager::CloseWindow(window);
                                });
}

// ---- Operations on a member

void GuildMemberOPTipView::OnInit(const Args& args) {
    if (args.size() < 2) return;
    memberData = args.GetOr<GuildMemberPtr>(0);
    tipPos = args.GetOr<Vec3>(1);
    if (!memberData || !memberData->RoleData()) return;
    _guildUID = memberData->RoleData()->GuildId();
    _memberUID = memberData->RoleData()->UID();
}

void GuildMemberOPTipView::OnLoadComplete() {
    BindClick("btnClose", &GuildMemberOPTipView::CloseSelf);  // its OnClickCloseBtn
    BindClick("root/opTab/lookInfoBtn", &GuildMemberOPTipView::OnClickLookInfoBtn);
    BindClick("root/opTab/transferCaptainBtn", &GuildMemberOPTipView::OnClickTransferCaptainBtn);
    BindClick("root/opTab/kickOutBtn", &GuildMemberOPTipView::OnClickKickOutBtn);
    BindClick("root/opTab/transferSubCaptainBtn", &GuildMemberOPTipView::OnClickTransferSubCaptainBtn);
    BindClick("root/opTab/cancelManagerBtn", &GuildMemberOPTipView::OnClickCancelManagerBtn);
    Listen(kGuildInfoUpdate, &GuildMemberOPTipView::OnChangedCallBack);  // its handler of the guild notice (1000041)
}

void GuildMemberOPTipView::OnClickLookInfoBtn() {
    // Every role has an id, so an empty one means the ids were never taken from the member's role data.
    if (_memberUID.empty()) return;
    UIManager::OpenWindow(WindowModel::PlayerInfoView, {_memberUID, false});
    CloseSelf();
}

void GuildMemberOPTipView::OnClickTransferCaptainBtn() {
    const auto [guild, member] = std::pair(_guildUID, _memberUID);
    Confirm("是否确认将会长转让给 {0}", [guild, member] { GuildManager::ReqChangeGuildCaptainAsync(guild, member); });
}

void GuildMemberOPTipView::OnClickKickOutBtn() {
    const auto [guild, member] = std::pair(_guildUID, _memberUID);
    Confirm("是否确认将 {0} 移出公会",
            [guild, member] { GuildManager::Instance().ReqRemoveGuildMemberAsync(guild, member); });
}

void GuildMemberOPTipView::OnClickTransferSubCaptainBtn() { ChangeTitle(md::CLAN_MEMBER_TITLE_SUB_CAPTAIN); }

void GuildMemberOPTipView::OnClickCancelManagerBtn() { ChangeTitle(md::CLAN_MEMBER_TITLE_NORMAL); }

void GuildMemberOPTipView::ChangeTitle(md::CLAN_MEMBER_TITLE title) {
    if (_memberUID.empty()) return;
    GuildManager::ReqChangeGuildMemberTitleAsync(_guildUID, {}, title, _memberUID);
    CloseSelf();
}

/// The member list changed under the pop-up: its buttons may no longer fit the member.
void GuildMemberOPTipView::OnChangedCallBack(md::CLAN_CHANGE change) {
    if (change == md::CLAN_CHANGE_MEMBER) CloseSelf();
}

void GuildMemberOPTipView::Confirm(const std::string& text, std::function<void()> onSure) {
    if (_memberUID.empty() || !memberData || !memberData->RoleData()) return;
    // A name is the player's own text: shown as typed, it can neither style the question nor hide its buttons.
    ViewHelper::showComfirmView(Format(text, PlainText(memberData->RoleData()->RoleName())), std::move(onSure));
    CloseSelf();
}

void GuildMemberOPTipView::OnShow() {
    if (tipPos != Vec3{}) Get("root")->SetPosition(tipPos);
    RefreshPanel();
}

// The guild notice's listener ends with the window; the records are the manager's and are only let go.
void GuildMemberOPTipView::OnDestroy() {
    selfData = nullptr;
    memberData = nullptr;
}

void GuildMemberOPTipView::RefreshPanel() {
    const GuildBaseInfoData& guild = MyGuild();
    selfData = guild.GetMySelfMemberInfoData();
    // Without the member's record the rules have nothing to judge, so the template's visibility stands.
    if (selfData && memberData) RefreshBtnVisible(guild);
}

void GuildMemberOPTipView::RefreshBtnVisible(const GuildBaseInfoData& guild) {
    const GuildMemberInfoData& self = *selfData;
    const bool other = self.GetUID() != _memberUID;
    const bool captain = self.IsCaptain() && other;
    const bool officerOnMember = (self.IsCaptain() || self.IsSubCaptain()) && other && !memberData->IsCaptain() &&
                                 !(self.IsSubCaptain() && memberData->IsSubCaptain());
    SetActive("root/opTab/transferCaptainBtn", captain);
    SetActive("root/opTab/transferSubCaptainBtn",
              captain && guild.IsHaveSubCaptainPost() && !memberData->IsSubCaptain());
    SetActive("root/opTab/cancelManagerBtn", captain && memberData->IsSubCaptain());
    SetActive("root/opTab/kickOutBtn", officerOnMember);
}

// ---- The level table

void GuildLevelDetailView::OnInit(const Args&) { data.emplace(); }

// The removal's listener ends with the window.
void GuildLevelDetailView::OnDestroy() { data.reset(); }

void GuildLevelDetailView::OnLoadComplete() {
    BindClick("content/closeBtn", &GuildLevelDetailView::CloseSelf);  // its OnClickCloseBtn
    BindClick("maskBg", &GuildLevelDetailView::CloseSelf);
    Listen(kGuildRemovedNotice, &GuildLevelDetailView::CloseSelf);  // its OnRemovedCallBack
}

void GuildLevelDetailView::OnShow() {
    // Its RefreshLevelList (and RefreshPanel): a row for each level (GuildLevelListItem), made as the list needs them
    // by the filler, its OnGetItemByIndex. The lambda is the row's SetItemData; the row keeps no data, so its Init and
    // destroy step are the base's. The formatter without values still turns doubled braces into single ones.
    levelList.Show(data->GetLevelList(), [](ListItem& cell, const GuildLevelItemData& level) {
        cell.SetText("levelTxt", Format("等级 {0}", level.Level));
        cell.SetText("descTxt", Format(level.Desc));
    });
    levelList.ScrollTo(0);
}

}  // namespace wk
