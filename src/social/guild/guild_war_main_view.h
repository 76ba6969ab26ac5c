#pragma once

#include <array>
#include <memory>
#include <optional>

#include "social/guild/guild_war_data.h"
#include "social/guild/guild_war_rank_level.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One tower of either guild: its members while the guilds prepare, its score once they fight.
class GuildWarTowerItem : public UIResBase {
public:
    /// Sets the tower up for one side, its label drawn above the window's own layers from `viewOrderNum`. The cell and
    /// the window's resources come with the widget (`GetWidget` on the tower), so they are not passed again.
    void Init(bool own, int viewOrderNum);
    void SetLabelOrder(int viewOrderNum);
    void UpdateItem(const GuildWarTowerSingleData& tower, const GuildWarData& data);

private:
    void OnInit() override;
    void OnDestroy() override;
    void OnTowerClick();

    std::optional<GuildWarTowerSingleData> singleItemData;
    bool isSelfGuild = true;
    int index = 0;
    md::CLAN_BATTLE_TYPE clanBattleType = md::CLAN_BATTLE_TYPE_UNKNOWN;
};

/// The badge, name and level of one of the two guilds.
class GuildItem : public UIResBase {
public:
    void UpdateItem(const GuildWarData& data, bool own);

private:
    void UpdateBadgeIcon(const std::string& icon);
};

/// The guild war's home: the timeline of the war day, both guilds with their three towers, the route lines with the
/// day's result, the damage bonus, and the ways to every other page of the war.
class GuildWarMainView : public UIWindowBase {
    static constexpr int kDefaultViewOrder = 100;

    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void OnDestroy() override;

    /// Lifts the tower area and the war information above the window's own layer.
    void SetSortingOrder();
    void AddEvent();
    void RemoveEvent();
    Task<> RequestWar();

    void onSecondTimer();
    void UpdateView();
    void UpdateTop();
    void UpdateGuildInfo();
    void UpdateGuildWarTower();
    void UpdateSelfTower();
    void UpdateEnemyTower();
    void UpdateTower(bool own);
    void UpdateGuildWarInfo();
    void OnSetProgressWidth(const std::string& bar, float share);
    void UpdateDayBg();
    void UpdateStartNode();
    void UpdateLine();
    void SetRouteResults(int routine, md::CLAN_BATTLE_ROUTINE_RESULT result);
    void SetRouteResultsEffect(int routine, md::CLAN_BATTLE_ROUTINE_RESULT result);
    void UpdateResult();
    void UpdateAttackAddRateText();
    void UpdateEffect();
    void OnBtnStart();
    /// A button that opens another page of the war.
    void BindPage(const char* button, WindowModel page);

    md::CLAN_BATTLE_TYPE clanBattleType = md::CLAN_BATTLE_TYPE_UNKNOWN;
    std::array<Ref<GuildItem>, 2> guildItemsDic;
    Child<GuildWarRankLevelItem> levelItem{this, "season/btnLevel/level"};
    std::array<Ref<GuildWarTowerItem>, 3> selfTowerItemsDic;
    std::array<Ref<GuildWarTowerItem>, 3> enemyTowerItemsDic;
    int viewOrderNum = kDefaultViewOrder;
    int secondTimerId = -1;
    int64_t comeTime = 0;
    bool startReq = false;
    bool endReq = false;
};

}  // namespace wk
