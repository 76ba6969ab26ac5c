#pragma once

#include <functional>
#include <optional>

#include "social/guild/guild_war_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A member standing on a tower: rank, profile, fight value, score, and the captain's hide and show buttons. Its head
/// widget is made through the cell and ends with it.
class GuildWarMemberItem : public ListItem {
public:
    /// What one of the captain's buttons does, with the row's index.
    using ClickCallBack = std::function<void(int index)>;

    void SetItemData(const md::ClanBattleMember& member, int index, int hiddenCount, const GuildWarData& guildWarData,
                     const GuildWarTowerSingleData& tower);
    void SetOnClickBtnHideCallBack(ClickCallBack callBack) { onHide = std::move(callBack); }
    void SetOnClickBtnHideGreyCallBack(ClickCallBack callBack) { onHideGrey = std::move(callBack); }
    void SetOnClickBtnShowCallBack(ClickCallBack callBack) { onShow = std::move(callBack); }

private:
    void OnInit() override;
    void RefreshRank();
    void RefreshBtns();
    void RefreshScore();
    void RefreshBg();

    std::optional<md::ClanBattleMember> itemData;
    int curIndex = -1;
    int topListNum = 0;
    bool isSelfGuild = true;
    md::CLAN_BATTLE_TYPE clanBattleType = md::CLAN_BATTLE_TYPE_UNKNOWN;
    ClickCallBack onHide;
    ClickCallBack onHideGrey;
    ClickCallBack onShow;
};

/// An enemy member hidden while the guilds prepare: only its rank shows.
class GuildWarEnemyItem : public ListItem {
public:
    void SetItemData(int index);
};

/// The members of one tower of either guild, stationing on it, and the captain's line-up.
/// Arguments: the tower (`GuildWarTowerSingleData`). Its OnDestroy is the base's: the listener ends with the window,
/// and the tabs are reached by path (no `buttonList` to empty).
class GuildWarDefendView : public UIWindowBase {
public:
    void UpdatePanel();
    void OnClickBtn(int towerIndex);
    void OnBtn1() { SelectRoutine(md::CLAN_BATTLE_ROUTINE_TOP); }
    void OnBtn2() { SelectRoutine(md::CLAN_BATTLE_ROUTINE_MID); }
    void OnBtn3() { SelectRoutine(md::CLAN_BATTLE_ROUTINE_BOT); }
    void OnBtnDefend();
    void OnBtnChangeRoad();
    void OnBtnClose2();
    void OnBtnRoad1() { OnBtnRoad(md::CLAN_BATTLE_ROUTINE_TOP); }
    void OnBtnRoad2() { OnBtnRoad(md::CLAN_BATTLE_ROUTINE_MID); }
    void OnBtnRoad3() { OnBtnRoad(md::CLAN_BATTLE_ROUTINE_BOT); }
    void OnClickBtnHideMember(int index);
    void OnClickBtnHideGreyMember(int index);
    void OnClickBtnShowMember(int index);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void SelectRoutine(md::CLAN_BATTLE_ROUTINE route);
    void UpdateBtns();
    void UpdateTips();
    void UpdateRoadTab();
    void RefreshMemberList();
    /// The kind of a row: a member, the description between hidden and visible members, or a masked enemy.
    size_t KindOfRow(int index) const;
    void OnGetItemByIndex(GuildWarMemberItem& cell, int index);
    void OnBtnRoad(md::CLAN_BATTLE_ROUTINE other);
    void ShowChangeRoadPanel(bool open);
    /// The rows as the list draws them now: the member store may have changed since the last redraw.
    GuildWarMembers Rows() const;

    std::optional<GuildWarTowerSingleData> itemData;
    GuildWarRoutineData* guildWarRoutineData = nullptr;
    md::CLAN_BATTLE_ROUTINE routine = md::CLAN_BATTLE_ROUTINE_TOP;
    bool isSelfGuild = true;
    bool isCapTain = false;
    md::CLAN_BATTLE_TYPE clanBattleType = md::CLAN_BATTLE_TYPE_UNKNOWN;
    GuildWarMembers myHideList;
    GuildWarMembers myShowList;
    GuildWarMembers enemyHideList;
    GuildWarMembers enemyShowList;
    int topListNum = 0;
    int allListNum = 0;
    bool isOpenChangeRoadPanel = false;
    CellList<> memberList{this, "content/listBox/memberList"};
};

}  // namespace wk
