#pragma once

#include "social/guild/guild_war_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A guild met this week, with its wins.
class GuildPVPClanItem : public ListItem {
public:
    void SetItemData(const GuildBaseInfoData& guild);
};

/// One match: both guilds, the routes each won, and once decided who won.
class GuildSingleRecordItem : public UIResBase {
public:
    void SetData(const GuildPVPRecordSingleRecord& record);
};

/// A war day's two matches. The rows' clean-up is the base's: each half is a widget of its row and ends with it.
class GuildPVPRecordItem : public ListItem {
public:
    void SetItemData(const GuildPVPSessionData& session);
};

/// The week of the guild's group: the guilds met and every war day's matches.
class GuildPVPRecordView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> ShowAsync();
    void RefreshView();

    /// The war data's records, which outlive the window.
    GuildPVPRecordData* m_RecordData = nullptr;
    CellList<GuildPVPClanItem> guildList{this, "content/guildList"};
    CellList<GuildPVPRecordItem> recordList{this, "content/recordList"};
};

}  // namespace wk
