#include "social/guild/manage_guild_view.h"

#include "config/enums/item_type.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "social/guild/guild_enum.h"
#include "social/guild/guild_home_panel.h"
#include "social/guild/guild_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kRenameCost = 200;

GuildManager& Guilds() { return GuildManager::Instance(); }
/// The player's guild (`m_guildInfo`), read anew at each use rather than held, so that it is current after every await.
GuildBaseInfoData& MyGuild() { return Guilds().GetMyGuildBaseInfo(); }

}  // namespace

// Its Init: the list binds each cell object once with its root and the window's resources, so it takes no arguments;
// the head widget is made on "HeadItem" with them.
void GuildApplyPlayerItem::OnInit() {
    for (const bool agree : {true, false}) {
        BindClick(agree ? "btnAgree" : "btnDeny", [this, agree] {
            // The request names the applicant by uid alone, so the manager is handed that rather than the record.
            if (itemData && itemData->userInfo) Guilds().ReqHandleGuildApplyAsync(itemData->userInfo->UID(), agree);
        });
    }
}

void GuildApplyPlayerItem::SetItemData(const UserData& data, int) {
    itemData = data;
    // Applicants come from role records, so this holds; a hand-made UserData without one has nothing to draw.
    if (!itemData->userInfo) return;
    SetText("name", PlainText(itemData->userInfo->RoleName()));
    itemView->SetDataByRoleBaseData(*itemData->userInfo);
}

void ManageGuildView::OnLoadComplete() {
    BindClick("content/settings/applySwitch", &ManageGuildView::OnClickApplySwitch);
    BindClick("content/actions/quitBtn", &ManageGuildView::OnClickQuit);
    BindClick("content/closeBtn", &ManageGuildView::CloseSelf);
    BindClick("maskBg", &ManageGuildView::CloseSelf);
    BindClick("content/top/renameBtn", &ManageGuildView::OnClickRename);
    BindClick("content/top/noticeBtn", &ManageGuildView::OnClickNotice);
    // Its handler of the guild notice (1000041), through the manager's event.
    Listen(kGuildInfoUpdate, [this](md::CLAN_CHANGE change) {
        if (change == md::CLAN_CHANGE_CLAN) RefreshPanel();
    });
    Listen(kGuildRemovedNotice, &ManageGuildView::CloseSelf);
}

void ManageGuildView::OnShow() {
    Guilds().IsHaveOpenManageView(true);
    RefreshPanel();
}

void ManageGuildView::RefreshPanel() {
    const GuildBaseInfoData& guild = MyGuild();
    // Without a guild there is nothing to show, and the window keeps what it shows.
    if (guild.GuildUID().empty()) return;
    SetSprite("content/top/badge", guild.GetBadgeIconUrl());
    SetText("content/top/guildName", PlainText(guild.guildName()));
    SetText("content/top/guildLevel", guild.GetLevelStr());
    SetText("content/notice/noticeText", PlainText(guild.guildSlogan()));
    RefreshApplicants();
    SetActive("content/settings/applySwitch/tick", guild.applyType() == md::CLAN_APPLY_FREE);
    if (const GuildMemberPtr self = guild.GetMySelfMemberInfoData()) {
        SetActive("content/top/renameBtn", self->IsCaptain());
        SetActive("content/top/noticeBtn", self->IsCaptain());
        SetInteractable("content/settings/applySwitch", self->IsCaptain());
    }
}

Task<> ManageGuildView::RefreshApplicants() {
    const auto applicants = co_await GuildManager::ReqGetGuildWaitApplyListAsync(MyGuild().GuildUID());
    if (IsDestroy()) co_return;
    userDatas = applicants.value_or(std::vector<UserData>{});
    applyList.Show(userDatas);
}

Task<> ManageGuildView::OnClickApplySwitch() {
    const int64_t now = ServerManager::ServerTime();
    if (changeReqTime >= 1 && now < changeReqTime + changeCD) {
        ViewHelper::showTipView("您操作太频繁了，请稍后再试", 1);
        co_return;
    }
    changeReqTime = now;
    const GuildBaseInfoData& guild = MyGuild();
    // The switch turns what the player sees: the tick drawn at the last refresh.
    const bool free = Get("content/settings/applySwitch/tick")->ActiveSelf();
    const auto next = free ? md::CLAN_APPLY_APPROVAL : md::CLAN_APPLY_FREE;
    co_await Guilds().ReqEditGuild(guild.guildName(), guild.guildSlogan(), next);
}

void ManageGuildView::OnClickRename() {
    ChangeTextViewData change{.title = "修改公会名", .content = MyGuild().guildName()};
    change.onSure = {this, [](const std::string& name) {
                         const GuildBaseInfoData& guild = MyGuild();
                         Guilds().ReqEditGuild(name, guild.guildSlogan(), guild.applyType());
                     }};
    change.prop = PropHelper::getPropDataByID(ToInt(EItemType::Diamond), kRenameCost);
    UIManager::OpenWindow(WindowModel::CommonChangeTextView, {change});
}

void ManageGuildView::OnClickNotice() {
    ChangeTextViewData change{.title = "修改公会公告", .content = MyGuild().guildSlogan()};
    change.onSure = {this, [](const std::string& notice) {
                         const GuildBaseInfoData& guild = MyGuild();
                         Guilds().ReqEditGuild(guild.guildName(), notice, guild.applyType());
                     }};
    UIManager::OpenWindow(WindowModel::CommonChangeTextView, {change});
}

void ManageGuildView::OnClickQuit() {
    const std::string guildId = MyGuild().GuildUID();
    if (guildId.empty()) return;
    const int window = nWinId;
    ViewHelper::showComfirmView(
        Format("确定要退出公会吗？再次加入需要{0}小时冷却!", GuildEnum::QUIT_GUILD_CD_TIEM),
        [guildId, window] {
            Guilds().ReqQuitGuildAsync(guildId);
            UIManager::CloseWindow(window);
        },
        [window] { UIManager::CloseWindow(window); });
}

}  // namespace wk
