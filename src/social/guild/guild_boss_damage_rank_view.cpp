#include "social/guild/guild_boss_damage_rank_view.h"

#include <array>

#include "config/tables/title.h"
#include "core/text/language_manager.h"
#include "engine/ui/image.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "net/platform/platform_manager.h"
#include "social/guild/guild_home_panel.h"
#include "social/guild/guild_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

constexpr int kRulesText = 1058;
constexpr int kRulesTitle = 1059;
constexpr const char* kContent = "panelContent/LeaderBoardBasePanel/";

GuildRankData& Ranks() { return GuildManager::Instance().GetGuildData().guildRankData(); }
std::string In(const std::string& path) { return kContent + path; }
bool IsPersonal(md::CLAN_RANK_TYPE type) { return type == md::CLAN_RANK_TYPE_PERSONAL_DAMAGE; }

}  // namespace

void GuildRankEntryView::ShowEntry(const GuildRankSingleData& entry, const std::string& prefix) {
    RefreshHeadItemOrGuildBadgeAsync(entry, prefix);
    RefreshName(entry, prefix);
    SetText(prefix + "damageVal", entry.GetScore());  // its combatVal
}

void GuildRankEntryView::RefreshHeadItemOrGuildBadgeAsync(const GuildRankSingleData& entry, const std::string& prefix) {
    const bool personal = IsPersonal(entry.RankType());
    const bool guild = entry.RankType() == md::CLAN_RANK_TYPE_TOTAL_DAMAGE;
    SetActive(prefix + "HeadItem", personal);
    SetActive(prefix + "guildBadge", guild);
    SetActive(prefix + "designationImg", false);
    if (guild && entry.GuildInfo()) {
        if (std::string badge = entry.GuildInfo()->GetBadgeIconUrl(); !badge.empty()) {
            ShowSpriteOnceLoaded(prefix + "guildBadge", std::move(badge));
        }
    }
    if (personal && entry.PlayerData() && entry.PlayerData()->userInfo) {
        const RoleBaseData& role = *entry.PlayerData()->userInfo;
        GetWidget<HeadItem>(prefix + "HeadItem")->SetDataByRoleBaseData(role);  // its headItemView
        const auto* title = role.Designation() != 0 ? Configs::Title().Find(role.Designation()) : nullptr;
        // A title missing from the table shows no icon rather than another player's.
        SetActive(prefix + "designationImg", title != nullptr);
        if (title) ShowSpriteOnceLoaded(prefix + "designationImg", title->Icon);
    }
}

// Through setImgResWithPath rather than a bare load: of several loads for one image the last wins, so a row reused
// while a load was under way never ends with the picture of the entry it showed before.
void GuildRankEntryView::ShowSpriteOnceLoaded(const std::string& image, std::string path) {
    ResComp()->setImgResWithPath(Get<Image>(image), std::move(path), {.cover = true});
}

void GuildRankEntryView::RefreshName(const GuildRankSingleData& entry, const std::string& prefix) {
    SetText(prefix + "nameText", PlainText(entry.GetRankName()));
}

void GuildDamageRankItem::SetItemData(const GuildRankPtr& data, int) {
    if (!data) return;
    RefreshRankIndex(data->Rank());
    if (data->PlayerData() && data->PlayerData()->userInfo) {
        SetColor("nameText", LobbyPlayerDataManager::getUserNameColor(data->PlayerData()->userInfo->RoleBaseInfo()));
    }
    ShowEntry(*data, {});
}

void GuildDamageRankItem::RefreshRankIndex(int rank) {
    SetText("rankText", rank < 1 ? std::string("未上榜") : std::to_string(rank));
}

void GuildRankTopItem::SetData(const GuildRankPtr& entry) {
    SetActive("hasItemInfoContent", entry != nullptr);
    SetActive("noItemInfoContent", entry == nullptr);
    if (!entry) return;
    RefreshRankIndex(entry->Rank());
    ShowEntry(*entry, "hasItemInfoContent/");
}

void GuildRankTopItem::RefreshRankIndex(int rank) { SetText("bg/rankContent/rankText", rank); }

void GuildBossDamageRankView::OnLoadComplete() {
    InitAndRegistComp();
    HandleAdapterSafeAreaTop();
    // The guild manager's event after the removal notice closes it (OnRemovedCallBack).
    Listen(kGuildRemovedNotice, &GuildBossDamageRankView::CloseSelf);
}

void GuildBossDamageRankView::InitAndRegistComp() {
    BindClick("Bot/btnReturn", &GuildBossDamageRankView::OnClickReturnBtn);
    BindClick("btnGrid/guildDamageBtn", &GuildBossDamageRankView::OnClickGuildDamageBtn);
    BindClick("btnGrid/personDamageBtn", &GuildBossDamageRankView::OnClickPersonDamageBtn);
    BindClick(In("titleContent/btnInfo"), &GuildBossDamageRankView::OnClickInfoBtn);
}

void GuildBossDamageRankView::HandleAdapterSafeAreaTop() {
    // Below a notch, the content moves down and the podium's backdrop reaches up by as much. Without one nothing
    // moves, so the template's own margins stand rather than being reset to a zero offset.
    if (PlatformManager::GetSafeAreaTop() != 0) FitBelowSafeArea(*this, "panelContent", In("topBg"));
}

void GuildBossDamageRankView::OnShow() { RefreshPanel(true); }

void GuildBossDamageRankView::OnClickReturnBtn() { CloseSelf(); }

void GuildBossDamageRankView::OnClickGuildDamageBtn() { SelectTab(md::CLAN_RANK_TYPE_TOTAL_DAMAGE); }

void GuildBossDamageRankView::OnClickPersonDamageBtn() { SelectTab(md::CLAN_RANK_TYPE_PERSONAL_DAMAGE); }

void GuildBossDamageRankView::OnClickInfoBtn() {
    const auto& texts = LanguageManager::Instance();
    UIManager::OpenWindow(WindowModel::CommonDescPopView, {texts.GetText(kRulesTitle), texts.GetText(kRulesText)});
}

void GuildBossDamageRankView::SelectTab(md::CLAN_RANK_TYPE type) {
    if (type == curRankType) return;
    curRankType = type;
    // The tab buttons' highlight (RefreshBtnSelectBg over its buttonList).
    SetActive("btnGrid/guildDamageBtn/icon", type == md::CLAN_RANK_TYPE_TOTAL_DAMAGE);
    SetActive("btnGrid/personDamageBtn/icon", type == md::CLAN_RANK_TYPE_PERSONAL_DAMAGE);
    RefreshPanel(false);
}

Task<> GuildBossDamageRankView::RefreshPanel(bool isNeedReq) {
    md::CLAN_RANK_TYPE type = curRankType;
    bool load = isNeedReq || (IsPersonal(type) && isFirstEnter);
    while (load) {
        // The flag clears only once a personal load has really run: one refused while another load was under way
        // must not leave the personal ranking unloaded for this opening.
        const bool ran = co_await Ranks().InitRankListDataByRankType(type);
        if (IsDestroy()) co_return;
        if (ran && IsPersonal(type)) isFirstEnter = false;
        // The members' tab, tapped while this load ran, had its own load refused: it loads now.
        type = curRankType;
        load = ran && IsPersonal(type) && isFirstEnter;
    }
    // A tab switched meanwhile draws the tab that is current now.
    const GuildRankData& ranks = Ranks();
    RefreshRankList(ranks.GetIsTop3RankList(curRankType, false));
    RefreshMyRankItem(ranks.GetSelfGuildRankData(curRankType));
    RefreshTop3RankItem(ranks.GetIsTop3RankList(curRankType, true));
}

void GuildBossDamageRankView::RefreshRankList(const std::optional<GuildRankList>& list) {
    rankScroll.Show(list ? *list : GuildRankList());
    // Each redraw starts again at the fourth place.
    rankScroll.ScrollTo(0);
    SetActive(In("rankListContent/noDataTip"), rankScroll.Count() == 0);
}

void GuildBossDamageRankView::RefreshMyRankItem(const GuildRankPtr& entry) {
    if (!entry) return;
    myRankItem->SetItemData(entry, -1);
}

// The podium slots stand active in the template, so no set-up step (InitTopItems) has to switch them on.
void GuildBossDamageRankView::RefreshTop3RankItem(const std::optional<GuildRankList>& list) {
    const std::array topItemViewList{guildTopRankItem1.Get(), guildTopRankItem2.Get(), guildTopRankItem3.Get()};
    for (size_t i = 0; i < topItemViewList.size(); ++i)
        topItemViewList[i]->SetData(list && i < list->size() ? (*list)[i] : nullptr);
}

}  // namespace wk
