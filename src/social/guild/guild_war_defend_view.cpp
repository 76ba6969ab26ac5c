#include "social/guild/guild_war_defend_view.h"

#include <string>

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
constexpr const char* kHiddenFull = "已达到隐藏玩家数量上限";

GuildWarManager& Manager() { return GuildWarManager::Instance(); }
GuildWarData& War() { return Manager().GetGuildWarData(); }

bool HasPlaceholder(size_t hidden) { return hidden > 0 && War().m_clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST; }

}  // namespace

void GuildWarMemberItem::OnInit() {
    GetWidget<HeadItem>("HeadItem")->canClick = false;  // its headItemView
    // A cell pressed before the window has given it its callbacks does nothing.
    BindClick("btnHide", [this] {
        if (onHide) onHide(curIndex);
    });
    BindClick("btnHideGrey", [this] {
        if (onHideGrey) onHideGrey(curIndex);
    });
    BindClick("btnShow", [this] {
        if (onShow) onShow(curIndex);
    });
}

void GuildWarEnemyItem::SetItemData(int index) { SetText("rank", std::to_string(index + 1)); }

// The war data (`guildWarData`) is the manager's own, so the cell keeps only its phase and reads the rest there.
void GuildWarMemberItem::SetItemData(const md::ClanBattleMember& member, int index, int hiddenCount,
                                     const GuildWarData& guildWarData, const GuildWarTowerSingleData& tower) {
    itemData = member;
    curIndex = index;
    topListNum = hiddenCount;
    isSelfGuild = tower.GetIsSelfGuild();
    clanBattleType = guildWarData.m_clanBattleType;
    if (!member.has_baseinfo()) return;
    const md::RoleBaseInfo& info = member.baseinfo();
    GetWidget<HeadItem>("HeadItem")->SetDataByRoleInfo(info.roleinfo());
    SetText("name", PlainText(info.roleinfo().rolename()));
    SetColor("name", LobbyPlayerDataManager::getUserNameColor(&info));
    SetText("fightBox/fight", std::to_string(info.roleinfo().bestfightvalue()));
    RefreshRank();
    RefreshBtns();
    RefreshScore();
    RefreshBg();
}

void GuildWarMemberItem::RefreshRank() {
    // The description row takes no rank.
    const bool described = clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST && topListNum > 0 && curIndex > topListNum;
    SetText("rank", std::to_string(described ? curIndex : curIndex + 1));
}

void GuildWarMemberItem::RefreshBtns() {
    const bool captainAtWork = clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST && isSelfGuild && War().IsCaptain();
    const bool hidden = curIndex < topListNum;
    const bool full = static_cast<size_t>(topListNum) >= kMaxHidden;
    SetActive("btnShow", captainAtWork && hidden);
    SetActive("btnHide", captainAtWork && !hidden && !full);
    SetActive("btnHideGrey", captainAtWork && !hidden && full);
}

void GuildWarMemberItem::RefreshScore() {
    // Battle, summary and off-season; a phase number the game does not name shows none.
    const bool scored =
        clanBattleType >= md::CLAN_BATTLE_TYPE_BATTLE && clanBattleType <= md::CLAN_BATTLE_TYPE_OFF_SEASON;
    SetActive("score", scored);
    if (scored) SetText("score", Format("积分：{0}", itemData->memberclanbattlescore()));
}

void GuildWarMemberItem::RefreshBg() {
    SetActive("selfBg", isSelfGuild);
    SetActive("enemyBg", !isSelfGuild);
    SetActive("isSelfBg", itemData->uid() == LobbyPlayerDataManager::Instance().Uid());
}

void GuildWarDefendView::OnInit(const Args& args) {
    if (const auto* given = args.Find<GuildWarTowerSingleData>(0)) itemData = *given;
    // The war data passed second (`guildWarData`) is the manager's own, which is read from the manager each time
    // instead.
    guildWarRoutineData = &War().m_GuildWarRoutineData;
}

void GuildWarDefendView::OnLoadComplete() {
    BindClick("content/closeBtn", &GuildWarDefendView::CloseSelf);
    BindClick("maskBg", &GuildWarDefendView::CloseSelf);
    BindClick("content/tabs/btn1", &GuildWarDefendView::OnBtn1);
    BindClick("content/tabs/btn2", &GuildWarDefendView::OnBtn2);
    BindClick("content/tabs/btn3", &GuildWarDefendView::OnBtn3);
    BindClick("content/bottom/btnChangeRoad", &GuildWarDefendView::OnBtnChangeRoad);
    BindClick("content/bottom/btnDefend", &GuildWarDefendView::OnBtnDefend);
    BindClick("changeRoadPanel/btnClose2", &GuildWarDefendView::OnBtnClose2);
    BindClick("changeRoadPanel/btnRoad1", &GuildWarDefendView::OnBtnRoad1);
    BindClick("changeRoadPanel/btnRoad2", &GuildWarDefendView::OnBtnRoad2);
    BindClick("changeRoadPanel/btnRoad3", &GuildWarDefendView::OnBtnRoad3);
    SetActive("changeRoadPanel", false);
    memberList.AddKind<GuildWarMemberItem>(
        "GuildWarMemberItem", [this](GuildWarMemberItem& cell, int index) { OnGetItemByIndex(cell, index); });
    // The description row (`GuildWarDescItem`) draws nothing of its own: its text is the template's.
    memberList.AddKind<ListItem>("GuildWarDescItem");
    memberList.AddKind<GuildWarEnemyItem>("GuildWarEnemyItem",
                                          [](GuildWarEnemyItem& cell, int index) { cell.SetItemData(index); });
    Listen(kGetClanBattleMemberInfoMsg, &GuildWarDefendView::UpdatePanel);
}

void GuildWarDefendView::OnShow() {
    // Opened without its tower, the window shows the own guild's top route.
    if (itemData) {
        routine = itemData->GetTowerClanBattleRoutine();
        isSelfGuild = itemData->GetIsSelfGuild();
    }
    isCapTain = War().IsCaptain();
    clanBattleType = War().m_clanBattleType;
    const auto seen = War().clanBattleViewTypeDic.find(md::CLAN_BATTLE_VIEW_TYPE_ROUTINE);
    if (isSelfGuild && (seen == War().clanBattleViewTypeDic.end() || !seen->second)) {
        Manager().SetClanBattleViewReq(md::CLAN_BATTLE_VIEW_TYPE_ROUTINE);
    }
    OnClickBtn(routine);
    UpdatePanel();
    ShowChangeRoadPanel(isOpenChangeRoadPanel);
}

// A tower's index is its route; a tower of no route (none of 1 to 3) opens on the top tab rather than on none.
void GuildWarDefendView::OnClickBtn(int towerIndex) {
    switch (towerIndex) {
        case 2: OnBtn2(); break;
        case 3: OnBtn3(); break;
        default: OnBtn1(); break;
    }
}

void GuildWarDefendView::SelectRoutine(md::CLAN_BATTLE_ROUTINE route) {
    routine = route;
    // The three tabs (`buttonList`), top to bottom: each shows its highlight exactly when it is the pressed one.
    for (int i = 1; i <= 3; ++i) {
        const std::string tab = "content/tabs/btn" + std::to_string(i);
        SetActive(tab + "/Select", i == route);
        SetActive(tab + "/Normal", i != route);
    }
    UpdateBtns();
    Manager().GetMyOrEnemyClanBattleMemberInfo(!isSelfGuild);
}

void GuildWarDefendView::UpdatePanel() {
    RefreshMemberList();
    UpdateBtns();
    UpdateTips();
}

void GuildWarDefendView::UpdateBtns() {
    const bool arranging = clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST && isSelfGuild;
    const bool here = War().GetClanClanBattleRoutine() == routine;
    SetActive("content/bottom/btnDefend", arranging && !here);
    // Outside the own side's preparation the marker goes as well: a window shown again for the enemy's tower, or after
    // the preparation, must not keep a stationing that no longer applies.
    SetActive("content/bottom/btnAlreadyDefend", arranging && here);
    SetActive("content/bottom/btnChangeRoad", arranging && isCapTain);
    if (arranging && isCapTain) UpdateRoadTab();
    // The member list stretches over its box, so the box takes the list's height.
    Get<RectTransform>("content/listBox")->SetHeight(arranging ? kListHeightAdjust : kListHeightOther);
}

void GuildWarDefendView::UpdateTips() { SetActive("content/tips", clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST); }

void GuildWarDefendView::UpdateRoadTab() {
    for (int i = 1; i <= 3; ++i) SetActive("changeRoadPanel/btnRoad" + std::to_string(i), i != routine);
}

GuildWarMembers GuildWarDefendView::Rows() const {
    return isSelfGuild ? guildWarRoutineData->GetMyMemberAllList(routine, War().m_clanBattleType)
                       : guildWarRoutineData->GetEnemyMemberAllList(routine);
}

void GuildWarDefendView::RefreshMemberList() {
    GuildWarRoutineData& routes = *guildWarRoutineData;
    auto& hide = isSelfGuild ? myHideList : enemyHideList;
    auto& show = isSelfGuild ? myShowList : enemyShowList;
    hide = (isSelfGuild ? routes.GetMyMemberHideList(routine) : routes.GetEnemyMemberHideList(routine))
               .value_or(GuildWarMembers{});
    show = (isSelfGuild ? routes.GetMyMemberShowList(routine) : routes.GetEnemyMemberShowList(routine))
               .value_or(GuildWarMembers{});
    allListNum = static_cast<int>(Rows().size());
    topListNum = isSelfGuild ? static_cast<int>(myHideList.size()) : 0;
    SetActive("content/listBox/emptyText", allListNum == 0);
    memberList.ShowKinds(allListNum, [this](int index) { return KindOfRow(index); });
    // Each new member list starts again from its first row.
    memberList.ScrollTo(0);
}

size_t GuildWarDefendView::KindOfRow(int index) const {
    if (isSelfGuild && HasPlaceholder(myHideList.size()) && index == topListNum) return kDescRow;
    const bool adjust = War().m_clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST;
    return !isSelfGuild && adjust && index < static_cast<int>(enemyHideList.size()) ? kEnemyRow : kMemberRow;
}

void GuildWarDefendView::OnGetItemByIndex(GuildWarMemberItem& cell, int index) {
    const GuildWarMembers rows = Rows();
    // The war data always stands in the manager; without the tower that opened the window a row has no side to draw.
    if (!itemData || index < 0 || index >= static_cast<int>(rows.size())) return;
    cell.SetOnClickBtnHideCallBack([this](int row) { OnClickBtnHideMember(row); });
    cell.SetOnClickBtnHideGreyCallBack([this](int row) { OnClickBtnHideGreyMember(row); });
    cell.SetOnClickBtnShowCallBack([this](int row) { OnClickBtnShowMember(row); });
    cell.SetItemData(rows[static_cast<size_t>(index)], index, topListNum, War(), *itemData);
}

void GuildWarDefendView::OnBtnDefend() {
    if (War().GetClanClanBattleRoutine() != routine) Manager().SetRoutineReq(routine);
}

void GuildWarDefendView::OnBtnChangeRoad() { ShowChangeRoadPanel(!isOpenChangeRoadPanel); }

void GuildWarDefendView::OnBtnClose2() { ShowChangeRoadPanel(false); }

void GuildWarDefendView::ShowChangeRoadPanel(bool open) {
    isOpenChangeRoadPanel = open;
    SetActive("changeRoadPanel", open);
}

void GuildWarDefendView::OnBtnRoad(md::CLAN_BATTLE_ROUTINE other) {
    ShowChangeRoadPanel(false);
    Manager().CaptainSetRoutineReq(routine, other);
}

void GuildWarDefendView::OnClickBtnHideMember(int index) {
    if (myHideList.size() >= kMaxHidden) {
        ViewHelper::showTipView(kHiddenFull, 1);
        return;
    }
    // The hidden rows and the description row stand above the shown members.
    const int at = myHideList.empty() ? index : index - static_cast<int>(myHideList.size()) - 1;
    if (at < 0 || at >= static_cast<int>(myShowList.size())) return;
    Manager().CaptainHideMemberReq(myShowList[static_cast<size_t>(at)].uid(), true, routine);
}

void GuildWarDefendView::OnClickBtnHideGreyMember(int /*index*/) {
    if (myHideList.size() >= kMaxHidden) ViewHelper::showTipView(kHiddenFull, 1);
}

void GuildWarDefendView::OnClickBtnShowMember(int index) {
    if (index < 0 || index >= static_cast<int>(myHideList.size())) return;
    Manager().CaptainHideMemberReq(myHideList[static_cast<size_t>(index)].uid(), false, routine);
}

}  // namespace wk
