#pragma once

#include "social/guild/guild_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// What a ranking row and a podium slot share: the place, the avatar or badge, the name and the damage. The Init of
/// `GuildDamageRankItem` and `GuildRankTopItem` is the base's: their parts are reached by path.
class GuildRankEntryView : public ListItem {
public:
    /// Both take the entry and the prefix of the part they fill: a row and a podium slot hold it at different paths.
    /// The picture load returns nothing to wait for: the resource component puts each picture on when it has come.
    void RefreshHeadItemOrGuildBadgeAsync(const GuildRankSingleData& entry, const std::string& prefix);
    void RefreshName(const GuildRankSingleData& entry, const std::string& prefix);

protected:
    void ShowEntry(const GuildRankSingleData& entry, const std::string& prefix);

private:
    /// Puts the picture at `path` on `image` once it has loaded; a load that finds nothing changes nothing.
    void ShowSpriteOnceLoaded(const std::string& image, std::string path);
};

/// A row of the ranking from the fourth place, and the player's own row.
class GuildDamageRankItem : public GuildRankEntryView {
public:
    void SetItemData(const GuildRankPtr& data, int index);
    /// Places below 1 are off the board.
    void RefreshRankIndex(int rank);
};

/// One of the three places on the podium; empty without an entry.
class GuildRankTopItem : public GuildRankEntryView {
public:
    void SetData(const GuildRankPtr& entry);
    void RefreshRankIndex(int rank);
};

/// Today's damage to the guild boss: guilds by their total, or the guild's members by their best.
class GuildBossDamageRankView : public UIWindowBase {
public:
    Task<> RefreshPanel(bool isNeedReq);
    void RefreshRankList(const std::optional<GuildRankList>& list);
    void RefreshMyRankItem(const GuildRankPtr& entry);
    void RefreshTop3RankItem(const std::optional<GuildRankList>& list);
    void InitAndRegistComp();
    void HandleAdapterSafeAreaTop();
    void OnClickGuildDamageBtn();
    void OnClickPersonDamageBtn();
    void OnClickInfoBtn();
    void OnClickReturnBtn();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void SelectTab(md::CLAN_RANK_TYPE type);

    md::CLAN_RANK_TYPE curRankType = md::CLAN_RANK_TYPE_TOTAL_DAMAGE;
    bool isFirstEnter = true;
    // The own row and the three places are widgets on their slots, made on first use (InitTopItems, InitMyRankItem and
    // initItemView of each slot). The list's filler (OnGetItemByIndex) gives row i the entry of place 4 + i. The rows
    // keep no `data`: each fill is drawn at once. The window's and the widgets' OnDestroy are the base's: the widgets,
    // the tab and the first-entry flag end with the window, which each opening makes anew.
    CellList<GuildDamageRankItem> rankScroll{this, "panelContent/LeaderBoardBasePanel/rankListContent/rankScroll",
                                             "GuildRankItem"};
    Child<GuildDamageRankItem> myRankItem{
        this, "panelContent/LeaderBoardBasePanel/rankListContent/mineContent/GuildMyRankItem"};
    // The three podium slots, first to third (`topItemGoList`).
    Child<GuildRankTopItem> guildTopRankItem1{this,
                                              "panelContent/LeaderBoardBasePanel/topRankContent/GuildTopRankItem1"};
    Child<GuildRankTopItem> guildTopRankItem2{this,
                                              "panelContent/LeaderBoardBasePanel/topRankContent/GuildTopRankItem2"};
    Child<GuildRankTopItem> guildTopRankItem3{this,
                                              "panelContent/LeaderBoardBasePanel/topRankContent/GuildTopRankItem3"};
};

}  // namespace wk
