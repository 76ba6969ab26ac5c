#pragma once

#include <optional>

#include "social/guild/guild_war_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

class RecyclingList;

/// A member standing on a tower: rank, profile, fight value, score, and the captain's hide and show buttons.
class GuildWarMemberItem : public ListItem {
public:
    void SetItemData(const md::ClanBattleMember& member, int index, int hiddenCount, bool isSelfGuild);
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
    void OnGetItemByIndex(RecyclingList& list, int index);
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
};

}  // namespace wk
