#pragma once

#include "social/guild/guild_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One of today's rewards for a challenge. Its Init and OnDestroy are the base's; the item widget is a child.
class GuildBossRewardItem : public ListItem {
public:
    void SetItemData(const PropData& data, int index);

private:
    Child<PropItem> propItemView{this, "PropItem"};
};

/// Today's guild boss: its picture and name, the challenge countdown, the guild's buff, today's damage and rewards,
/// and the challenge, sweep and enhancement.
class GuildBossView : public UIWindowBase {
public:
    void OnClickBuffInfoBtn();
    void OnClickBossInfoBtn();
    Task<> OnClickIntensifyBtnAsync();
    Task<> OnClickChallengeBtnAsync();
    void OnClickSweepBtn();
    void OnClickGuildBossTaskBtn();
    void OnClickGuildBossDamageRankBtn();

private:
    void OnLoadComplete() override;
    void InitAndRegistComp();
    void OnShow() override;
    void OnDestroy() override;

    Task<> RefreshPanel(bool isNeedReq);
    void RefreshRemainTimeStr(int64_t endTime);
    void RefreshRemainChallengeTimes(const GuildBossBattleData& boss);
    void RefreshRewardList(const GuildBossBattleData& boss);
    static void OnGetRewardItemByIndex(GuildBossRewardItem& cell, const PropData& reward);
    void RefreshPersonDamageText(const GuildBossBattleData& boss);
    void RefreshGuildDamageText(const GuildBossBattleData& boss);
    void RefreshBossName(const GuildBossBattleData& boss);
    void RefreshIntensifyBtnEnable(const GuildBossBattleData& boss);
    void RefreshChallengeBtnEnable(const GuildBossBattleData& boss);
    void RefreshBuffLayer(const GuildBossBattleData& boss);
    void RefreshBuffEndTime(int64_t endTime);
    void RefreshPropertie(const GuildBossBattleData& boss);
    void RefreshBossIconAsync(const std::string& path);
    void SetChallengeTimeText();
    void SetBuffEndTimeText();
    /// Restarts a countdown to `endTime` that runs `tick` once a second; none when no end is set.
    void RefreshCountdown(int& timerId, int64_t endTime, void (GuildBossView::*show)());

    Task<> Sweep();

    int buffEndTimerId = 0;
    int64_t buffOverTime = 0;
    int challengeTimerId = 0;
    int64_t challengeOverTime = 0;
    /// The boss record last shown: the manager's own.
    const GuildBossBattleData* m_guildBossBattleInfo = nullptr;
    CellList<GuildBossRewardItem> rewardList{this, "content/bottom/rewardContent/rewardList", "guildBuffRewardItem"};
};

}  // namespace wk
