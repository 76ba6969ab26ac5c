#pragma once

#include <optional>

#include "social/guild/guild_war_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A member standing on a tower: rank, profile, fight value, score, and the captain's hide and show buttons.
class GuildWarMemberItem : public ListItem {
public:
    void SetItemData(const md::ClanBattleMember& member, int index, int hiddenCount, bool isSelfGuild);

    /// What the captain's buttons do, with the row's index.
    std::function<void(int index)> onHide;
    std::function<void(int index)> onShow;

private:
    void OnInit() override;
};

/// An enemy member hidden while the guilds prepare: only its rank shows.
class GuildWarEnemyItem : public ListItem {
public:
    void SetItemData(int index);
};

/// The members of one tower of either guild, stationing on it, and the captain's line-up.
/// Arguments: the tower (`GuildWarTowerSingleData`).
class GuildWarDefendView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    void OnClickBtn(int routine);
    void UpdatePanel();
    void UpdateBtns();
    void UpdateRoadTab();
    void RefreshMemberList();
    /// The kind of a row: a member, the description between hidden and visible members, or a masked enemy.
    size_t KindOfRow(int index) const;
    void FillMember(GuildWarMemberItem& cell, int index);
    void OnBtnDefend();
    void OnBtnRoad(int other);
    void OnClickBtnHideMember(int index);
    void OnClickBtnHideGreyMember();
    void OnClickBtnShowMember(int index);
    GuildWarMembers Rows() const;
    GuildWarMembers Hidden() const;
    GuildWarMembers Shown() const;

    std::optional<GuildWarTowerSingleData> tower;
    md::CLAN_BATTLE_ROUTINE routine = md::CLAN_BATTLE_ROUTINE_TOP;
    bool isSelfGuild = true;
    bool isCapTain = false;
    md::CLAN_BATTLE_TYPE clanBattleType = md::CLAN_BATTLE_TYPE_UNKNOWN;
    CellList<> memberList{this, "content/listBox/memberList"};
};

}  // namespace wk
