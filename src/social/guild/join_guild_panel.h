#pragma once

#include <optional>
#include <vector>

#include "engine/ui/input_field.h"
#include "social/guild/guild_data.h"
#include "social/guild/guild_home_panel.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// One guild on offer, with its apply button.
class SearchGuildListItem : public ListItem {
public:
    void SetItemData(const GuildInfoPtr& data, int index);

private:
    void OnInit() override;

    GuildInfoPtr itemData;
};

/// The guild page of a player without one: guilds eight at a time by how they admit, paging, search, quick join and
/// creation. The server picks the guilds and decides every application.
class JoinGuildPanel : public GuildHomePanel {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;

    Task<> RefreshPage();
    Task<> OnClickChange();
    Task<> OnClickSearch();
    Task<> OnClickQuickJoin();
    void ShowGuilds(std::optional<std::vector<GuildInfoPtr>> guilds);

    static constexpr int changeCD = 5;

    md::CLAN_APPLY_TYPE defaultApplyType = md::CLAN_APPLY_FREE;
    int pageIndex = 1;
    int64_t changeReqTime = 0;
    std::vector<GuildInfoPtr> guildListData;
    Child<InputField> searchInput_{this, "search/searchInput"};
    CellList<SearchGuildListItem> list_{this, "guildList"};
};

}  // namespace wk
