#include "social/guild/create_guild_view.h"

#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "social/guild/guild_manager.h"

namespace wk {

void CreateGuildView::OnInit(const Args&) {
    if (!data) data.emplace();
}

void CreateGuildView::OnLoadComplete() {
    // Its initViewVar: the widgets are reached by their paths where they are used; the two input fields are members
    // bound with the template (`InitComp`).
    RegistCompEvent();
    Listen(kGuildRemovedNotice, &CreateGuildView::CloseSelf);  // its OnRemovedCallBack, ended with the window
    // A join that lands while the window is open leaves nothing to found.
    Listen(kGuildJoinSuccNotice, &CreateGuildView::CloseSelf);
}

// Every control is wired, not only those present: a template without one fails with the child's name rather than
// opening a window that cannot create or close.
void CreateGuildView::RegistCompEvent() {
    Get<Toggle>("content/apply/applyToggle")->SetIsOnWithoutNotify(true);
    BindToggle("content/apply/applyToggle", &CreateGuildView::OnChangeApplyType);
    BindClick("content/createContent/createBtn", &CreateGuildView::OnClickCreateBtn);
    BindClick("content/closeBtn", &CreateGuildView::OnClickCloseBtn);
    BindClick("maskBg", &CreateGuildView::OnClickCloseBtn);
    BindClick("content/top/leftArr", &CreateGuildView::OnClickLeftArrow);
    BindClick("content/top/rightArr", &CreateGuildView::OnClickRightArrow);
}

void CreateGuildView::OnChangeApplyType(bool isOn) {
    defaultApplytype = isOn ? md::CLAN_APPLY_FREE : md::CLAN_APPLY_APPROVAL;
}

void CreateGuildView::OnClickCloseBtn() { CloseSelf(); }

void CreateGuildView::OnClickLeftArrow() { StepBadge(-1); }

void CreateGuildView::OnClickRightArrow() { StepBadge(1); }

void CreateGuildView::OnShow() {
    // The join listener is added once the template is there, so a join that landed while it loaded closes it here.
    if (LobbyPlayerDataManager::Instance().IsJoinGuild()) return CloseSelf();
    RefreshPanel();
}

void CreateGuildView::OnDestroy() {
    data.reset();
    curClanIndex = 0;
}

void CreateGuildView::StepBadge(int step) {
    curClanIndex += step;
    RefreshPanel();
}

void CreateGuildView::RefreshPanel() {
    if (!data) return;
    RefreshGuildIcon(data->GetAllBadgeList());
    RefreshCurrencyAsync(data->GetCurrencyPropData());
}

void CreateGuildView::RefreshGuildIcon(const std::vector<GuildBadgeData>& badges) {
    if (badges.empty()) return;
    const int count = static_cast<int>(badges.size());
    if (curClanIndex >= count) curClanIndex = 0;
    if (curClanIndex < 0) curClanIndex = count - 1;
    // The latest tap's load wins over an earlier one that ends later, so the badge shown is the one create sends.
    SetSprite("content/top/guildIcon", badges[static_cast<size_t>(curClanIndex)].BadgeIcon);
}

Task<> CreateGuildView::RefreshCurrencyAsync(std::optional<PropData> cost) {
    if (!cost) co_return;
    // The amount goes with its icon: a failed load keeps both as they were.
    const Ref<Image> icon = Get<Image>("content/createContent/currencyContent/currencyIcon");
    if (co_await ResComp()->setImgResWithPath(icon, cost->propIcon))
        SetText("content/createContent/currencyContent/currencyNum", cost->count);
}

Task<> CreateGuildView::OnClickCreateBtn() {
    // Without a badge to found the guild under there is nothing to send.
    if (!data || data->GetAllBadgeList().empty()) co_return;
    data->GuildName = nameInputField->GetText();
    data->GuildDeclaration = sloganInputField->GetText();
    data->GuildBadgeIcon = data->GetAllBadgeList()[static_cast<size_t>(curClanIndex)].BadgeId;
    data->ApplyType = defaultApplytype;
    const bool created = co_await GuildManager::Instance().ReqCreateGuildAsync(*data);
    if (created && !IsDestroy()) CloseSelf();
}

}  // namespace wk
