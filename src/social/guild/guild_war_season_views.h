#pragma once

#include "social/guild/guild_war_data.h"
#include "social/guild/guild_war_rank_level.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The guild's war rank level of the season: its stars towards the next level, the season's wins, and what a won
/// match, a lost match and the season's end give at this level.
class GuildWarLevelInfoView : public UIWindowBase {
public:
    /// The level's name, badge and stars (its `UpdateLevelInfo` and `UpdateStar`, the level widget's), then the
    /// record and the rewards.
    void UpdateAll();
    void OnBtnTips();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void UpdateRateInfo();
    void UpdateRewards();

    const GuildWarData* guildWarData = nullptr;
    int level = 0;
    std::vector<PropData> winRewardList;
    std::vector<PropData> loseRewardList;
    std::vector<PropData> seasonRewardList;
    Child<GuildWarRankLevelItem> levelItem{this, "Win/level"};
    CellList<PropItem> propItemsDic{this, "Win/winRewards"};
    CellList<PropItem> propItemsDic2{this, "Win/loseRewards"};
    CellList<PropItem> propItemsDic3{this, "Win/seasonRewards"};
};

/// The season's card, bought once a season with fire coins; once bought it counts down to the season's end. Its
/// OnDestroy is the base's: the countdown is the window's own timer and stops with it.
class GuildPVPCardBuyView : public UIWindowBase {
public:
    void RefreshPanel();
    Task<> OnClickBuyBtn();
    /// Counts down to the season's end, then hides the time and the stamp. It takes no timer id: the ticks are
    /// `ShowCountdown`'s, which stops its own timer at the end.
    void SetTimeText();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshBtn();
    void RefreshResetTime();

    int propNum = 0;
    int timerID = 0;
    const GuildWarSeasonData* seasonInfo = nullptr;
};

}  // namespace wk
