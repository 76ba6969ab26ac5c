/*
 * Lists guilds for a player to join and sends the applications. Showing the panel, the change
 * button and the search each ask the guild manager for a list and hand the reply to ShowGuilds,
 * which keeps it and fills the cells. The paging requests share the page index and the admission
 * filter, while quick join asks for its own list and never draws it.
 */
#include "social/guild/join_guild_panel.h"

#include "core/format.h"
#include "engine/ui/toggle.h"
#include "net/login/server_manager.h"
#include "social/guild/guild_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kFullPage = 8;

GuildManager& Guilds() { return GuildManager::Instance(); }

}  // namespace

void SearchGuildListItem::OnInit() {
    BindClick("btnApply", [this] {
        if (itemData) Guilds().ReqApplyJoinGuildAsync(itemData->GuildUID(), false);
    });
}

void SearchGuildListItem::SetItemData(const GuildInfoPtr& data, int) {
    itemData = data;
    if (!itemData) return;
    // Without a badge path the cell keeps the picture it had.
    if (const std::string badge = itemData->GetBadgeIconUrl(); !badge.empty()) SetSprite("badge", badge);
    SetText("name", PlainText(itemData->guildName()));
    SetText("level", Format("Lv.{0}", itemData->guildLevel()));
    SetText("members", Format("{0}/{1}", itemData->memberCount(), itemData->maxMemberCount()));
}

void JoinGuildPanel::OnLoadComplete() {
    BindHomeControls();
    BindClick("search/btnSearch", &JoinGuildPanel::OnClickSearch);
    BindClick("bottom/btnQuickJoin", &JoinGuildPanel::OnClickQuickJoin);
    BindClick("bottom/btnCreate", [] { UIManager::OpenWindow(WindowModel::CreateGuildView); });
    BindClick("filter/btnChange", &JoinGuildPanel::OnClickChange);
    Get<Toggle>("filter/applyToggle")->SetIsOnWithoutNotify(true);
    BindToggle("filter/applyToggle", [this](bool isOn) {
        defaultApplyType = isOn ? md::CLAN_APPLY_FREE : md::CLAN_APPLY_APPROVAL;
        // OnClickChange adds one before it asks, so zero makes the next press fetch page 1 under
        // the new filter. The list on screen stays until then.
        pageIndex = 0;
    });
}

void JoinGuildPanel::OnShow() {
    RefreshPage();
    RefreshCoinBar();
}

void JoinGuildPanel::OnHide() { pageIndex = 1; }

Task<> JoinGuildPanel::RefreshPage() {
    auto guilds = co_await Guilds().ReqSerchGuildListAsync({}, defaultApplyType, pageIndex);
    if (IsDestroy()) co_return;
    SetActive("hint", !guilds || guilds->empty());
    ShowGuilds(std::move(guilds));
}

// A missing reply counts as an empty list, so the rows shown before are cleared.
void JoinGuildPanel::ShowGuilds(std::optional<std::vector<GuildInfoPtr>> guilds) {
    guildListData = guilds ? std::move(*guilds) : std::vector<GuildInfoPtr>();
    list_.Show(guildListData);
}

Task<> JoinGuildPanel::OnClickChange() {
    const int64_t now = ServerManager::ServerTime();
    // Zero means no press has been let through yet. After one at 100, a press at 104 is refused
    // and one at 105 goes out; a refused press does not extend the wait.
    if (changeReqTime >= 1 && now < changeReqTime + changeCD) {
        ViewHelper::showTipView("您操作太频繁了，请稍后再试", 1);
        co_return;
    }
    ++pageIndex;
    changeReqTime = now;
    auto guilds = co_await Guilds().ReqSerchGuildListAsync({}, defaultApplyType, pageIndex);
    if (!guilds) {
        // A failed request keeps the current rows, and the next press asks for page 1.
        pageIndex = 0;
        co_return;
    }
    // A short page is the last one: the next press starts again from the first.
    if (guilds->size() < kFullPage) pageIndex = 0;
    if (!IsDestroy()) ShowGuilds(std::move(guilds));
}

Task<> JoinGuildPanel::OnClickSearch() {
    const std::string key = searchInput_->GetText();
    if (key.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string("搜索内容不能为空")});
        co_return;
    }
    // The page index is left alone, so the change button resumes its paging after a search.
    auto guilds = co_await Guilds().ReqSerchGuildListAsync(key, defaultApplyType, 0);
    if (IsDestroy()) co_return;
    if (!guilds) ViewHelper::showTipView("找不到该公会", 1);
    ShowGuilds(std::move(guilds));
}

Task<> JoinGuildPanel::OnClickQuickJoin() {
    const auto guilds = co_await Guilds().ReqSerchGuildListAsync({}, md::CLAN_APPLY_FREE, 0);
    if (!guilds) {
        ViewHelper::showTipView("没有可快速加入的公会，请手动申请", 1);
        co_return;
    }
    // Takes the first guild in reply order that is not full.
    const auto room = std::ranges::find_if(*guilds, [](const GuildInfoPtr& g) { return !g->IsExccedMaxMemberCount(); });
    if (room != guilds->end()) Guilds().ReqApplyJoinGuildAsync((*room)->GuildUID(), true);
}

}  // namespace wk
