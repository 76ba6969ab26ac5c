#pragma once

#include <vector>

#include "social/guild/guild_data.h"
#include "social/guild/guild_enum.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace wk {

/// A member row; its avatar opens the operations on the member.
class GuildMemberListItem : public ListItem {
public:
    void SetItemData(const GuildMemberPtr& data, int index);
    void OnClickHeadItem();

private:
    void OnInit() override;

    GuildMemberPtr itemData;
    Child<HeadItem> headItemView{this, "HeadItem"};
};

class GuildHistoryListItem : public ListItem {
public:
    void SetItemData(const GuildHistoryPtr& data, int index);
};

/// The guild's lobby: its card, and the member list or the history. Officers reach the management from here, members
/// without a title can quit. Its OnDestroy is the base's: the tab, the first-visit flag and the listeners end with
/// the window, which each opening makes anew, and it holds no guild of its own.
class GuildLobbyView : public UIWindowBase {
public:
    Task<> RefreshPanel(bool isNeedReq);
    Task<> RefreshListAsync(bool isNeedReq);
    /// Both take the guild whose list they show, read again after every await.
    void RefreshMemberList(const GuildBaseInfoData& guild);
    void RefreshHistoryList(const GuildBaseInfoData& guild);
    static void OnGetHistoryItemByIndex(GuildHistoryListItem& cell, const GuildHistoryPtr& line);
    void RefreshGuildMemberCount(int current, int maximum);
    /// Shows the badge once its picture has loaded; a badge id without a picture changes nothing.
    Task<> RefreshGuildBadgeAsync(std::string badge);
    void RefreshManageBtnVisible(const GuildMemberPtr& self);
    void GuildNoticeCallBack(md::CLAN_CHANGE change);

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void SelectTab(GuildEnum::GuildLobbyTab tab);
    void OnClickQuit();

    GuildEnum::GuildLobbyTab curTab = GuildEnum::GuildLobbyTab::Member;
    bool isFirstEnter = true;
    CellList<GuildMemberListItem> memberList{this, "content/middle/memberList"};
    CellList<GuildHistoryListItem> historyList{this, "content/middle/historyList"};
};

/// The operations that the player's title allows on one member, beside the member's row.
/// Arguments: the member's `GuildMemberPtr` and the world position to show at.
class GuildMemberOPTipView : public UIWindowBase {
public:
    /// The buttons that the player's own title allows on the member.
    void RefreshPanel();
    void RefreshBtnVisible(const GuildBaseInfoData& guild);
    void OnClickLookInfoBtn();
    void OnClickTransferCaptainBtn();
    void OnClickKickOutBtn();
    void OnClickTransferSubCaptainBtn();
    void OnClickCancelManagerBtn();
    void OnChangedCallBack(md::CLAN_CHANGE change);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    void ChangeTitle(md::CLAN_MEMBER_TITLE title);
    void Confirm(const std::string& text, std::function<void()> onSure);

    std::string _guildUID;
    std::string _memberUID;
    GuildMemberPtr memberData;
    /// The player's own record, looked up at each show.
    GuildMemberPtr selfData;
    Vec3 tipPos{};
};

/// What each guild level from the second brings.
class GuildLevelDetailView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    std::optional<GuildLevelData> data;
    CellList<> levelList{this, "content/middle/levelList"};
};

}  // namespace wk
