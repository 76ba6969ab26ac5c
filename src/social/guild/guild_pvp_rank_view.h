#pragma once

#include "modes/leaderboard/leader_board_data.h"
#include "social/guild/guild_war_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A guild's row of the war board from the fourth place, and the player's own guild.
class GuildPVPRankItem : public ListItem {
public:
    void SetItemData(const LeaderBoardItemData& data, int index);
};

/// One of the three places on the podium; an empty place waits for a guild.
class GuildPVPTopRankItem : public UIResBase {
public:
    void SetData(const LeaderBoardItemData& data);
};

/// The war board of guilds by their stars, of the season or of this week, with the prizes of each.
class GuildPVPRankView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void RefreshPanel(bool isNeedReq);
    void SelectKind(GuildPVPRankType kind);

    GuildPVPRankType curRankType = GuildPVPRankType::Season;
    bool isFirstEnter = true;
    /// The list's filler (OnGetItemByIndex) fills each row from the kind's rows, read anew at each redraw.
    CellList<GuildPVPRankItem> rankList{this, "content/rankList"};
    Child<GuildPVPRankItem> myRankItem{this, "content/mine/GuildMyRankItem"};
};

}  // namespace wk
