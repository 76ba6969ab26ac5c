#include "social/guild/guild_war_defend_view.h"

#include "core/format.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "social/guild/guild_home_panel.h"
#include "social/guild/guild_war_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

constexpr size_t kMaxHidden = 3;
constexpr float kListHeightAdjust = 1288;
constexpr float kListHeightOther = 1420;
enum RowKind : size_t { kMemberRow, kDescRow, kEnemyRow };

GuildWarManager& Manager() { return GuildWarManager::Instance(); }
GuildWarData& War() { return Manager().GetGuildWarData(); }

bool HasPlaceholder(size_t hidden) { return hidden > 0 && War().m_clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST; }

}  // namespace

void GuildWarMemberItem::OnInit() {
    // The grey button stands for a full tower, where hiding says why it cannot.
    for (const char* button : {"btnHide", "btnHideGrey"}) {
        BindClick(button, [this] {
            if (onHide) onHide(Index());
        });
    }
    BindClick("btnShow", [this] {
        if (onShow) onShow(Index());
    });
}

void GuildWarEnemyItem::SetItemData(int index) { SetText("rank", std::to_string(index + 1)); }

void GuildWarMemberItem::SetItemData(const md::ClanBattleMember& member, int index, int hiddenCount, bool isSelfGuild) {
    if (!member.has_baseinfo()) return;
    const md::RoleBaseInfo& info = member.baseinfo();
    GetWidget<HeadItem>("HeadItem")->SetDataByRoleInfo(info.roleinfo());
    SetText("name", PlainText(info.roleinfo().rolename()));
    SetColor("name", LobbyPlayerDataManager::getUserNameColor(&info));
    SetText("fight", Format("战力 {0}", info.roleinfo().bestfightvalue()));
    const md::CLAN_BATTLE_TYPE phase = War().m_clanBattleType;
    const bool adjust = phase == md::CLAN_BATTLE_TYPE_ADJUST;
    // The description row takes no rank.
    SetText("rank", std::to_string(adjust && hiddenCount > 0 && index > hiddenCount ? index : index + 1));
    const bool captainAtWork = adjust && isSelfGuild && War().IsCaptain();
    const bool hidden = index < hiddenCount;
    const bool full = static_cast<size_t>(hiddenCount) >= kMaxHidden;
    SetActive("btnShow", captainAtWork && hidden);
    SetActive("btnHide", captainAtWork && !hidden && !full);
    SetActive("btnHideGrey", captainAtWork && !hidden && full);
    const bool scored = phase >= md::CLAN_BATTLE_TYPE_BATTLE;
    SetActive("score", scored);
    if (scored) SetText("score", Format("积分：{0}", member.memberclanbattlescore()));
    SetActive("bgSelf", isSelfGuild);
    SetActive("bgEnemy", !isSelfGuild);
    SetActive("highlight", member.uid() == LobbyPlayerDataManager::Instance().Uid());
}

void GuildWarDefendView::OnInit(const Args& args) {
    if (const auto* given = args.Find<GuildWarTowerSingleData>(0)) tower = *given;
}

void GuildWarDefendView::OnLoadComplete() {
    BindClick("content/closeBtn", &GuildWarDefendView::CloseSelf);
    BindClick("maskBg", &GuildWarDefendView::CloseSelf);
    for (int i = 1; i <= 3; ++i) {
        BindClick("content/tabs/btn" + std::to_string(i), [this, i] { OnClickBtn(i); });
        BindClick("changePanel/btnRoad" + std::to_string(i), [this, i] { OnBtnRoad(i); });
    }
    BindClick("content/bottom/btnDefend", &GuildWarDefendView::OnBtnDefend);
    BindClick("content/bottom/btnChangeRoad", [this] { SetActive("changePanel", !Get("changePanel")->ActiveSelf()); });
    BindClick("changePanel/btnClose2", [this] { SetActive("changePanel", false); });
    SetActive("changePanel", false);
    memberList.AddKind<GuildWarMemberItem>("GuildWarMemberItem",
                                           [this](GuildWarMemberItem& cell, int index) { FillMember(cell, index); });
    memberList.AddKind<ListItem>("GuildWarDescItem");
    memberList.AddKind<GuildWarEnemyItem>("GuildWarEnemyItem",
                                          [](GuildWarEnemyItem& cell, int index) { cell.SetItemData(index); });
    Listen(kGetClanBattleMemberInfoMsg, &GuildWarDefendView::UpdatePanel);
}

void GuildWarDefendView::OnShow() {
    if (tower) {
        routine = tower->GetTowerClanBattleRoutine();
        isSelfGuild = tower->GetIsSelfGuild();
    }
    if (routine == md::CLAN_BATTLE_ROUTINE_UNKNOWN) routine = md::CLAN_BATTLE_ROUTINE_TOP;
    isCapTain = War().IsCaptain();
    clanBattleType = War().m_clanBattleType;
    const auto seen = War().clanBattleViewTypeDic.find(md::CLAN_BATTLE_VIEW_TYPE_ROUTINE);
    if (isSelfGuild && (seen == War().clanBattleViewTypeDic.end() || !seen->second)) {
        Manager().SetClanBattleViewReq(md::CLAN_BATTLE_VIEW_TYPE_ROUTINE);
    }
    OnClickBtn(routine);
    UpdatePanel();
}

void GuildWarDefendView::OnClickBtn(int route) {
    routine = static_cast<md::CLAN_BATTLE_ROUTINE>(route);
    for (int i = 1; i <= 3; ++i) {
        const std::string tab = "content/tabs/btn" + std::to_string(i);
        SetActive(tab + "/Select", i == route);
        SetActive(tab + "/Normal", i != route);
    }
    UpdateBtns();
    Manager().GetMyOrEnemyClanBattleMemberInfo(!isSelfGuild);
}

void GuildWarDefendView::UpdatePanel() {
    UpdateBtns();
    SetActive("content/tips", clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST);
    RefreshMemberList();
}

void GuildWarDefendView::UpdateBtns() {
    const bool arranging = clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST && isSelfGuild;
    const bool here = War().GetClanClanBattleRoutine() == routine;
    SetActive("content/bottom/btnDefend", arranging && !here);
    SetActive("content/bottom/defended", arranging && here);
    SetActive("content/bottom/btnChangeRoad", arranging && isCapTain);
    if (arranging && isCapTain) UpdateRoadTab();
    Get<RectTransform>("content/listBox")->SetHeight(arranging ? kListHeightAdjust : kListHeightOther);
}

void GuildWarDefendView::UpdateRoadTab() {
    for (int i = 1; i <= 3; ++i) SetActive("changePanel/btnRoad" + std::to_string(i), i != routine);
}

GuildWarMembers GuildWarDefendView::Hidden() const {
    auto& routes = War().m_GuildWarRoutineData;
    return (isSelfGuild ? routes.GetMyMemberHideList(routine) : routes.GetEnemyMemberHideList(routine))
        .value_or(GuildWarMembers{});
}

GuildWarMembers GuildWarDefendView::Shown() const {
    auto& routes = War().m_GuildWarRoutineData;
    return (isSelfGuild ? routes.GetMyMemberShowList(routine) : routes.GetEnemyMemberShowList(routine))
        .value_or(GuildWarMembers{});
}

GuildWarMembers GuildWarDefendView::Rows() const {
    auto& routes = War().m_GuildWarRoutineData;
    return isSelfGuild ? routes.GetMyMemberAllList(routine, War().m_clanBattleType)
                       : routes.GetEnemyMemberAllList(routine);
}

void GuildWarDefendView::RefreshMemberList() {
    const int rows = static_cast<int>(Rows().size());
    SetActive("content/listBox/empty", rows == 0);
    memberList.ShowKinds(rows, [this](int index) { return KindOfRow(index); });
}

size_t GuildWarDefendView::KindOfRow(int index) const {
    const int hidden = static_cast<int>(Hidden().size());
    if (isSelfGuild && HasPlaceholder(hidden) && index == hidden) return kDescRow;
    const bool adjust = War().m_clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST;
    return !isSelfGuild && adjust && index < hidden ? kEnemyRow : kMemberRow;
}

void GuildWarDefendView::FillMember(GuildWarMemberItem& cell, int index) {
    const GuildWarMembers rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    cell.onHide = [this](int row) { OnClickBtnHideMember(row); };
    cell.onShow = [this](int row) { OnClickBtnShowMember(row); };
    const int hidden = static_cast<int>(Hidden().size());
    cell.SetItemData(rows[static_cast<size_t>(index)], index, isSelfGuild ? hidden : 0, isSelfGuild);
}

void GuildWarDefendView::OnBtnDefend() {
    if (War().GetClanClanBattleRoutine() != routine) Manager().SetRoutineReq(routine);
}

void GuildWarDefendView::OnBtnRoad(int other) {
    SetActive("changePanel", false);
    Manager().CaptainSetRoutineReq(routine, static_cast<md::CLAN_BATTLE_ROUTINE>(other));
}

void GuildWarDefendView::OnClickBtnHideMember(int index) {
    const GuildWarMembers hidden = Hidden();
    if (hidden.size() >= kMaxHidden) {
        OnClickBtnHideGreyMember();
        return;
    }
    const GuildWarMembers shown = Shown();
    const int at = hidden.empty() ? index : index - static_cast<int>(hidden.size()) - 1;
    if (at < 0 || at >= static_cast<int>(shown.size())) return;
    Manager().CaptainHideMemberReq(shown[static_cast<size_t>(at)].uid(), true, routine);
}

void GuildWarDefendView::OnClickBtnHideGreyMember() {
    if (Hidden().size() >= kMaxHidden) ViewHelper::showTipView("已达到隐藏玩家数量上限", 1);
}

void GuildWarDefendView::OnClickBtnShowMember(int index) {
    const GuildWarMembers hidden = Hidden();
    if (index < 0 || index >= static_cast<int>(hidden.size())) return;
    Manager().CaptainHideMemberReq(hidden[static_cast<size_t>(index)].uid(), false, routine);
}

}  // namespace wk
